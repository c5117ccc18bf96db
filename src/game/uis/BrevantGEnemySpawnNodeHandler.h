#pragma once
// The battle HUD's spawn row: one card per unlocked unit type, bought with the food of the HUD's
// food meter. At the start of a fight SetUp empties the larder and gives the cards their units;
// every frame the cards learn when the stored food changed, so each is pressable exactly while
// its unit is affordable.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
}

namespace Brevant {

class BrevantGEnemySpawnNode;
class BrevantGFoodMeter;
class BrevantGGameplayResources;

class BrevantGEnemySpawnNodeHandler : public eng::Component {
public:
    std::vector<eng::Ref<BrevantGEnemySpawnNode>> m_spawnNodes;
    eng::Ref<BrevantGFoodMeter> m_foodMeter;
    /// The food count the cards were last updated with; -1 forces the next update.
    int m_oldFoodCount = -1;

    /// A fight starts: the larder empties, and card i shows the level-0 unit of the i-th
    /// unlocked unit type (a card for every unlocked type the catalog has; the rest hide).
    void SetUp(const BrevantGGameplayResources& resources);
    /// SetUp with the battle's catalog; with no battle scene every card hides (and a log line).
    void SetUp();
    /// Tells every shown card the stored food.
    void UpdateStatus();
    /// The first shown card that is pressable, or null.
    BrevantGEnemySpawnNode* GetFirstClickable() const;
    /// Cards shown.
    int ActiveNodeCount() const;

    /// Lays the row out inside `holder` (a rect along the bottom of the battle area; the cards are
    /// sized to fit three across it), all hidden until SetUp. The food comes from `foodMeter`
    /// (the HUD's), which can also be set later through m_foodMeter.
    static BrevantGEnemySpawnNodeHandler& Build(eng::Entity& holder, BrevantGFoodMeter* foodMeter = nullptr);

protected:
    void Update() override;

private:
    BrevantGEnemySpawnNode& AddNode();
    void LayOut(int count);

    /// Card size, the distance between card centres and the cards' y, fixed by the holder.
    glm::vec2 m_cardSize{100.0f, 84.0f};
    float m_spacing = 125.0f;
    float m_cardY = 0.0f;
};

} // namespace Brevant
