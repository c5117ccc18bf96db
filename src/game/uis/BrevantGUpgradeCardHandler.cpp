/*
 * Runs a panel on which one enemy tab and one card node are chosen and the chosen card can be
 * upgraded. Clicks arrive at OnButtonClicked, which sorts them by entity name and changes the
 * unit, the card or the card's level. Each of these changes ends in UpdateInfo, which rebuilds the
 * info block from m_currCard. Build creates the entities and links them, while SetUp supplies the
 * home menu that Catalogs reads. The unit shown is held by the card nodes as m_id, so switching
 * units leaves m_currCard alone and the same axis stays selected.
 */
#include "game/uis/BrevantGUpgradeCardHandler.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGUpgradeArt.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/uis/BrevantGCardUpgradeNode.h"
#include "game/uis/BrevantGEnemyTab.h"
#include "game/uis/BrevantGHomeMenu.h"
#include "game/uis/BrevantGStatusButtonHelper.h"
#include "game/uis/BrevantGUiKit.h"
#include "taptic/Taptic.h"

namespace Brevant {

namespace {

bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

/// Deactivates and activates an entity again, so its enter look starts over.
void Restart(eng::Entity& e) {
    e.SetActive(false);
    e.SetActive(true);
}

} // namespace

// The home menu's catalog wins whenever it has one and is copied into m_rsManager, so the last one
// seen still serves once the menu has none. The result can be null, and callers must allow for
// that.
BrevantGGameplayResources* BrevantGUpgradeCardHandler::Catalogs() {
    if (const BrevantGHomeMenu* home = m_homeMenu.Get(); home && home->m_rsManager)
        m_rsManager = home->m_rsManager;
    return m_rsManager.Get();
}

void BrevantGUpgradeCardHandler::SetUp(BrevantGHomeMenu* homeMenu) {
    m_homeMenu = homeMenu;
    const BrevantGGameplayResources* catalogs = Catalogs();
    // A tab's id is its index in m_tabs, so the order in which Build filled the vector decides
    // which unit a tab stands for.
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (BrevantGEnemyTab* tab = m_tabs[i].Get()) tab->SetEnemy(static_cast<int>(i), catalogs);
    if (BrevantGEnemyTab* first = m_tabs.empty() ? nullptr : m_tabs.front().Get()) first->SetSelect();
}

// Each node gets the new id before UpdateStatus runs, so the refresh already works on the new
// unit. Restarting the nodes and the info holder replays their enter look on a real switch of
// unit, which a plain UpdateStatus does not do.
void BrevantGUpgradeCardHandler::SetEnemy(int enemyID) {
    for (const auto& ref : m_cardNodes) {
        BrevantGCardUpgradeNode* node = ref.Get();
        if (!node) continue;
        Restart(node->GetEntity());
        node->m_id = enemyID;
    }
    if (eng::Entity* info = m_infoHolder.Get()) Restart(*info);
    UpdateStatus();
}

void BrevantGUpgradeCardHandler::UpdateStatus() {
    const BrevantGGameplayResources* catalogs = Catalogs();
    for (const auto& ref : m_tabs) {
        BrevantGEnemyTab* tab = ref.Get();
        if (!tab) continue;
        // The portraits come with the catalog of the scene, which the set-up may not have had.
        if (catalogs) tab->SetEnemy(tab->m_id, catalogs);
        tab->UpdateStatus();
    }
    for (const auto& ref : m_cardNodes)
        if (BrevantGCardUpgradeNode* node = ref.Get()) node->UpdateStatus(catalogs);
    // With no card selected yet, the first node becomes the selection, so the info block has
    // something to show from the first refresh on. An existing selection is kept.
    if (!m_currCard && !m_cardNodes.empty()) SetSelectCard(m_cardNodes.front().Get());
    UpdateInfo();
}

// The old node is reset before the new one is set. If both are the same node it therefore still
// ends up selected; the other order would leave it unmarked.
void BrevantGUpgradeCardHandler::SetSelectCard(BrevantGCardUpgradeNode* node) {
    if (!node) return;
    if (BrevantGCardUpgradeNode* old = m_currCard.Get()) old->ResetSelect();
    m_currCard = node;
    node->SetSelect();
    UpdateInfo();
}

void BrevantGUpgradeCardHandler::UpdateInfo() {
    const BrevantGCardUpgradeNode* card = m_currCard.Get();
    // Without a selected card the block keeps whatever it showed before.
    if (!card) return;
    if (eng::Image* icon = m_cardInfoIcon.Get()) {
        const eng::Image* cardIcon = card->m_cardIcon.Get();
        icon->sprite = cardIcon ? cardIcon->sprite : nullptr;
    }
    if (eng::Text* title = m_cardInfoTitleText.Get()) title->text = card->GetTitleWithLvl();
    if (eng::Text* desc = m_cardInfoDescText.Get()) desc->text = card->GetDescText();
    if (eng::Text* all = m_cardAllInfoDescText.Get()) {
        const CardSaveData record = card->Record();
        std::string line;
        for (CardType type : {CardType::Health, CardType::Damage, CardType::Shield, CardType::Speed}) {
            // The separator goes in front of every part but the first, so four values a, b, c, d
            // give "a | b | c | d" with nothing trailing.
            if (!line.empty()) line += " | ";
            line += record.GetValueTitle(type);
        }
        all->text = line;
    }
    BrevantGStatusButtonHelper* button = m_upgradeCardButtonHelper.Get();
    if (!button) return;
    // At the highest level there is no next price to show, so the button is hidden instead of
    // priced.
    if (card->IsMax())
        button->GetEntity().SetActive(false);
    else
        button->SetPrice(card->GetPrice());
}

// The upgrade button is matched by its whole name, while tabs and cards are matched by a name
// part, so an entity name must keep that prefix for its clicks to arrive. Other names are ignored.
void BrevantGUpgradeCardHandler::OnButtonClicked(eng::Button* button) {
    if (!button) return;
    const std::string& name = button->GetEntity().Name();
    if (name == UPGRADE_BUTTON_NAME) {
        BrevantGCardUpgradeNode* card = m_currCard.Get();
        if (!card) return;
        card->Upgrade();
        // The refresh comes after Upgrade, so the nodes, the info block and the price all reflect
        // the state it left behind.
        UpdateStatus();
        Taptic::Medium();
    } else if (Contains(name, BrevantGEnemyTab::NAME_PREFIX)) {
        BrevantGEnemyTab* tab = button->GetEntity().GetComponentInParent<BrevantGEnemyTab>();
        // A tap on the tab already selected stops here; otherwise it would restart the enter looks
        // and give touch feedback for no change.
        if (!tab || tab->IsSelected()) return;
        tab->SetSelect();
        SetEnemy(tab->m_id);
        Taptic::Light();
    } else if (Contains(name, BrevantGCardUpgradeNode::NAME_PREFIX)) {
        BrevantGCardUpgradeNode* node = button->GetEntity().GetComponent<BrevantGCardUpgradeNode>();
        if (!node || node == m_currCard.Get()) return;
        SetSelectCard(node);
        Taptic::Light();
    }
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

using Kit = BrevantGUiKit;

// Read as centres inside the 580 high content, these stack from top to bottom without overlap:
// tabs 170 to 282, cards -16 to 140, info -202 to -34, button -287 to -213. Changing one height or
// position means checking its neighbours.
constexpr float kTabsY = 226.0f;
constexpr glm::vec2 kTabSize{128.0f, 112.0f};
constexpr float kTabGap = 150.0f;
constexpr float kCardsY = 62.0f;
constexpr glm::vec2 kCardSize{118.0f, 156.0f};
constexpr float kCardGap = 128.0f;
constexpr float kInfoY = -118.0f;
constexpr glm::vec2 kInfoSize{520.0f, 168.0f};
constexpr float kButtonY = -250.0f;
constexpr glm::vec2 kButtonSize{230.0f, 74.0f};

} // namespace

// Creates the children first and adds the component last, then hands it all references at once.
// The panel has no home menu until SetUp is called.
BrevantGUpgradeCardHandler& BrevantGUpgradeCardHandler::Build(eng::Entity& parent, Tab tab) {
    BrevantGUpgradeArt::RegisterAll();
    eng::Entity* e = eng::Entity::Create("CardsView", &parent);
    eng::RectTransform& rect = Kit::Stretch(*e);
    eng::Entity& content = Kit::Node(*e, "Content", {0.0f, 0.0f}, {540.0f, 580.0f});

    eng::Entity& tabRow = Kit::Node(content, "EnemyTabs", {0.0f, kTabsY}, {kTabGap * UNIT_COUNT, kTabSize.y});
    std::vector<eng::Ref<BrevantGEnemyTab>> tabs;
    // Subtracting half of the last index centres the row: with three tabs the x positions are
    // -150, 0 and 150.
    for (int id = 0; id < UNIT_COUNT; ++id)
        tabs.emplace_back(&BrevantGEnemyTab::Build(
            tabRow, id, {kTabGap * (static_cast<float>(id) - 0.5f * (UNIT_COUNT - 1)), 0.0f}, kTabSize));

    std::vector<eng::Ref<BrevantGCardUpgradeNode>> cards;
    constexpr int kAxes = static_cast<int>(CardType::Count);
    // Centred in the same way as the tabs: four axes give x = -192, -64, 64 and 192, which leaves
    // 10 units between cards 118 wide. The first axis lands at the front of the vector and so
    // becomes the default selection.
    for (int axis = 0; axis < kAxes; ++axis)
        cards.emplace_back(&BrevantGCardUpgradeNode::Build(
            content, static_cast<CardType>(axis),
            {kCardGap * (static_cast<float>(axis) - 0.5f * (kAxes - 1)), kCardsY}, kCardSize));

    eng::Entity& info = Kit::Node(content, "CardInfo", {0.0f, kInfoY}, kInfoSize);
    Kit::Picture(info, "Plate", BrevantGUpgradeArt::PLATE, {0.0f, 0.0f}, kInfoSize, true).raycastTarget =
        true;
    eng::Image& icon = Kit::Picture(info, "Icon", "UI/White", {-198.0f, 22.0f}, glm::vec2(88.0f));
    icon.preserveAspect = true;
    eng::Text& title = Kit::Label(info, "Title", {50.0f, 52.0f}, {380.0f, 36.0f}, 28, "", Kit::INK);
    title.bold = true;
    title.alignment = eng::Text::MiddleLeft;
    title.bestFit = true;
    eng::Text& desc = Kit::Label(info, "Desc", {50.0f, 12.0f}, {380.0f, 40.0f}, 34, "", Kit::INK);
    desc.bold = true;
    desc.alignment = eng::Text::MiddleLeft;
    eng::Text& all =
        Kit::Label(info, "AllInfo", {0.0f, -50.0f}, {kInfoSize.x - 30.0f, 58.0f}, 19, "", Kit::INK);
    all.bestFit = true;
    all.bestFitMinSize = 12;

    BrevantGStatusButtonHelper& upgrade = BrevantGStatusButtonHelper::Build(
        content, UPGRADE_BUTTON_NAME, "UI/ButtonGreen", {0.0f, kButtonY}, kButtonSize, Currency::Diamond, 34);

    auto& panel = e->AddComponent<BrevantGUpgradeCardHandler>();
    panel.m_tab = tab;
    panel.m_rectTM = &rect;
    panel.m_tabs = std::move(tabs);
    panel.m_cardNodes = std::move(cards);
    panel.m_cardInfoIcon = &icon;
    panel.m_cardInfoTitleText = &title;
    panel.m_cardInfoDescText = &desc;
    panel.m_cardAllInfoDescText = &all;
    panel.m_upgradeCardButtonHelper = &upgrade;
    panel.m_infoHolder = &info;
    return panel;
}

} // namespace Brevant
