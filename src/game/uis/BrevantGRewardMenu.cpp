/*
 * Assembles a bonus page from a dialog, a bonus meter, a decline button and a coin and diamond
 * bar, and credits items as they reach that bar. Build wires the parts together, and Awake hooks
 * the bar's callback to the menu frame's Credit.
 */
#include "game/uis/BrevantGRewardMenu.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/uis/BrevantGAdsBonusHandler.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {
namespace {

constexpr int kSortingOrder = 35;

} // namespace

void BrevantGRewardMenu::Awake() {
    BrevantGBonusPage::Awake();
    // Items are credited as they land, not when they are sent.
    if (BrevantGTopBarHandler* bar = m_topBarHandler.Get()) bar->SetCallBack(&BrevantGMenuFrame::Credit);
}

// Goes to the same Credit as the bar's callback, so reporting one item through both would credit
// it twice.
void BrevantGRewardMenu::OnCurrencyAdded(int number, Currency currency) {
    BrevantGMenuFrame::Credit(number, currency);
}

BrevantGRewardMenu& BrevantGRewardMenu::Build(eng::Entity& registry) {
    eng::Entity& root = BrevantGUiKit::PageRoot(registry, "BonusMenu", kSortingOrder);
    eng::Entity& panel = BrevantGMenuFrame::Dialog(root, "Bonus", {460.0f, 400.0f}, {0.0f, 0.0f});
    BrevantGAdsBonusHandler& meter = BrevantGAdsBonusHandler::Build(panel, {0.0f, 60.0f}, 380.0f);
    BrevantGUiKit::Button(panel, "ContinueButton", "UI/ButtonBlue", {0.0f, -160.0f}, {200.0f, 56.0f},
                          "No, thanks", 24);
    BrevantGTopBarHandler& bar =
        BrevantGTopBarHandler::Build(root, {Currency::Coin, Currency::Diamond}, false);

    // Awake reads m_topBarHandler, so the reference has to be in place before the page wakes; the
    // root is switched on after that.
    auto& menu = root.AddComponent<BrevantGRewardMenu>();
    menu.m_bonusHandler = &meter;
    menu.m_topBarHandler = &bar;
    root.SetActive(true);
    return menu;
}

} // namespace Brevant
