/*
 * Puts two upgrade views behind one tab and keeps exactly one of them in charge. The chosen view
 * is held in m_view; ShowView changes it, and refreshes and clicks are routed by it through
 * CurrentViewPanel. UpdateStatus also records the coin and diamond amounts it refreshed with,
 * which Update compares each frame to notice a change. Build creates the parts and SetUp then
 * hands both views the home menu.
 */
#include "game/uis/BrevantGDungeonTab.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/BrevantGUpgradeArt.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGUpgradeCardHandler.h"
#include "game/uis/BrevantGUpgradeHandler.h"

namespace Brevant {

// Both views get the menu, also the hidden one, since switching later only activates a view and
// does not set it up.
void BrevantGDungeonTab::SetUp(BrevantGHomeMenu* homeMenu) {
    if (BrevantGUpgradeHandler* army = m_armyView.Get()) army->SetUp(homeMenu);
    if (BrevantGUpgradeCardHandler* cards = m_cardsView.Get()) cards->SetUp(homeMenu);
    ShowView(m_view);
}

BrevantGTab* BrevantGDungeonTab::CurrentViewPanel() const {
    if (m_view == View::Cards) return m_cardsView.Get();
    return m_armyView.Get();
}

void BrevantGDungeonTab::UpdateStatus() {
    // Recorded before the view refreshes, so Update stays quiet until an amount moves again. The
    // initial -1 differs from any amount that is zero or more.
    m_seenCoins = BrevantGPlayerAmountManager::GetGameCurrency(Currency::Coin, 0);
    m_seenDiamonds = BrevantGPlayerAmountManager::GetGameCurrency(Currency::Diamond, 0);
    if (BrevantGTab* view = CurrentViewPanel()) view->UpdateStatus();
}

void BrevantGDungeonTab::Update() {
    if (BrevantGPlayerAmountManager::GetGameCurrency(Currency::Coin, 0) != m_seenCoins ||
        BrevantGPlayerAmountManager::GetGameCurrency(Currency::Diamond, 0) != m_seenDiamonds)
        UpdateStatus();
}

void BrevantGDungeonTab::ShowView(View view) {
    m_view = view;
    // The chosen button wears the lit sprite and the other the plain one; a missing button or
    // image is skipped.
    const auto look = [](eng::Button* button, bool chosen) {
        eng::Image* image = button ? button->GetEntity().GetComponent<eng::Image>() : nullptr;
        if (image) image->SetSprite(chosen ? BrevantGUpgradeArt::SWITCH_ON : BrevantGUpgradeArt::SWITCH);
    };
    look(m_armyButton.Get(), view == View::Army);
    look(m_cardsButton.Get(), view == View::Cards);
    if (BrevantGUpgradeHandler* army = m_armyView.Get()) army->GetEntity().SetActive(view == View::Army);
    if (BrevantGUpgradeCardHandler* cards = m_cardsView.Get())
        cards->GetEntity().SetActive(view == View::Cards);
    // Comes after the switch because the view now showing got no refreshes from this tab while it
    // was hidden.
    UpdateStatus();
}

void BrevantGDungeonTab::OnButtonClicked(eng::Button* button) {
    if (!button) return;
    const std::string& name = button->GetEntity().Name();
    if (name == ARMY_BUTTON_NAME) {
        // A press on the view already showing ends here: it neither refreshes nor reaches the view
        // as a click.
        if (m_view != View::Army) ShowView(View::Army);
    } else if (name == CARDS_BUTTON_NAME) {
        if (m_view != View::Cards) ShowView(View::Cards);
    } else if (BrevantGTab* view = CurrentViewPanel()) {
        view->OnButtonClicked(button);
    }
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

using Kit = BrevantGUiKit;

constexpr float kSwitchY = 312.0f;
constexpr glm::vec2 kSwitchButtonSize{200.0f, 60.0f};
// Each button's centre lies this far from the middle. At 200 wide, centres at -104 and 104 leave 8
// units between the buttons.
constexpr float kSwitchGap = 104.0f;
// The views fill the content below the switch.
constexpr float kViewsY = -36.0f;
constexpr glm::vec2 kViewsSize{540.0f, 620.0f};
constexpr glm::vec2 kBoardSize{532.0f, 696.0f};

} // namespace

BrevantGDungeonTab& BrevantGDungeonTab::Build(eng::Entity& panels) {
    // Done first because the switch buttons below are created with this art's sprites.
    BrevantGUpgradeArt::RegisterAll();
    eng::Entity* e = eng::Entity::Create("DungeonTab", &panels);
    eng::RectTransform& rect = Kit::Stretch(*e);
    eng::Entity& content = Kit::Node(*e, "Content", {0.0f, 0.0f}, {540.0f, 700.0f});
    // One board under both views: the battle behind stays out of the way of the texts.
    Kit::Picture(content, "Board", "UI/Panel", {0.0f, 0.0f}, kBoardSize, true).raycastTarget = true;

    eng::Button& army = Kit::Button(content, ARMY_BUTTON_NAME, BrevantGUpgradeArt::SWITCH_ON,
                                    {-kSwitchGap, kSwitchY}, kSwitchButtonSize, "Army", 30);
    eng::Button& cards = Kit::Button(content, CARDS_BUTTON_NAME, BrevantGUpgradeArt::SWITCH,
                                     {kSwitchGap, kSwitchY}, kSwitchButtonSize, "Cards", 30);

    eng::Entity& views = Kit::Node(content, "Views", {0.0f, kViewsY}, kViewsSize);
    BrevantGUpgradeHandler& armyView = BrevantGUpgradeHandler::Build(views, Tab::Dungeon);
    BrevantGUpgradeCardHandler& cardsView = BrevantGUpgradeCardHandler::Build(views, Tab::Dungeon);

    auto& tab = e->AddComponent<BrevantGDungeonTab>();
    tab.m_tab = Tab::Dungeon;
    tab.m_rectTM = &rect;
    tab.m_armyView = &armyView;
    tab.m_cardsView = &cardsView;
    tab.m_armyButton = &army;
    tab.m_cardsButton = &cards;
    // Matches the initial m_view, Army, so the two views do not overlap before SetUp calls
    // ShowView.
    cardsView.GetEntity().SetActive(false);
    return tab;
}

} // namespace Brevant
