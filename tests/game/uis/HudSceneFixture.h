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
#include "game/uis/BrevantGCollectObjEntity.h"
#include "game/uis/BrevantGHUDMenu.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGWaveMeter.h"
#include "support/DrawnUi.h"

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
        eng::Entity::Create("EventSystem")->AddComponent<TAVIK::BrevantTAVIKRadiusRaycastHandler>();
        m_registry = eng::Entity::Create("UIHandler");
        m_registry->SetActive(false);
        m_registry->AddComponent<TAVIK::BrevantTAVIKUIHandler>();
        BrevantGHUDMenu& hud = BrevantGHUDMenu::Build(*m_registry);
        GiveTopBarAMeterAndBars(hud);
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

    /// The level manager's HUD hooks, as the game sets them; notifications are recorded too.
    void WireHud(LM& lm) {
        const eng::Ref<BrevantGHUDMenu> hud(m_hud);
        BrevantGBattleLinks& links = lm.Links();
        links.notify = [this, hud](BrevantGBattleSignal s) {
            m_signals.push_back(s);
            if (BrevantGHUDMenu* h = hud.Get()) h->OnSignal(s);
        };
        links.speedUpRunning = [hud] {
            BrevantGHUDMenu* h = hud.Get();
            return h && h->IsSpeedUpRunning();
        };
        links.setWavePercentage = [hud](float f) {
            if (BrevantGHUDMenu* h = hud.Get()) h->SetWavePercentage(f);
        };
        links.collectCurrency = [hud](Currency c, int amount, glm::vec2 at) {
            if (BrevantGHUDMenu* h = hud.Get()) h->CollectCurrency(c, amount, at);
        };
        links.hudCollecting = [hud] {
            const BrevantGHUDMenu* h = hud.Get();
            return h && h->IsCollecting();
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
    static glm::vec2 ScreenPoint(const eng::Entity& e) {
        glm::vec3 corners[4];
        e.GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }

    static void Tap(glm::vec2 at) {
        eng::Input::QueuePointerDown(at);
        Step();
        eng::Input::QueuePointerUp(at);
        Step();
    }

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

private:
    // A top bar may come without a wave meter or without bars; the HUD's side of them is tested
    // through plain ones then.
    static void GiveTopBarAMeterAndBars(BrevantGHUDMenu& hud) {
        BrevantGTopBarHandler* topBar = hud.m_topBar.Get();
        if (!topBar) return;
        if (!topBar->m_waveMeter) {
            eng::Entity* e = eng::Entity::Create("WaveMeter", &topBar->GetEntity());
            topBar->m_waveMeter = &e->AddComponent<BrevantGWaveMeter>();
        }
        for (const Currency c : {Currency::Coin, Currency::Diamond, Currency::Star}) {
            if (topBar->GetCollectHandler(c)) continue;
            eng::Entity* e = eng::Entity::Create("Bar", &topBar->GetEntity());
            e->AddComponent<eng::RectTransform>();
            eng::Entity* marker = eng::Entity::Create("Marker", e);
            marker->AddComponent<eng::RectTransform>();
            auto& bar = e->AddComponent<BrevantGCollectObjEntity>();
            bar.m_currency = c;
            bar.m_marker = marker;
            topBar->m_currencyBars.emplace_back(&bar);
        }
    }

    testing_support::DrawnUi m_ui;
};

} // namespace hud_test
