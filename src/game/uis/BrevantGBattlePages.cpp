#include "game/uis/BrevantGBattlePages.h"

#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/uis/BrevantGAdsLinks.h"
#include "game/uis/BrevantGBattleMenuLinks.h"
#include "game/uis/BrevantGEnemySpawnNodeHandler.h"
#include "game/uis/BrevantGHUDMenu.h"
#include "game/uis/BrevantGHomeMenu.h"

namespace Brevant {
namespace {

BrevantGHUDMenu* Hud() { return TAVIK::BrevantTAVIKUIHandler::Find<BrevantGHUDMenu>(); }

} // namespace

void BrevantGBattlePages::Link(BrevantGLevelManager& levelManager) {
    BrevantGBattleLinks& links = levelManager.Links();
    links.notify = [](BrevantGBattleSignal signal) {
        if (signal == BrevantGBattleSignal::HomeEnable || signal == BrevantGBattleSignal::HomeDisable) {
            const bool shown = signal == BrevantGBattleSignal::HomeEnable;
            if (BrevantGHomeMenu* home = TAVIK::BrevantTAVIKUIHandler::Find<BrevantGHomeMenu>();
                home && home->IsEnabled() != shown)
                home->Enable(shown);
            return;
        }
        BrevantGHUDMenu* hud = Hud();
        if (!hud) return;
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
    BrevantGBattleMenuLinks::Link(links);
    BrevantGAdsLinks::Link(links);
}

} // namespace Brevant
