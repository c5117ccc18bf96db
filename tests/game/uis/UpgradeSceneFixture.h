#pragma once
// The battle scene exactly as the game builds it, with the shipped catalog and the game's own page
// registry, opened at Home as for a returning player. Taps go to buttons by name through the real
// input queue; helpers reach the Dungeon tab's two views and read what they show.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/BrevantGScenes.h"
#include "game/battle/LevelManagerFixture.h"
#include "game/uis/BrevantGDungeonTab.h"
#include "game/uis/BrevantGHomeMenu.h"
#include "game/uis/BrevantGStatusButtonHelper.h"
#include "game/uis/BrevantGTabButton.h"
#include "support/DrawnUi.h"
#include "support/UiTaps.h"

namespace upgrade_test {

using namespace Brevant;
using Progress = BrevantGPlayerAmountManager;
using Registry = TAVIK::BrevantTAVIKUIHandler;
using Tab = BrevantGTab::Tab;

class UpgradeScene : public level_test::LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        m_ui.Install();
        // A returning player: the game opens at Home and no tutorial holds the buttons.
        Progress::SetTUTShown();
        Progress::SetTUTSkillActivatedShown();
        Progress::SetTUTUpgradeShown();
        Progress::SetTUTUpgradeCardShown();
    }
    void TearDown() override {
        m_ui.StopDrawing();
        LevelManagerTest::TearDown();
        testing_support::DrawnUi::UninstallEvents();
    }

    /// The battle scene with the shipped catalog, at Home with the home menu up.
    BrevantGLevelManager* LoadHome() {
        eng::SceneManager::LoadSceneNow(INGAME_SCENE);
        BrevantGLevelManager* lm = BrevantGLevelManager::I();
        if (!lm) return nullptr;
        Step(2);
        if (!lm->IsHome()) lm->SetGameState(GameStatus::Home);
        Step(30);
        return lm;
    }

    static BrevantGHomeMenu* Home() { return Registry::Find<BrevantGHomeMenu>(); }
    static BrevantGDungeonTab* Dungeon() {
        BrevantGHomeMenu* home = Home();
        return home ? dynamic_cast<BrevantGDungeonTab*>(home->GetTabPanel(Tab::Dungeon)) : nullptr;
    }

    /// Taps the active entity of that name below the page registry, then lets a few frames pass.
    static bool Tap(const std::string& name) {
        Registry* registry = Registry::I();
        if (!registry || !testing_support::TapActiveBelow(&registry->GetEntity(), name)) return false;
        Step(3);
        return true;
    }
    static eng::Entity* FindActive(const std::string& name) {
        Registry* registry = Registry::I();
        return registry ? testing_support::FindActiveBelow(&registry->GetEntity(), name) : nullptr;
    }
    /// The Dungeon tab on one of its views.
    static bool OpenView(BrevantGDungeonTab::View view) {
        if (!Tap(std::string(BrevantGTab::TabName(Tab::Dungeon)) + BrevantGTabButton::NAME_SUFFIX))
            return false;
        return Tap(view == BrevantGDungeonTab::View::Cards ? BrevantGDungeonTab::CARDS_BUTTON_NAME
                                                           : BrevantGDungeonTab::ARMY_BUTTON_NAME);
    }
    static bool OpenBattleTab() {
        return Tap(std::string(BrevantGTab::TabName(Tab::Battle)) + BrevantGTabButton::NAME_SUFFIX);
    }

    /// The text of a label, or of a price button's label, found by entity name below `parent`.
    static std::string TextOf(const eng::Entity* parent, const std::string& name) {
        const eng::Entity* e = parent ? parent->FindDescendant(name) : nullptr;
        if (!e) return "<" + name + " missing>";
        if (const auto* button = e->GetComponent<BrevantGStatusButtonHelper>())
            return const_cast<BrevantGStatusButtonHelper*>(button)->GetText()->text;
        const auto* text = e->GetComponent<eng::Text>();
        return text ? text->text : "<" + name + " has no text>";
    }

    /// A price button's look: shown, touchable, and its label in the colour for that.
    struct PriceLook {
        bool shown = false;
        bool touchable = false;
        bool enabledColour = false;
        std::string text;
    };
    static PriceLook LookOf(const eng::Entity* parent, const std::string& name) {
        PriceLook look;
        const eng::Entity* e = parent ? parent->FindDescendant(name) : nullptr;
        auto* helper =
            e ? const_cast<BrevantGStatusButtonHelper*>(e->GetComponent<BrevantGStatusButtonHelper>())
              : nullptr;
        if (!helper) return look;
        look.shown = e->ActiveInHierarchy();
        look.touchable = helper->GetButton()->interactable;
        look.text = helper->GetText()->text;
        const glm::vec4 colour = helper->GetText()->color;
        look.enabledColour = colour == BrevantGStatusButtonHelper::ENABLE_COL;
        EXPECT_TRUE(look.enabledColour || colour == BrevantGStatusButtonHelper::DISABLE_COL) << name;
        return look;
    }

    static void SetCoins(float coins) { Progress::SetGameCurrency(coins, Currency::Coin); }
    static void SetDiamonds(float diamonds) { Progress::SetGameCurrency(diamonds, Currency::Diamond); }

    testing_support::DrawnUi m_ui;
};

} // namespace upgrade_test
