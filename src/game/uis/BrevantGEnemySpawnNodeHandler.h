#pragma once
// The battle HUD's spawn row: the food meter and one card per unlocked unit type. At the start
// of a fight SetUp empties the larder and gives the cards their units; every frame the cards
// learn when the stored food changed, so each is pressable exactly while its unit is affordable.

#include <vector>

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
    /// Room between the centres of neighbouring cards (canvas units).
    static constexpr float NODE_SPACING = 125.0f;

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

    /// Lays the row out inside `holder` (a rect along the bottom of the battle area, about
    /// 540 × 110 at the reference size): the food meter on the left, the cards to its right, all
    /// hidden until SetUp.
    static BrevantGEnemySpawnNodeHandler& Build(eng::Entity& holder);

protected:
    void Update() override;

private:
    BrevantGEnemySpawnNode& AddNode();
    void LayOut(int count);

    eng::Ref<eng::Entity> m_nodeHolder;
};

} // namespace Brevant
