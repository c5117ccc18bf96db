#pragma once
// One card of the spawn row: a unit the player can buy with stored food. The card shows the
// unit's icon and food price, is pressable exactly when enough food is stored (grey otherwise),
// rises a little while affordable and pops when it becomes affordable or spawns. A press spawns
// the unit at the player castle and takes its price from the row's food meter.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Entity;
class Image;
class RectTransform;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGEnemySpawnNodeHandler;
class BrevantGGameplayResources;

class BrevantGEnemySpawnNode : public eng::Component {
public:
    /// Anchored y of the button while affordable, and how fast it gets there (units per second).
    static constexpr float RAISED_Y = 15.0f;
    static constexpr float RAISE_SPEED = 100.0f;
    /// Price label colours: affordable, and short of food.
    static constexpr glm::vec4 COST_ENABLED_COL{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 COST_DISABLED_COL{253.0f / 255.0f, 93.0f / 255.0f, 73.0f / 255.0f, 1.0f};
    /// The button of every card has this in its name (pages route such clicks to the card).
    static constexpr const char* BUTTON_NAME = "EnemySpawnButton";

    eng::Ref<eng::Image> m_frame;
    eng::Ref<eng::Image> m_icon;
    eng::Ref<eng::Text> m_requireFoodText;
    /// The button below the card, found when it wakes.
    eng::Ref<eng::Button> m_button;
    eng::Ref<eng::RectTransform> m_buttonHolderRectTM;
    /// > 0 while the frame pops; below 0 otherwise.
    float m_timeSinceSpawn = -1.0f;
    /// The row, which holds the food meter.
    eng::Ref<BrevantGEnemySpawnNodeHandler> m_handler;

    /// Shows unit `unitId` at level `lvl` of the catalog: icon, price (in the short colour until
    /// the next UpdateStatus). A unit the catalog does not have clears the card, with a log line.
    void SetEnemy(const BrevantGGameplayResources& catalog, int unitId, int lvl);
    /// No unit: nothing shown to buy, not pressable.
    void ClearEnemy();
    /// The card's unit template while its catalog lives; null otherwise.
    const eng::Prefab* GetEnemySpawn() const;
    bool HasEnemy() const { return GetEnemySpawn() != nullptr; }
    /// Food the unit costs (0 without a unit).
    int GetRequireFood() const { return m_requireFood; }
    /// Pressable exactly when foodCount reaches the price; pops and pulses when it becomes so.
    /// Nothing changes without a unit.
    void UpdateStatus(int foodCount);
    /// The button is pressable.
    bool CanSpawn() const;
    eng::Button* GetButton() const;
    /// Buys the unit: during a fought wave with enough food, spawns it at the player castle and
    /// takes its price. Without a unit, a battle or the food nothing happens.
    void OnClicked();
    /// The button's click: the card `node` buys its unit.
    void OnButtonClicked(BrevantGEnemySpawnNode* node);

    /// The card a spawn button belongs to, or null.
    static BrevantGEnemySpawnNode* FromButton(const eng::Button* button);
    /// A card (frame, icon, price) of `size` as a child of `parent`, centred at `pos`; its button
    /// is named BUTTON_NAME followed by `index`.
    static BrevantGEnemySpawnNode& Build(eng::Entity& parent, int index, glm::vec2 pos, glm::vec2 size);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetGrey(bool grey);

    eng::Ref<const BrevantGGameplayResources> m_catalog;
    int m_unitId = -1;
    int m_unitLvl = 0;
    int m_requireFood = 0;
};

} // namespace Brevant
