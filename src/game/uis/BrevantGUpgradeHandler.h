#pragma once
// The army panel: coin upgrades that unlock further unit types, raise food production and raise
// the player castle's health. Prices and purchase rules live in the progress store; the panel
// keeps no state and reads the store on every refresh.

#include <vector>

#include "engine/core/Ref.h"
#include "game/uis/BrevantGTab.h"

namespace eng {
class Entity;
}

namespace Brevant {

class BrevantGFoodBaseHealthNode;
class BrevantGFoodProductionNode;
class BrevantGGameplayResources;
class BrevantGUnlockEnemyNode;

class BrevantGUpgradeHandler : public BrevantGTab {
public:
    /// Unit types offered, ids 0..UNIT_COUNT-1.
    static constexpr int UNIT_COUNT = 3;

    eng::Ref<BrevantGGameplayResources> m_rsManager;
    std::vector<eng::Ref<BrevantGUnlockEnemyNode>> m_unlockEnemyNodes;
    eng::Ref<BrevantGFoodProductionNode> m_foodProductionNode;
    eng::Ref<BrevantGFoodBaseHealthNode> m_healthUpgradeNode;

    /// Takes the home menu's catalogs.
    void SetUp(BrevantGHomeMenu* homeMenu) override;
    /// Every unlock node from the catalogs, the food and health rows from the store.
    void UpdateStatus() override;
    /// "UnlockEnemyButton" unlocks its node's unit, "FoodProductionButton" and "BaseHealthButton"
    /// buy their level; every click refreshes the panel.
    void OnButtonClicked(eng::Button* button) override;

    /// Builds the panel stretched over `parent`, as the `tab` panel, named "ArmyView".
    static BrevantGUpgradeHandler& Build(eng::Entity& parent, Tab tab);

private:
    /// The home menu's current catalogs when it has some, else the ones kept.
    BrevantGGameplayResources* Catalogs();
    eng::Ref<BrevantGHomeMenu> m_homeMenu;
};

} // namespace Brevant
