#pragma once
// The skill panel of the home screen: the six skills in a grid and the info board of the
// selected one with its two-currency price (coins and skill parts). Its can-buy answer lights
// the dot of its tab button.

#include <vector>

#include "engine/core/Ref.h"
#include "game/uis/BrevantGTab.h"

namespace eng {
class Entity;
}

namespace Brevant {

class BrevantGGameplayResources;
class BrevantGSkillNode;
class BrevantGSkillUpgradeInfo;

class BrevantGUpgradeSkillCardHandler : public BrevantGTab {
public:
    static constexpr const char* UPGRADE_BUTTON_NAME = "UpgradeSkillButton";

    /// The catalogs; while unset, the level manager's are used.
    eng::Ref<BrevantGGameplayResources> m_rsManager;
    std::vector<eng::Ref<BrevantGSkillNode>> m_skillNodes;
    eng::Ref<BrevantGSkillNode> m_currNode;
    eng::Ref<BrevantGSkillUpgradeInfo> m_upgradeInfo;

    /// Gives tile i the skill i.
    void SetUp(BrevantGHomeMenu* homeMenu) override;
    /// Refreshes every skill, selects the first one when none is and refreshes the board.
    void UpdateStatus() override;
    /// Some skill of the catalogs can be bought now.
    bool CanBuy() const override;
    /// "UpgradeSkillButton" buys the selected skill's next level; a "...SkillButtonNode" selects
    /// that skill.
    void OnButtonClicked(eng::Button* button) override;
    void UpdateSelectedNode();
    BrevantGGameplayResources* Catalogs() const;

    /// Builds the panel for `tab` stretched over `panels`, one tile per skill.
    static BrevantGUpgradeSkillCardHandler& Build(eng::Entity& panels, Tab tab);
};

} // namespace Brevant
