#pragma once
// The battle HUD on a page registry beside the battle scene: the level manager's hooks go to the
// HUD as the game wires them, and taps and the back key go through the real input queue onto
// canvases drawn every frame.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/LevelManagerFixture.h"
#include "game/uis/BrevantGBattlePages.h"
#include "game/uis/BrevantGCollectObjEntity.h"
#include "game/uis/BrevantGHUDMenu.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGWaveMeter.h"
#include "support/DrawnUi.h"
#include "support/UiTaps.h"

namespace hud_test {

using namespace Brevant;
using LM = BrevantGLevelManager;
using Progress = BrevantGPlayerAmountManager;

class HudScene : public level_test::LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        m_ui.Install();
    }
    void TearDown() override {
        m_ui.StopDrawing();
        LevelManagerTest::TearDown();
        m_ui.UninstallEvents();
        eng::Clock::UseReal();
    }

    using BeforeWake = std::function<void(eng::Entity& registry)>;

    /// The touch handler, the registry and the HUD, woken (hidden and disabled, as every page
    /// starts). `beforeWake` may add pages of its own to the registry first. Build after any
    /// scene load: only the registry survives one.
    BrevantGHUDMenu& BuildHud(const BeforeWake& beforeWake = {}) {
        if (TAVIK::BrevantTAVIKUIHandler* registry = TAVIK::BrevantTAVIKUIHandler::I()) {
            // The battle scene brought up the game's own registry: its HUD is the one the
            // battle talks to.
            EXPECT_FALSE(beforeWake) << "the game's registry is awake already";
            m_registry = &registry->GetEntity();
            m_hud = registry->GetMenu<BrevantGHUDMenu>();
            EXPECT_NE(m_hud, nullptr);
            // The game's pause hook stays; the calls are counted on the way.
            m_hud->m_onPause = [this, game = m_hud->m_onPause] {
                ++m_pauseCalls;
                if (game) game();
            };
            return *m_hud;
        }
        // The registry carries the touch handler, as the game's does.
        m_registry = eng::Entity::Create("UIHandler");
        m_registry->SetActive(false);
        m_registry->AddComponent<TAVIK::BrevantTAVIKUIHandler>();
        m_registry->AddComponent<TAVIK::BrevantTAVIKRadiusRaycastHandler>();
        BrevantGHUDMenu& hud = BrevantGHUDMenu::Build(*m_registry);
        if (beforeWake) beforeWake(*m_registry);
        hud.m_onPause = [this] { ++m_pauseCalls; };
        m_registry->SetActive(true);
        for (int i = 0; i < m_registry->ChildCount(); ++i) m_registry->Child(i)->SetActive(true);
        m_hud = &hud;
        return hud;
    }

    /// The battle scene (first frame run) with the HUD wired in.
    LM* LoadBattle() {
        LM* lm = Load();
        if (!lm) return nullptr;
        BuildHud();
        WireHud(*lm);
        Step();
        return lm;
    }

    /// The level manager's page hooks as the game wires them (the level manager fixture answers
    /// them itself); notifications are recorded on the way.
    void WireHud(LM& lm) {
        BrevantGBattlePages::Link(lm);
        BrevantGBattleLinks& links = lm.Links();
        auto game = links.notify;
        links.notify = [this, game](BrevantGBattleSignal s) {
            m_signals.push_back(s);
            if (game) game(s);
        };
    }

    /// Board, then play; the HUD has faded in.
    static void ToPlay(LM* lm) {
        lm->SetGameState(GameStatus::Board);
        lm->SetGameState(GameStatus::Play);
        Step(30);
    }

    eng::Entity* Find(const std::string& name) const { return m_hud->GetEntity().FindDescendant(name); }

    /// The centre of an element on screen (engine pixels).
    static glm::vec2 ScreenPoint(const eng::Entity& e) { return testing_support::ScreenCentreOf(e); }

    static void Tap(glm::vec2 at) { testing_support::TapAt(at); }

    void TapOn(const std::string& name) {
        const eng::Entity* e = Find(name);
        ASSERT_NE(e, nullptr) << name;
        Tap(ScreenPoint(*e));
    }

    static void PressBack() {
        eng::Input::QueueBackKey();
        Step();
    }

    static bool Shown(const eng::Ref<eng::Entity>& e) { return e && e->ActiveInHierarchy(); }

    BrevantGHUDMenu* m_hud = nullptr;
    eng::Entity* m_registry = nullptr;
    int m_pauseCalls = 0;

    testing_support::DrawnUi m_ui;
};

} // namespace hud_test
