#pragma once
// The card upgrade panel: a tab per unit type, the four card axes of the chosen unit with their
// levels, an info block for the selected axis (its title with level, its bonus, the bonuses of all
// four axes) and the diamond price button that raises the selected axis one level.

#include <vector>

#include "engine/core/Ref.h"
#include "game/uis/BrevantGTab.h"

namespace eng {
class Entity;
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGCardUpgradeNode;
class BrevantGEnemyTab;
class BrevantGGameplayResources;
class BrevantGStatusButtonHelper;

class BrevantGUpgradeCardHandler : public BrevantGTab {
public:
    /// Entity name of the upgrade button.
    static constexpr const char* UPGRADE_BUTTON_NAME = "BoostUpgradeCardButton";
    /// Unit tabs, ids 0..UNIT_COUNT-1.
    static constexpr int UNIT_COUNT = 3;

    eng::Ref<BrevantGGameplayResources> m_rsManager;
    std::vector<eng::Ref<BrevantGCardUpgradeNode>> m_cardNodes;
    std::vector<eng::Ref<BrevantGEnemyTab>> m_tabs;
    eng::Ref<BrevantGCardUpgradeNode> m_currCard;
    eng::Ref<eng::Image> m_cardInfoIcon;
    eng::Ref<eng::Text> m_cardInfoTitleText;
    eng::Ref<eng::Text> m_cardInfoDescText;
    eng::Ref<eng::Text> m_cardAllInfoDescText;
    /// Priced in diamonds.
    eng::Ref<BrevantGStatusButtonHelper> m_upgradeCardButtonHelper;

    /// Gives each unit tab its id and selects the first.
    void SetUp(BrevantGHomeMenu* homeMenu) override;
    /// Shows unit `enemyID` on every card node (restarting their enter look) and refreshes.
    void SetEnemy(int enemyID);
    /// Tabs' locks, card nodes, a selection when there is none, the info block.
    void UpdateStatus() override;
    /// Makes `node` the selected card (null is ignored) and shows its info.
    void SetSelectCard(BrevantGCardUpgradeNode* node);
    /// "BoostUpgradeCardButton" raises the selected card, "EnemyTabButton…" picks a unit,
    /// "CardUpgradeNode…" picks a card.
    void OnButtonClicked(eng::Button* button) override;

    /// Builds the panel stretched over `parent`, as the `tab` panel, named "CardsView".
    static BrevantGUpgradeCardHandler& Build(eng::Entity& parent, Tab tab);

private:
    void UpdateInfo();
    BrevantGGameplayResources* Catalogs();
    eng::Ref<BrevantGHomeMenu> m_homeMenu;
    eng::Ref<eng::Entity> m_infoHolder;
};

} // namespace Brevant
