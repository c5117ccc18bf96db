// The tutorial widgets on the board scene: the pointing hand gating button clicks, the bar's tap
// rules, the guide hand following one tray shape through drags; and the first-play tutorial
// played through in the battle scene with real taps and drags.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AppSettings.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "game/BrevantGScenes.h"
#include "game/grid/BoardBattleFixture.h"
#include "game/grid/BoardSceneFixture.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGRerollButtonHandler.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/grid/GridData.h"
#include "game/uis/BrevantGGuideHandUI.h"
#include "game/uis/BrevantGIngameTUTHandler.h"
#include "game/uis/BrevantGOverlayMenu.h"
#include "helpers/BrevantHMoveOnEnable.h"
#include "support/PointerInput.h"

namespace {

using namespace board_test;

// An empty spot of the screen: no button, no shape.
constexpr glm::vec2 kEmptySpot{500.0f, 900.0f};

class TutorialWidgets : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        m_overlay = BuildTutorialOverlay();
        m_tut = m_overlay->TUTHandler();
        m_battle = Child("BattleButton", {100.0f, -400.0f});
        m_reroll = Child("RerollButton", {-100.0f, -400.0f});

        eng::Entity* guideRoot = eng::Entity::Create("GuideHandUI", m_canvas);
        guideRoot->AddComponent<eng::RectTransform>();
        guideRoot->SetActive(false);
        eng::Entity* hand = eng::Entity::Create("GuideHand", guideRoot);
        m_guide = &guideRoot->AddComponent<BrevantGGuideHandUI>();
        m_guide->m_handRect = &hand->AddComponent<eng::RectTransform>();
        guideRoot->SetActive(true);
        LinkBoardTutorial(*m_board, m_tut, m_guide);
        BuildBoard(10);
        Step();
    }

    static void Tap(glm::vec2 at) {
        eng::Input::QueuePointerDown(at);
        Step();
        eng::Input::QueuePointerUp(at);
        Step();
    }

    /// Steps until this many seconds have passed since the bar was shown.
    void WaitBarTimer(float seconds) {
        while (m_tut->BarTimer() < seconds) Step();
    }

    glm::vec2 CellPoint(int cell) const { return Screen(m_grid->GetGird(cell)->GetPos()); }

    BrevantGOverlayMenu* m_overlay = nullptr;
    BrevantGIngameTUTHandler* m_tut = nullptr;
    BrevantGGuideHandUI* m_guide = nullptr;
    eng::Entity* m_battle = nullptr;
    eng::Entity* m_reroll = nullptr;
};

TEST_F(TutorialWidgets, StartsHiddenAndLetsEveryClickThrough) {
    EXPECT_FALSE(m_tut->IsShowing());
    EXPECT_FALSE(m_tut->m_handRect->GetEntity().ActiveSelf());
    EXPECT_FALSE(m_tut->m_barTUT->GetEntity().ActiveSelf());
    EXPECT_TRUE(m_tut->OnButtonClicked(m_battle));
    EXPECT_TRUE(m_tut->OnButtonClicked(m_reroll));
}

TEST_F(TutorialWidgets, ArrowOnRerollRefusesTheBattleButtonUntilRerollIsPressed) {
    for (const bool mustClick : {false, true}) {
        SCOPED_TRACE(mustClick ? "press required" : "no press required");
        m_tut->ShowArrowWithText(m_reroll, mustClick, "Reroll!", true, glm::vec3(0.0f));
        Step();
        EXPECT_EQ(m_tut->CanClickButton(m_battle), !mustClick);
        EXPECT_FALSE(m_tut->OnButtonClicked(m_battle));
        EXPECT_TRUE(m_tut->IsHandShowing()) << "the arrow stays after a refused click";
        EXPECT_EQ(m_tut->GetClickButton(), m_reroll);

        EXPECT_TRUE(m_tut->OnButtonClicked(m_reroll));
        EXPECT_FALSE(m_tut->IsHandShowing());
        EXPECT_EQ(m_tut->GetClickButton(), nullptr);
        EXPECT_FALSE(m_tut->MustClickButton());
        EXPECT_TRUE(m_tut->m_barTUT->IsMovingOut());
        Step(120);
        EXPECT_FALSE(m_tut->IsShowing()) << "the bar is gone once it slid out";
        EXPECT_TRUE(m_tut->OnButtonClicked(m_battle));
    }
}

TEST_F(TutorialWidgets, HandFollowsItsTargetOnScreen) {
    m_tut->ShowArrow(m_reroll, true, true, glm::vec3(10.0f, -20.0f, 0.0f));
    Step();
    const glm::vec3 hand = m_tut->m_handRect->GetTransform().Position();
    const glm::vec3 target = m_reroll->GetTransform().Position();
    EXPECT_NEAR(hand.x, target.x + 10.0f, 1e-3f);
    EXPECT_NEAR(hand.y, target.y - 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m_tut->m_handRect->GetTransform().LocalScale().x, 0.5f);

    m_reroll->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0.0f, 0.0f});
    Step();
    EXPECT_NEAR(m_tut->m_handRect->GetTransform().Position().x, m_reroll->GetTransform().Position().x + 10.0f,
                1e-3f);
}

TEST_F(TutorialWidgets, BarClosesOnATapOnlyAfterASecondAndWithoutARequiredPress) {
    struct Case {
        const char* name;
        bool pointAtButton; // the bar comes with the hand on a button that must be pressed
        float tapAfter;
        bool closes;
    };
    const Case cases[] = {
        {"tap within the first second", false, 0.5f, false},
        {"tap after a second", false, 1.1f, true},
        {"tap elsewhere while a press is required", true, 1.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_tut->Hide();
        Step(120);
        ASSERT_FALSE(m_tut->IsShowing());
        if (c.pointAtButton)
            m_tut->ShowArrowWithText(m_battle, true, "Press battle", true, glm::vec3(0.0f));
        else
            m_tut->ShowBar("Hello");
        EXPECT_EQ(m_tut->BarText(), c.pointAtButton ? "Press battle" : "Hello");
        WaitBarTimer(c.tapAfter);
        Tap(kEmptySpot);
        EXPECT_EQ(m_tut->m_barTUT->IsMovingOut(), c.closes);
        Step(120);
        EXPECT_EQ(m_tut->IsBarShowing(), !c.closes);
        EXPECT_FALSE(m_tut->BarText().empty()) << "the text stays while and after sliding out";
    }
}

TEST_F(TutorialWidgets, GuideHandShowKeepsTheFirstShape) {
    BrevantGirdShape* first = MakeTrayShape(0, 0);
    BrevantGirdShape* second = MakeTrayShape(1, 0);
    m_guide->Show(first);
    m_guide->Show(second);
    EXPECT_EQ(m_guide->GetShowingShape(), first);
    Step();
    EXPECT_TRUE(m_guide->IsHandVisible());
    const glm::vec3 hand = m_guide->m_handRect->GetTransform().Position();
    EXPECT_NEAR(hand.x, first->GetPos().x, 1e-3f);
    EXPECT_NEAR(hand.y, first->GetPos().y, 1e-3f);
}

TEST_F(TutorialWidgets, GuideHandHidesWhileDraggedShowsBackInTrayEndsOnTheBoard) {
    BrevantGirdShape* shape = MakeTrayShape(0, 0);
    m_guide->Show(shape);
    Step();
    ASSERT_TRUE(m_guide->IsHandVisible());

    // Held mid-drag: hidden but still guiding.
    const glm::vec2 from = Screen(shape->GetFirstGird()->GetPos());
    eng::Input::QueuePointerDown(from);
    Step();
    eng::Input::QueuePointerMove(from + glm::vec2(40.0f, 30.0f));
    Step(2);
    ASSERT_TRUE(shape->IsDragging());
    EXPECT_FALSE(m_guide->IsHandVisible());
    EXPECT_TRUE(m_guide->IsShowing());
    // Let go off the board: back into the tray, and the hand shows again.
    eng::Input::QueuePointerUp(from + glm::vec2(40.0f, 30.0f));
    Step(2);
    EXPECT_TRUE(InTray(shape));
    EXPECT_TRUE(m_guide->IsShowing());
    EXPECT_TRUE(m_guide->IsHandVisible());

    DragShape(shape, CellPoint(0));
    ASSERT_FALSE(shape->GetBoardGridList().empty()) << "the guided shape lands on the board";
    EXPECT_FALSE(m_guide->IsShowing());
    EXPECT_FALSE(m_guide->IsHandVisible());
    EXPECT_TRUE(m_board->CanDrag(MakeTrayShape(1, 0))) << "with the guidance over every shape drags again";
}

TEST_F(TutorialWidgets, OnlyTheGuidedShapeDragsAndNoneWhileTheHandlerShows) {
    BrevantGirdShape* guided = MakeTrayShape(0, 0);
    BrevantGirdShape* other = MakeTrayShape(1, 0);
    m_guide->Show(guided);
    Step();
    DragShape(other, CellPoint(0));
    EXPECT_TRUE(InTray(other));
    EXPECT_TRUE(other->GetBoardGridList().empty());

    m_tut->ShowBar("Wait");
    Step();
    EXPECT_FALSE(m_board->CanDrag(guided));
    DragShape(guided, CellPoint(0));
    EXPECT_TRUE(InTray(guided)) << "nothing drags while the tutorial bar shows";

    m_tut->Hide();
    Step(120);
    DragShape(guided, CellPoint(0));
    EXPECT_FALSE(guided->GetBoardGridList().empty());
}

TEST_F(TutorialWidgets, OverlayKeepsTheScreenSizeAndForgetsItOnReset) {
    Step();
    EXPECT_EQ(m_overlay->m_nLastScreenWith, 540);
    EXPECT_EQ(m_overlay->m_nLastScreenHeight, 960);
    m_overlay->ResetMe();
    EXPECT_EQ(m_overlay->m_nLastScreenWith, -1);
    EXPECT_EQ(m_overlay->m_selectedTab, -1) << "no home menu, no tab";
}

// ---- The first-play tutorial in the battle scene ----------------------------------------------

using namespace level_test;

class FirstPlayTutorial : public BoardBattleTest {
protected:
    static void TapButton(const eng::Ref<eng::Button>& button) {
        Tap(ScreenOf(button->GetTransform().Position()));
    }

    /// The first cell where the shape covers only free cells.
    static BrevantGird* FreeFit(BrevantGirdShape* shape) {
        BrevantGrid* grid = Board()->m_grid.Get();
        for (int i = 0; i < grid->GetMaxObj(); ++i) {
            const std::vector<BrevantGird*> cells = grid->GetValidShapes(shape, grid->GetGird(i));
            bool free = !cells.empty();
            for (const BrevantGird* cell : cells) free = free && !cell->GetShapeOwned();
            if (free) return grid->GetGird(i);
        }
        return nullptr;
    }

    static void DragOntoBoard(BrevantGirdShape* shape) {
        BrevantGird* cell = FreeFit(shape);
        ASSERT_NE(cell, nullptr) << "the board has room";
        testing_support::DragThroughInput(ScreenOf(shape->GetFirstGird()->GetPos()),
                                          ScreenOf(cell->GetPos()));
    }

    static std::vector<BrevantGirdShape*> Tray() { return Board()->m_shapeHandler->GetShapeList(); }
};

TEST_F(FirstPlayTutorial, PlaysThroughToTheFirstBattle) {
    eng::AppSettings::SetProductName("Bastion Blocks");
    BrevantGLevelManager* lm = Load();
    ASSERT_NE(lm, nullptr);
    BrevantGIngameTUTHandler* tut = BrevantGIngameTUTHandler::OfLevel(lm);
    ASSERT_NE(tut, nullptr);
    BrevantGGuideHandUI* guide = Board()->m_guideHand.Get();
    ASSERT_NE(guide, nullptr);
    const auto shown = [](const eng::Ref<eng::Button>& b) { return b->GetEntity().ActiveSelf(); };

    // 1-4: one guided shape, no buttons, the welcome bar until tapped away.
    ASSERT_GE(StepUntil([tut] { return tut->IsBarShowing(); }, 120), 0);
    EXPECT_EQ(lm->GameState(), GameStatus::Board);
    EXPECT_TRUE(lm->IsTUTShowing());
    EXPECT_EQ(Count(BrevantGBattleSignal::HudHideFreeFood), 1);
    EXPECT_EQ(tut->BarText(), "Welcome to Bastion Blocks\nJoin the battle and have fun");
    EXPECT_FALSE(shown(Board()->m_battleButton));
    EXPECT_FALSE(shown(Board()->m_rerollButton));
    ASSERT_EQ(Tray().size(), 1u);
    EXPECT_EQ(Tray().front()->m_id, 2);
    while (tut->BarTimer() < 1.1f) Step();
    Tap({270.0f, 200.0f});
    ASSERT_GE(StepUntil([tut] { return !tut->IsShowing(); }, 120), 0);

    // 5: the guide hand on the one shape; placing it brings the reroll arrow.
    ASSERT_GE(StepUntil([guide] { return guide->IsHandVisible(); }, 10), 0);
    EXPECT_EQ(guide->GetShowingShape(), Tray().front());
    DragOntoBoard(Tray().front());
    ASSERT_EQ(Board()->GetBoardShapeList().size(), 1u);
    ASSERT_GE(StepUntil([tut] { return tut->IsHandShowing(); }, 30), 0);
    EXPECT_TRUE(shown(Board()->m_rerollButton));
    EXPECT_FALSE(shown(Board()->m_battleButton));
    EXPECT_EQ(tut->GetClickButton(), &Board()->m_rerollButton->GetEntity());
    EXPECT_TRUE(tut->MustClickButton());
    EXPECT_EQ(Board()->m_rerollHandler->m_freeCount, 1);

    // 6-7: the free reroll rolls two shapes; the buttons go away again.
    TapButton(Board()->m_rerollButton);
    ASSERT_GE(StepUntil([] { return !Tray().empty(); }, 10), 0);
    Step(2);
    EXPECT_FALSE(tut->IsShowing());
    EXPECT_FALSE(shown(Board()->m_rerollButton));
    ASSERT_EQ(Tray().size(), 2u);
    EXPECT_EQ(Tray()[0]->m_id, 0);
    EXPECT_EQ(Tray()[1]->m_id, 1);

    // 8: each remaining shape in turn, always the guided one.
    for (int placed = 0; placed < 4 && !Tray().empty(); ++placed) {
        ASSERT_GE(StepUntil([guide] { return guide->IsHandVisible(); }, 10), 0);
        DragOntoBoard(guide->GetShowingShape());
    }
    EXPECT_TRUE(Tray().empty());

    // 9-10: the battle button, pointed at, starts the battle.
    ASSERT_GE(StepUntil([] { return Board()->m_battleButton->GetEntity().ActiveSelf(); }, 10), 0);
    Step();
    EXPECT_EQ(tut->GetClickButton(), &Board()->m_battleButton->GetEntity());
    TapButton(Board()->m_battleButton);
    EXPECT_EQ(lm->GameState(), GameStatus::Play);

    // 11-12: the game is handed back and the tutorial is remembered.
    ASSERT_GE(StepUntil([lm] { return !lm->IsTUTShowing(); }, 60), 0);
    EXPECT_FALSE(tut->IsHandShowing());
    EXPECT_TRUE(shown(Board()->m_rerollButton));
    EXPECT_TRUE(shown(Board()->m_battleButton));
    EXPECT_FALSE(BrevantGLevelManager::gameSpeedPaused);
    EXPECT_EQ(Count(BrevantGBattleSignal::HudShowFreeFood), 1);
    EXPECT_TRUE(Progress::IsTUTShown());
    EXPECT_EQ(lm->GameState(), GameStatus::Play);
}

TEST_F(FirstPlayTutorial, DoesNotRunOnceShown) {
    Progress::SetTUTShown();
    BrevantGLevelManager* lm = Load();
    ASSERT_NE(lm, nullptr);
    Step(30);
    EXPECT_EQ(lm->GameState(), GameStatus::Home);
    EXPECT_FALSE(lm->IsTUTShowing());
    EXPECT_FALSE(BrevantGIngameTUTHandler::OfLevel(lm)->IsShowing());
}

} // namespace
