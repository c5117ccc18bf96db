/*
 * Defines the template that holds the page registry and all the menu pages built below it. Get
 * creates the prefab once; its build function puts the registry components on the root, builds the
 * pages as children and finally activates them. BuildHud joins the HUD to its spawn row, mission
 * bar and pause page through callbacks, so the HUD page calls them without holding them itself.
 */
#include "game/uis/BrevantGUIPrefab.h"

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/uis/BrevantG2RewardMenu.h"
#include "game/uis/BrevantGAdsLinks.h"
#include "game/uis/BrevantGCardInfoMenu.h"
#include "game/uis/BrevantGEndBattleLoseMenu.h"
#include "game/uis/BrevantGEndBattleMenu.h"
#include "game/uis/BrevantGEndBattleWinMenu.h"
#include "game/uis/BrevantGEndWaveMenu.h"
#include "game/uis/BrevantGEnemySpawnNode.h"
#include "game/uis/BrevantGEnemySpawnNodeHandler.h"
#include "game/uis/BrevantGFoodMeter.h"
#include "game/uis/BrevantGHUDMenu.h"
#include "game/uis/BrevantGHomeMenu.h"
#include "game/uis/BrevantGMissionBar.h"
#include "game/uis/BrevantGPauseMenu.h"
#include "game/uis/BrevantGRewardMenu.h"
#include "game/uis/BrevantGSettingsMenu.h"

namespace Brevant {
namespace {

/// The battle HUD with its spawn row and mission bar, wired to each other.
void BuildHud(eng::Entity& root) {
    // The HUD comes first because the spawn row and mission bar are built inside holder nodes it
    // supplies; both holders are dereferenced unchecked, so they must exist by then.
    BrevantGHUDMenu& hud = BrevantGHUDMenu::Build(root);
    BrevantGEnemySpawnNodeHandler::Build(*hud.SpawnRowHolder(), hud.m_foodMeter.Get());
    // Captured by value in the callbacks below, which outlive this function; they look the bar up
    // at call time and do nothing if it is gone.
    const eng::Ref<BrevantGMissionBar> bar(&BrevantGMissionBar::Build(*hud.MissionBarHolderNode()));
    // A button that belongs to no spawn node is ignored.
    hud.m_onSpawnButtonClicked = [](eng::Button* button) {
        if (BrevantGEnemySpawnNode* node = BrevantGEnemySpawnNode::FromButton(button)) node->OnClicked();
    };
    hud.m_onCollectMission = [bar](BrevantGTopBarHandler& topBar) {
        if (BrevantGMissionBar* b = bar.Get()) b->CollectEx(&topBar);
    };
    // Looked up on the press, not here, because the pause page is built after the HUD.
    hud.m_onPause = [] {
        if (BrevantGPauseMenu* pause = TAVIK::BrevantTAVIKUIHandler::Find<BrevantGPauseMenu>())
            pause->Enable(true);
    };
    hud.m_onShowMissionBar = [bar] {
        if (BrevantGMissionBar* b = bar.Get()) b->ShowMissionBar();
    };
}

} // namespace

const eng::Prefab& BrevantGUIPrefab::Get() {
    // A function-local static, so later calls return the same prefab and the reference stays
    // valid.
    static const eng::Prefab prefab("UIHandler", [](eng::Entity& root) {
        root.AddComponent<eng::RectTransform>();
        root.AddComponent<TAVIK::BrevantTAVIKUIHandler>();
        // Pages hit-test through this one handler; it lives as long as the registry.
        root.AddComponent<TAVIK::BrevantTAVIKRadiusRaycastHandler>();

        BrevantGAdsLinks::Install();
        BuildHud(root);
        BrevantG2RewardMenu::Build(root);
        BrevantGRewardMenu::Build(root);
        BrevantGEndBattleMenu::Build(root);
        BrevantGEndBattleWinMenu::Build(root);
        BrevantGEndBattleLoseMenu::Build(root);
        BrevantGEndWaveMenu::Build(root);
        BrevantGPauseMenu::Build(root);
        BrevantGSettingsMenu::Build(root);
        BrevantGHomeMenu::Build(root);
        BrevantGCardInfoMenu::Build(root);

        // Every page wakes (and so hides itself) with the registry.
        for (int i = 0; i < root.ChildCount(); ++i) root.Child(i)->SetActive(true);
    });
    return prefab;
}

} // namespace Brevant
