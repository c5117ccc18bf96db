/*
 * Shows the skin nodes in a grid, with an info board for the selected one and a line of summed
 * bonuses, and buys the selected skin's upgrade. Clicks on a node move m_currNode and clicks on
 * the upgrade button go to BuySelected; both then run UpdateStatus, which redraws nodes, board,
 * summary and selection marks together. The purchase itself is delegated to
 * BrevantGUpgradeItemPanel, and a successful one also refreshes the castle's health.
 */
#include "game/uis/BrevantGUpgradeCharacterHandler.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGCharSkinNode.h"
#include "game/uis/BrevantGCharSkinUpgradeInfo.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGUpgradeItemLayout.h"
#include "game/uis/BrevantGUpgradeItemPanel.h"
#include "game/uis/BrevantGWideLayout.h"
#include "helpers/EnumNames.h"

namespace Brevant {

using Store = BrevantGPlayerAmountManager;

BrevantGGameplayResources* BrevantGUpgradeCharacterHandler::Catalogs() const {
    return BrevantGUpgradeItemPanel::Catalogs(m_rsManager);
}

// Can be called at any time: missing nodes, board or text are skipped. The selection marks come
// last because m_currNode may only be filled in here.
void BrevantGUpgradeCharacterHandler::UpdateStatus() {
    BrevantGGameplayResources* catalogs = Catalogs();
    for (const auto& ref : m_skinNodes)
        if (BrevantGCharSkinNode* node = ref.Get()) node->UpdateStatus(catalogs);
    BrevantGCharSkinUpgradeInfo* info = m_upgradeInfo.Get();
    // The board is handed a node only when the selection changes, here or in OnButtonClicked.
    // Later refreshes just call its UpdateStatus, so the two must stay in step with m_currNode.
    if (!m_currNode && !m_skinNodes.empty()) {
        m_currNode = m_skinNodes.front();
        if (info) info->ShowUpgrade(m_currNode.Get());
    }
    if (info) info->UpdateStatus();
    if (eng::Text* text = m_statusText.Get())
        text->text = eng::Format("ATK +{0}% | HP +{1}% | SHIELD +{2}%", Store::AttackExtraPercentage(),
                                 Store::HPExtraPercentage(), Store::ShieldExtraPercentage());
    UpdateSelectedNode();
}

void BrevantGUpgradeCharacterHandler::UpdateSelectedNode() {
    BrevantGUpgradeItemPanel::MarkSelected(m_skinNodes, m_currNode.Get());
}

// Asks the catalog's descriptions rather than the nodes, so the answer does not depend on a
// refresh having run. Entries of type Invalid are passed over, and without catalogs the answer is
// false.
bool BrevantGUpgradeCharacterHandler::CanBuy() const {
    const BrevantGGameplayResources* catalogs = Catalogs();
    if (!catalogs) return false;
    for (const auto& desc : catalogs->m_skins)
        if (desc.m_type != CharSkin::Invalid && desc.CanBuy()) return true;
    return false;
}

void BrevantGUpgradeCharacterHandler::OnButtonClicked(eng::Button* button) {
    if (!button) return;
    const std::string& name = button->GetEntity().Name();
    if (name == UPGRADE_BUTTON_NAME) {
        BuySelected();
    } else if (name.find(BrevantGCharSkinNode::NAME_SUFFIX) != std::string::npos) {
        BrevantGCharSkinNode* node = button->GetEntity().GetComponent<BrevantGCharSkinNode>();
        if (!node) return;
        m_currNode = node;
        if (BrevantGCharSkinUpgradeInfo* info = m_upgradeInfo.Get()) info->ShowUpgrade(node);
    } else {
        // A button that is not ours leaves early, so it does not cause a refresh.
        return;
    }
    UpdateStatus();
}

// With nothing selected, Buy receives a null description. The castle is touched only when Buy
// reports success, and only if a level manager and a player castle exist.
void BrevantGUpgradeCharacterHandler::BuySelected() {
    const BrevantGCharSkinNode* node = m_currNode.Get();
    if (!BrevantGUpgradeItemPanel::Buy(node ? node->GetDesc() : nullptr, m_upgradeInfo.Get())) return;
    // The castle behind the home screen shows the health the skins give at once.
    if (const BrevantGLevelManager* lm = BrevantGLevelManager::I())
        if (BrevantGCastle* castle = lm->m_playerCastle.Get()) castle->UpdateCastleHealth();
}

namespace {

// The bonus line sits between the board and the tiles, or under the board beside the tiles.
constexpr glm::vec2 kSummaryPos{0.0f, 10.0f};
constexpr glm::vec2 kSummaryWidePos{-280.0f, -150.0f};

} // namespace

// The component is added before the children here, so each reference is stored in the panel as
// soon as its object exists. Arrange comes last because it needs the finished board and grid.
BrevantGUpgradeCharacterHandler& BrevantGUpgradeCharacterHandler::Build(eng::Entity& panels, Tab tab) {
    using Kit = BrevantGUiKit;
    using Layout = BrevantGUpgradeItemLayout;
    eng::Entity* e = eng::Entity::Create(std::string(TabName(tab)) + "Tab", &panels);
    eng::RectTransform& rect = Kit::Stretch(*e);
    auto& panel = e->AddComponent<BrevantGUpgradeCharacterHandler>();
    panel.m_tab = tab;
    panel.m_rectTM = &rect;

    eng::Entity& content = Layout::Content(*e);
    auto& info = Layout::BuildInfo<BrevantGCharSkinUpgradeInfo>(content, UPGRADE_BUTTON_NAME);
    eng::Entity& levels = Kit::Node(info.GetEntity(), "UpgradeNodes");
    levels.SetActive(false);
    info.m_upgradeNodesBlock = &levels;
    panel.m_upgradeInfo = &info;

    eng::Image& strip = Kit::Picture(content, "Summary", "UI/DarkPanel", kSummaryPos, {500.0f, 44.0f});
    strip.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.85f);
    eng::Text& summary = Kit::Label(strip.GetEntity(), "Text", {0.0f, 0.0f}, {480.0f, 40.0f}, 24, "", Kit::GOLD);
    summary.bold = true;
    summary.bestFit = true;
    panel.m_statusText = &summary;

    eng::Entity& grid = Layout::Grid(content);
    // One tile per enum value, its index doubling as the grid place. The name is the skin's enum
    // name plus NAME_SUFFIX, and that suffix is what OnButtonClicked looks for to recognise a
    // tile.
    for (int i = 0; i < static_cast<int>(CharSkin::Count); ++i) {
        const auto skin = static_cast<CharSkin>(i);
        auto& node = Layout::BuildTile<BrevantGCharSkinNode>(
            grid, i, std::string(ToString(skin)) + BrevantGCharSkinNode::NAME_SUFFIX);
        node.m_skinType = skin;
        node.m_titleText = &Layout::TileTitle(node);
        panel.m_skinNodes.emplace_back(&node);
    }
    // The summary strip is specific to this panel, so it is added to the shared arrangement with
    // its own normal and wide positions.
    Layout::Arrange(*e, content, info.GetEntity(), grid)
        .Add(*strip.GetEntity().GetComponent<eng::RectTransform>(), kSummaryPos, kSummaryWidePos);
    return panel;
}

} // namespace Brevant
