#pragma once
// The home screen as the game builds it: a page registry holding the home and settings menus, the
// scene-wide radius raycast handler, taps on buttons by name through the real input queue, and
// panels a test can put in place of a tab's own to see what the home menu asks of them. A test
// can put the battle scene underneath, its home signals opening and closing the page as the
// game's wiring does.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/LevelManagerFixture.h"
#include "game/uis/BrevantGHomeMenu.h"
#include "game/uis/BrevantGSettingsMenu.h"
#include "game/uis/BrevantGTab.h"
#include "game/uis/BrevantGTabButton.h"
#include "game/uis/MenuRegistryFixture.h"
#include "support/DrawnUi.h"
#include "support/UiTaps.h"

namespace home_test {

using namespace Brevant;
using Progress = BrevantGPlayerAmountManager;
using Registry = TAVIK::BrevantTAVIKUIHandler;
using Tab = BrevantGTab::Tab;

/// A panel that records what the home menu asks of it and sells what the test says.
class RecordingTab : public BrevantGTab {
public:
    std::function<bool()> canBuy;
    int statusUpdates = 0;
    std::vector<std::string> clicks;

    void UpdateStatus() override { ++statusUpdates; }
    bool CanBuy() const override { return canBuy && canBuy(); }
    void OnButtonClicked(eng::Button* button) override {
        clicks.push_back(button ? button->GetEntity().Name() : std::string());
    }
};

class HomeSceneTest : public level_test::LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        m_ui.Install();
        BuildHome(540, 960);
    }
    void TearDown() override {
        m_ui.StopDrawing();
        LevelManagerTest::TearDown();
        testing_support::DrawnUi::UninstallEvents();
    }

    /// A fresh world at a screen size with the home and settings menus built, both closed.
    void BuildHome(int width, int height) {
        eng::Screen::SetSize(width, height);
        eng::Entity& registry = menu_test::MakeMenuRegistry();
        m_home = &BrevantGHomeMenu::Build(registry);
        m_settings = &BrevantGSettingsMenu::Build(registry);
        registry.SetActive(true);
        Step();
    }

    /// Opens the home screen as the level manager does and lets a frame pass.
    void Open() {
        m_home->Enable(true);
        Step();
    }

    /// Loads the battle scene below the menus with the first tutorial behind the player; its home
    /// signals open and close the home screen. The level manager's first frame has run.
    BrevantGLevelManager* LoadLevel() {
        Progress::SetTUTShown();
        BrevantGLevelManager* lm = Load();
        if (!lm) return nullptr;
        lm->Links().notify = [this](BrevantGBattleSignal s) {
            m_signals.push_back(s);
            if (s == BrevantGBattleSignal::HomeEnable) m_home->Enable(true);
            if (s == BrevantGBattleSignal::HomeDisable) m_home->Enable(false);
        };
        Step();
        return lm;
    }

    /// Puts a recording panel in place of the tab's own (on the same entity, so it is shown and
    /// hidden as the tab's panel is); null when the tab has no panel.
    RecordingTab* Record(Tab tab) {
        for (auto& ref : m_home->m_panelTabs) {
            BrevantGTab* panel = ref.Get();
            if (!panel || panel->m_tab != tab) continue;
            auto& recording = panel->GetEntity().AddComponent<RecordingTab>();
            recording.m_tab = tab;
            recording.m_rectTM = panel->m_rectTM;
            ref = &recording;
            return &recording;
        }
        return nullptr;
    }

    BrevantGTabButton* TabButton(Tab tab) const { return m_home->GetTabButton(tab); }
    static std::string TabButtonName(Tab tab) {
        return std::string(BrevantGTab::TabName(tab)) + BrevantGTabButton::NAME_SUFFIX;
    }
    Tab Current() const {
        const BrevantGTab* panel = m_home->CurrentPanel();
        return panel ? panel->m_tab : Tab::Invalid;
    }

    /// The active entity of that name below the page registry, or null.
    static eng::Entity* FindActive(const std::string& name) {
        Registry* registry = Registry::I();
        return registry ? testing_support::FindActiveBelow(&registry->GetEntity(), name) : nullptr;
    }
    static glm::vec2 ScreenCentre(const eng::Entity& e) { return testing_support::ScreenCentreOf(e); }
    /// Taps the active entity of that name below the registry; false when there is none.
    static bool Tap(const std::string& name) {
        Registry* registry = Registry::I();
        return registry && testing_support::TapActiveBelow(&registry->GetEntity(), name);
    }
    static bool TapTab(Tab tab) { return Tap(TabButtonName(tab)); }

    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    BrevantGHomeMenu* m_home = nullptr;
    BrevantGSettingsMenu* m_settings = nullptr;

private:
    testing_support::DrawnUi m_ui;
};

} // namespace home_test
