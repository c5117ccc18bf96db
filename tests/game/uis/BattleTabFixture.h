#pragma once
// The Battle tab as the home screen holds it: its panel under a page of the page registry that
// refreshes the panel when it is shown and hands it every click, the scene-wide radius raycast
// handler, taps through the real input queue, and (when a test loads it) the battle scene with
// five worlds in its catalog.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/LevelManagerFixture.h"
#include "game/uis/BrevantGBattleChestRewardMapNode.h"
#include "game/uis/BrevantGBattleHandler.h"
#include "game/uis/BrevantGBattleMapNode.h"
#include "game/uis/BrevantGUiKit.h"
#include "support/DrawnUi.h"
#include "support/UiTaps.h"

namespace battle_tab_test {

using namespace Brevant;
using Progress = BrevantGPlayerAmountManager;
using Res = BrevantGGameplayResources;

/// What the home menu does for its visible panel: refresh it when shown, pass clicks on.
class TabHostPage : public TAVIK::BrevantTAVIKPage {
public:
    eng::Ref<BrevantGTab> m_panel;

    void Enable(bool bEnable) override {
        BrevantTAVIKPage::Enable(bEnable);
        if (BrevantGTab* panel = m_panel.Get(); panel && bEnable) panel->UpdateStatus();
    }
    void OnButtonClicked(eng::Button* button) override {
        BrevantTAVIKPage::OnButtonClicked(button);
        if (BrevantGTab* panel = m_panel.Get()) panel->OnButtonClicked(button);
    }
};

/// The test catalog (it has five worlds).
inline Res::Content TabContent() { return level_test::TestContent(); }

class BattleTabTest : public level_test::LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        m_ui.Install();
        BuildTab();
    }
    void TearDown() override {
        m_ui.StopDrawing();
        LevelManagerTest::TearDown();
        m_ui.UninstallEvents();
    }

    /// The touch handler, the registry and the host page with the tab, woken (hidden).
    void BuildTab() {
        eng::Entity* registry = eng::Entity::Create("UIHandler");
        registry->SetActive(false);
        registry->AddComponent<TAVIK::BrevantTAVIKUIHandler>();
        registry->AddComponent<TAVIK::BrevantTAVIKRadiusRaycastHandler>();
        eng::Entity& root = BrevantGUiKit::PageRoot(*registry, "HomeMenu", 10);
        m_host = &root.AddComponent<TabHostPage>();
        m_tab = &BrevantGBattleHandler::Build(root);
        m_host->m_panel = m_tab;
        root.SetActive(true); // wakes with the registry
        registry->SetActive(true);
        Step();
    }

    /// A clean engine and store with the tab built again (for cases run in a loop).
    void Again() {
        Fresh();
        m_haptics->Clear();
        BuildTab();
    }

    /// The battle scene under the tab, with five worlds and these stage rewards; it has had
    /// its first frame (Home).
    BrevantGLevelManager* LoadWorlds(std::vector<int> wave1 = {150, 5, 0, 0, 1},
                                     std::vector<int> wave2 = {250, 0, 4, 0, 2},
                                     std::vector<int> final = {500, 20, 0, 30, 3}) {
        Progress::SetTUTShown();
        BrevantGLevelManager* lm = Load();
        if (!lm) return nullptr;
        lm->m_gameplayResources->SetContent(TabContent());
        lm->m_wave1Rewards = std::move(wave1);
        lm->m_wave2Rewards = std::move(wave2);
        lm->m_finalRewards = std::move(final);
        Step();
        return lm;
    }

    /// Shows the host page (which refreshes the tab) and lets it fade in.
    void Open() {
        m_host->Enable(true);
        Step(20);
    }

    BrevantGBattleMapNode& Card() const { return *m_tab->m_currMapNode; }
    BrevantGBattleChestRewardMapNode& Stage(int i) const {
        return *m_tab->m_chestNodes[static_cast<std::size_t>(i)];
    }
    eng::Entity* Find(const std::string& name) const { return m_tab->GetEntity().FindDescendant(name); }
    static bool Shown(const eng::Entity* e) { return e && e->ActiveInHierarchy(); }
    static bool Shown(const eng::Ref<eng::Entity>& e) { return Shown(e.Get()); }
    std::string ButtonText() const { return m_tab->m_statusText->text; }

    /// The centre of an element in engine screen points.
    static glm::vec2 ScreenPoint(const eng::Entity& e) { return testing_support::ScreenCentreOf(e); }
    static void Press(glm::vec2 at) {
        eng::Input::QueuePointerDown(at);
        Step();
    }
    static void Release(glm::vec2 at) {
        eng::Input::QueuePointerUp(at);
        Step();
    }
    /// Press and release on the named element (a frame each).
    void TapOn(const std::string& name) {
        const eng::Entity* e = Find(name);
        ASSERT_TRUE(Shown(e)) << name << " is not on screen";
        const glm::vec2 at = ScreenPoint(*e);
        Press(at);
        Release(at);
    }
    /// A press and release on an empty spot of the panel, clear of every button.
    static void TapAside() {
        const glm::vec2 at{eng::Screen::Width() * 0.5f, eng::Screen::Height() * 0.5f - 40.0f};
        Press(at);
        Release(at);
    }

    TabHostPage* m_host = nullptr;
    BrevantGBattleHandler* m_tab = nullptr;
    testing_support::DrawnUi m_ui;
};

} // namespace battle_tab_test
