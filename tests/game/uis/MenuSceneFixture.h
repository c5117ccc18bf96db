#pragma once
// The battle's menus as the game builds them: a page registry holding the reward, result, pause
// and settings pages, the scene-wide radius raycast handler, and taps on buttons by name through
// the real input queue. Both survive a load of the battle scene, so a test can also put a level
// manager underneath them.

#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/LevelManagerFixture.h"
#include "game/uis/BrevantG2RewardMenu.h"
#include "game/uis/BrevantGBattleMenuLinks.h"
#include "game/uis/BrevantGEndBattleLoseMenu.h"
#include "game/uis/BrevantGEndBattleMenu.h"
#include "game/uis/BrevantGEndBattleWinMenu.h"
#include "game/uis/BrevantGEndWaveMenu.h"
#include "game/uis/BrevantGPauseMenu.h"
#include "game/uis/BrevantGRewardMenu.h"
#include "game/uis/BrevantGSettingsMenu.h"
#include "game/uis/MenuRegistryFixture.h"
#include "support/UiTaps.h"

namespace menu_test {

using namespace Brevant;
using Progress = BrevantGPlayerAmountManager;
using Registry = TAVIK::BrevantTAVIKUIHandler;

class MenuSceneTest : public level_test::LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        BuildMenus(540, 960);
    }
    void TearDown() override {
        eng::Engine::RemoveHook(m_renderHook);
        LevelManagerTest::TearDown();
        eng::EventSystem::Uninstall();
    }

    /// A fresh world at a screen size with every menu built (for loops over sizes).
    void BuildMenus(int width, int height) {
        if (m_renderHook) eng::Engine::RemoveHook(m_renderHook);
        eng::Screen::SetSize(width, height);
        eng::EventSystem::Install();
        m_renderHook =
            eng::Engine::AddHook(eng::FramePhase::Render, [this] { eng::SceneRenderer::Build(m_list); });
        // Pages are built below an inactive registry and wake with it.
        eng::Entity* registry = &MakeMenuRegistry();
        m_reward = &BrevantG2RewardMenu::Build(*registry);
        m_endBattle = &BrevantGEndBattleMenu::Build(*registry);
        m_win = &BrevantGEndBattleWinMenu::Build(*registry);
        m_lose = &BrevantGEndBattleLoseMenu::Build(*registry);
        m_wave = &BrevantGEndWaveMenu::Build(*registry);
        m_pause = &BrevantGPauseMenu::Build(*registry);
        m_settings = &BrevantGSettingsMenu::Build(*registry);
        m_bonus = &BrevantGRewardMenu::Build(*registry);
        registry->SetActive(true);
        Step();
    }

    /// The battle scene below the menus, its menu hooks wired to them, at Board.
    BrevantGLevelManager* LoadBattle() {
        Progress::SetTUTShown();
        BrevantGLevelManager* lm = Load();
        if (!lm) return nullptr;
        BrevantGBattleMenuLinks::Link(lm->Links());
        Step();
        lm->SetGameState(GameStatus::Board);
        return lm;
    }

    /// The active entity of that name below the page registry, or null.
    static eng::Entity* FindActive(const std::string& name) {
        Registry* registry = Registry::I();
        return registry ? testing_support::FindActiveBelow(&registry->GetEntity(), name) : nullptr;
    }

    /// The centre of an entity's rectangle in engine screen points.
    static glm::vec2 Centre(const eng::Entity& e) { return testing_support::ScreenCentreOf(e); }

    /// Taps the centre of the active button of that name (press, release, a frame each); false
    /// when there is none.
    static bool TapButton(const std::string& name) {
        Registry* registry = Registry::I();
        return registry && testing_support::TapActiveBelow(&registry->GetEntity(), name);
    }

    /// Runs frames for that many seconds.
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static float Held(Currency c) { return Progress::GetGameCurrency(c); }

    BrevantG2RewardMenu* m_reward = nullptr;
    BrevantGEndBattleMenu* m_endBattle = nullptr;
    BrevantGEndBattleWinMenu* m_win = nullptr;
    BrevantGEndBattleLoseMenu* m_lose = nullptr;
    BrevantGEndWaveMenu* m_wave = nullptr;
    BrevantGPauseMenu* m_pause = nullptr;
    BrevantGSettingsMenu* m_settings = nullptr;
    BrevantGRewardMenu* m_bonus = nullptr;

private:
    eng::RenderList m_list;
    int m_renderHook = 0;
};

} // namespace menu_test
