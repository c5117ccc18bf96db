#pragma once
// The skin panel of the home screen: the hero's six equipment slots in a grid, the info board of
// the selected one with its two-currency price (coins and skin parts), and the summed bonuses of
// all slots. Its can-buy answer lights the dot of its tab button.

#include <vector>

#include "engine/core/Ref.h"
#include "game/uis/BrevantGTab.h"

namespace eng {
class Entity;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGCharSkinNode;
class BrevantGCharSkinUpgradeInfo;
class BrevantGGameplayResources;

class BrevantGUpgradeCharacterHandler : public BrevantGTab {
public:
    static constexpr const char* UPGRADE_BUTTON_NAME = "UpgradeSkinButton";

    /// The catalogs; while unset, the level manager's are used.
    eng::Ref<BrevantGGameplayResources> m_rsManager;
    std::vector<eng::Ref<BrevantGCharSkinNode>> m_skinNodes;
    eng::Ref<BrevantGCharSkinUpgradeInfo> m_upgradeInfo;
    eng::Ref<BrevantGCharSkinNode> m_currNode;
    /// "ATK +a% | HP +h% | SHIELD +s%".
    eng::Ref<eng::Text> m_statusText;

    /// Refreshes every slot, selects the first one when none is, refreshes the board and the
    /// summary line.
    void UpdateStatus() override;
    /// Some slot of the catalogs can be bought now.
    bool CanBuy() const override;
    /// "UpgradeSkinButton" buys the selected slot's next level; a "...CharSkinButtonNode"
    /// selects that slot.
    void OnButtonClicked(eng::Button* button) override;
    /// The selected slot shows its selected frame, the others not.
    void UpdateSelectedNode();
    /// The catalogs in use: m_rsManager, else the level manager's; null without either.
    BrevantGGameplayResources* Catalogs() const;

    /// Builds the panel for `tab` stretched over `panels`, one tile per equipment slot.
    static BrevantGUpgradeCharacterHandler& Build(eng::Entity& panels, Tab tab);

private:
    void BuySelected();
};

} // namespace Brevant
