/*
 * Fills a level manager's hooks with functions that forward to the HUD, home and card info pages.
 * They capture nothing and look their page up when they run, so none holds on to a page that has
 * gone. The menu and ads hooks are left to their own linkers.
 */
#include "game/uis/BrevantGBattlePages.h"

#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/uis/BrevantGAdsLinks.h"
#include "game/uis/BrevantGBattleMenuLinks.h"
#include "game/uis/BrevantGCardInfoMenu.h"
#include "game/uis/BrevantGEnemySpawnNodeHandler.h"
#include "game/uis/BrevantGHUDMenu.h"
#include "game/uis/BrevantGHomeMenu.h"
#include "game/uis/BrevantGIngameTUTHandler.h"

namespace Brevant {
namespace {

BrevantGHUDMenu* Hud() { return TAVIK::BrevantTAVIKUIHandler::Find<BrevantGHUDMenu>(); }

} // namespace

void BrevantGBattlePages::Link(BrevantGLevelManager& levelManager) {
    BrevantGBattleLinks& links = levelManager.Links();
    links.notify = [](BrevantGBattleSignal signal) {
        // The two home signals end here and never reach the HUD. Enable is called only when the
        // state really changes, so a repeated signal does nothing.
        if (signal == BrevantGBattleSignal::HomeEnable || signal == BrevantGBattleSignal::HomeDisable) {
            const bool shown = signal == BrevantGBattleSignal::HomeEnable;
            if (BrevantGHomeMenu* home = TAVIK::BrevantTAVIKUIHandler::Find<BrevantGHomeMenu>();
                home && home->IsEnabled() != shown)
                home->Enable(shown);
            return;
        }
        BrevantGHUDMenu* hud = Hud();
        if (!hud) return;
        // The HUD handles the signal before the unit row is set up, and without a HUD both steps
        // are skipped.
        hud->OnSignal(signal);
        // Each fight offers the units unlocked by then.
        if (signal == BrevantGBattleSignal::HudOnGameStart)
            if (auto* row = hud->GetEntity().GetComponentInChildren<BrevantGEnemySpawnNodeHandler>(true))
                row->SetUp();
    };
    links.speedUpRunning = [] {
        BrevantGHUDMenu* hud = Hud();
        return hud && hud->IsSpeedUpRunning();
    };
    links.setWavePercentage = [](float percentage) {
        if (BrevantGHUDMenu* hud = Hud()) hud->SetWavePercentage(percentage);
    };
    links.collectCurrency = [](Currency currency, int amount, glm::vec2 screenPos) {
        if (BrevantGHUDMenu* hud = Hud()) hud->CollectCurrency(currency, amount, screenPos);
    };
    links.hudCollecting = [] {
        const BrevantGHUDMenu* hud = Hud();
        return hud && hud->IsCollecting();
    };
    // This wraps the menu hooks it finds, so a handler for Notice has to be set before this call
    // to be kept.
    BrevantGBattleMenuLinks::Link(links);
    // A tap on a board shape shows its card; not while a tutorial step shows (the tap that
    // dismisses it may land on a shape).
    BrevantGirdShape::SetCardInfoHook([](const ShapeInfoData& info) {
        // The tutorial is looked up at the tap, for the level manager current at that moment and
        // not the one passed to Link, because this hook is set on the shape class and not on one
        // battle's links.
        const BrevantGIngameTUTHandler* tut = BrevantGIngameTUTHandler::OfLevel(BrevantGLevelManager::I());
        if (tut && tut->IsShowing()) return;
        if (auto* page = TAVIK::BrevantTAVIKUIHandler::Find<BrevantGCardInfoMenu>()) page->ShowInfo(info);
    });
    BrevantGAdsLinks::Link(links);
}

} // namespace Brevant
