// Dragging shapes through the real pointer path (Input queue → EventSystem → shape handlers) and
// the drop protocol: placing, merging, pushing back and refusing.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/grid/BoardSceneFixture.h"
#include "game/grid/BrevantGShapeAnimHelper.h"

namespace {

using namespace board_test;

// Drives whole drags over a board of ten open cells and checks where each shape ends up: on its
// cells, merged into another, in place of one it pushed out, or back in the tray. Shapes start in
// the tray or straight on the board, and a Step draws them before a press can hit them. Pointer
// events are queued and take effect in the next Step. The outcome is read from places that must
// agree: the cells' owners, the shape's cell list, the board's shape list and the parent entity.
class BoardDrag : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        BuildBoard(10); // 4 × 3, cells 10 and 11 locked
        Step();         // draw once so the shapes' cells can be hit
    }
    glm::vec2 CellPoint(int index) const { return Screen(m_grid->GetGird(index)->GetPos()); }
    static int Level(const BrevantGirdShape* s) { return s->m_shapeEnemyInfo->m_info.m_lvlID; }
};

TEST_F(BoardDrag, DragFromTheTrayPlacesTheShapeOnFreeCells) {
    BrevantGirdShape* shape = MakeTrayShape(1, 0); // two across
    Step();
    eng::LogCapture log;
    DragShape(shape, CellPoint(4) + glm::vec2(8, -6)); // a little off the cell still lands on it
    EXPECT_TRUE(log.Contains("OnEndDrag"));
    EXPECT_FALSE(shape->IsDragging());
    EXPECT_FALSE(InTray(shape));
    // Template 1 anchored on cell 4 also takes 5. Ownership is settled here already, before the
    // visual has arrived.
    EXPECT_EQ(m_grid->GetGird(4)->GetShapeOwned(), shape);
    EXPECT_EQ(m_grid->GetGird(5)->GetShapeOwned(), shape);
    EXPECT_EQ(shape->GetBoardGridList().size(), 2u);
    EXPECT_EQ(m_board->GetBoardShapeList(), std::vector<BrevantGirdShape*>{shape});
    EXPECT_EQ(shape->GetEntity().Parent(), m_board->m_boardShapeHolder.Get());
    EXPECT_EQ(m_board->GetDraggingShape(), nullptr);
    // The visual eases from where the finger let go onto the cells.
    Step(60);
    EXPECT_NEAR(glm::distance(shape->GetFirstGird()->GetPos(), m_grid->GetGird(4)->GetPos()), 0.0f, 0.01f);
}

TEST_F(BoardDrag, DropOntoAnEqualShapeMergesOrPushesItBack) {
    struct Case {
        const char* name;
        int targetTemplate, targetLevel, draggedLevel;
        ShapeInfoType draggedKind;
        bool merges;
    };
    // A merge needs the same template, kind and level, and a level below 2. Each refused row
    // breaks just one of these conditions.
    const Case cases[] = {
        {"level 0 onto level 0", 0, 0, 0, ShapeInfoType::Enemy, true},
        {"level 1 onto level 1", 0, 1, 1, ShapeInfoType::Enemy, true},
        {"level 2 is the top: pushed back", 0, 2, 2, ShapeInfoType::Enemy, false},
        {"another template: pushed back", 2, 0, 0, ShapeInfoType::Enemy, false},
        {"another card kind: pushed back", 0, 0, 0, ShapeInfoType::Health, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so shapes of the pass before are taken off the lists first;
        // leftovers would break the checks that expect a single shape on the board.
        m_board->m_shapes.clear();
        m_trayShapes.clear();
        BuildBoard(10);
        BrevantGirdShape* target = MakeBoardShape(c.targetTemplate, c.targetLevel, 4);
        BrevantGirdShape* dragged = MakeTrayShape(0, c.draggedLevel, Card(c.draggedKind));
        // A merge destroys the dragged shape and leaves the raw pointer dangling. The Ref turns
        // false instead, and the ASSERT below ends the test before that pointer is used on a dead
        // shape.
        const eng::Ref<BrevantGirdShape> draggedRef(dragged);
        Step();
        DragShape(dragged, CellPoint(4));
        if (c.merges) {
            EXPECT_FALSE(draggedRef) << "the dragged shape is used up";
            EXPECT_EQ(Level(target), c.targetLevel + 1);
            EXPECT_EQ(m_grid->GetGird(4)->GetShapeOwned(), target);
            EXPECT_EQ(m_board->GetBoardShapeList(), std::vector<BrevantGirdShape*>{target});
            EXPECT_TRUE(target->m_animHelper->IsInMotion()) << "the merge pop plays";
        } else {
            ASSERT_TRUE(draggedRef);
            EXPECT_EQ(m_grid->GetGird(4)->GetShapeOwned(), dragged);
            EXPECT_EQ(Level(dragged), c.draggedLevel);
            EXPECT_EQ(Level(target), c.targetLevel);
            EXPECT_TRUE(InTray(target));
            EXPECT_TRUE(target->GetBoardGridList().empty()) << "all its cells are released";
            // Template 2 covers two cells down, 4 and 7 here. The dropped single cell takes 4, so
            // 7 must come out empty rather than stay with the pushed-back shape.
            if (c.targetTemplate == 2) {
                EXPECT_TRUE(m_grid->GetGird(7)->IsEmpty());
            }
            EXPECT_EQ(m_board->GetBoardShapeList(), std::vector<BrevantGirdShape*>{dragged});
        }
        Step(2);
    }
}

TEST_F(BoardDrag, MergeWithTheFirstOwnerInTargetOrderThatAccepts) {
    // A two-across shape dropped over a soldier (anchor cell) and an equal health shape: the
    // anchor's owner cannot merge, the second one can and grows.
    BrevantGirdShape* soldier = MakeBoardShape(0, 0, 4);
    // The twin covers 1 and 2 and the drop covers 0 and 1, so they share one cell. That is enough
    // to merge, and cell 0 stays empty because the dragged shape is used up instead of placed.
    BrevantGirdShape* twin = MakeBoardShape(1, 0, 1, Card(ShapeInfoType::Health));
    BrevantGirdShape* dragged = MakeTrayShape(1, 0, Card(ShapeInfoType::Health));
    (void)soldier;
    const eng::Ref<BrevantGirdShape> draggedRef(dragged);
    Step();
    DragShape(dragged, CellPoint(0)); // covers 0 (free) and 1 (the twin's anchor)
    EXPECT_FALSE(draggedRef);
    EXPECT_EQ(Level(twin), 1);
    EXPECT_EQ(m_grid->GetGird(1)->GetShapeOwned(), twin);
    EXPECT_TRUE(m_grid->GetGird(0)->IsEmpty());
}

TEST_F(BoardDrag, IllegalDropsGoBackToTheTray) {
    struct Case {
        const char* name;
        int templateId;
        glm::vec2 offsetFromCell9;
    };
    // Cell 9 starts the bottom row, so two tiles right is cell 11 and two tiles left lies outside
    // the board. The offsets are added to a screen point, which works because one board unit
    // equals one screen point here.
    const float s = BrevantGird::SIZE;
    const Case cases[] = {
        {"onto a locked cell", 0, {2 * s, 0}},               // cell 11 itself
        {"a cell of the shape on a locked cell", 1, {0, 0}}, // 9 and 10
        {"off the board", 0, {-2 * s, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrevantGirdShape* shape = MakeTrayShape(c.templateId, 0);
        Step();
        DragShape(shape, CellPoint(9) + c.offsetFromCell9);
        EXPECT_TRUE(InTray(shape));
        EXPECT_EQ(shape->GetEntity().Parent(), m_tray);
        EXPECT_TRUE(shape->GetBoardGridList().empty());
        EXPECT_TRUE(m_board->GetBoardShapeList().empty());
        for (int i = 0; i < m_grid->GetMaxObj(); ++i) EXPECT_TRUE(m_grid->GetGird(i)->IsEmpty()) << i;
        m_board->DestroyShape(shape);
        Step();
    }
}

TEST_F(BoardDrag, ABoardShapeIsLiftedAboveTheBoardWhileDragged) {
    BrevantGirdShape* shape = MakeBoardShape(0, 0, 0);
    Step();
    const glm::vec2 from = CellPoint(0);
    eng::Input::QueuePointerDown(from);
    Step();
    eng::Input::QueuePointerMove(from + glm::vec2(12, 0));
    Step();
    EXPECT_TRUE(shape->IsDragging());
    EXPECT_EQ(m_board->GetDraggingShape(), shape);
    EXPECT_EQ(shape->GetEntity().Parent(), m_board->m_shapeDragHolder.Get());
    // The first move of 12 starts the drag, and the shape's offset counts from there. This point
    // carries the same 12, which cancels out, so the shape moves by exactly the distance from cell
    // 0 to cell 8.
    eng::Input::QueuePointerMove(CellPoint(8) + glm::vec2(12, 0));
    Step();
    eng::Input::QueuePointerUp(CellPoint(8) + glm::vec2(12, 0));
    Step();
    EXPECT_EQ(m_grid->GetGird(8)->GetShapeOwned(), shape);
    EXPECT_TRUE(m_grid->GetGird(0)->IsEmpty()) << "its old cell is released";
    EXPECT_EQ(m_board->GetBoardShapeList(), std::vector<BrevantGirdShape*>{shape});
}

TEST_F(BoardDrag, DraggingIsRefusedOutsideTheBoardStateAndByTheTutorial) {
    BrevantGirdShape* guided = MakeTrayShape(0, 0);
    BrevantGirdShape* other = MakeTrayShape(0, 0, Card(ShapeInfoType::Shield));
    bool tutorial = false, hand = false;
    // The hooks capture locals by reference, so each case changes their answers by assigning the
    // flags, without installing them again.
    m_board->m_tutorial.tutorialShowing = [&] { return tutorial; };
    m_board->m_tutorial.guideHandShowing = [&] { return hand; };
    m_board->m_tutorial.guidedShape = [&] { return guided; };
    struct Case {
        const char* name;
        GameStatus state;
        bool tutorialShowing, handShowing;
        bool guidedMoves, otherMoves;
    };
    const Case cases[] = {
        {"board", GameStatus::Board, false, false, true, true},
        {"play", GameStatus::Play, false, false, false, false},
        {"home", GameStatus::Home, false, false, false, false},
        {"in-game tutorial", GameStatus::Board, true, false, false, false},
        {"guide hand", GameStatus::Board, false, true, true, false},
    };
    int cell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_levelManager->m_gameStatus = c.state;
        tutorial = c.tutorialShowing;
        hand = c.handShowing;
        for (BrevantGirdShape* s : {guided, other}) {
            // An allowed drag leaves the shape on the board, so it is put back in the tray before
            // the next try. Five cases with two shapes give ten drops on cells 0 to 9, exactly the
            // open ones, so no two drops aim at the same cell.
            m_board->AddShapeToList(s);
            Step();
            DragShape(s, CellPoint(cell));
            EXPECT_EQ(!InTray(s), s == guided ? c.guidedMoves : c.otherMoves);
            ++cell;
        }
    }
}

TEST_F(BoardDrag, ClickOpensTheCardInfoButNotAtTheEndOfADrag) {
    int shown = 0;
    BrevantGirdShape::SetCardInfoHook([&](const ShapeInfoData& info) {
        ++shown;
        EXPECT_EQ(info.m_type, ShapeInfoType::Enemy);
    });
    BrevantGirdShape* shape = MakeTrayShape(0, 0);
    Step();
    const glm::vec2 at = Screen(shape->GetFirstGird()->GetPos());
    eng::Input::QueuePointerDown(at);
    Step();
    eng::Input::QueuePointerUp(at);
    Step();
    EXPECT_EQ(shown, 1);
    DragShape(shape, CellPoint(0));
    EXPECT_EQ(shown, 1);
    m_levelManager->m_gameStatus = GameStatus::Home;
    // The drag has moved the shape, so its point is read anew; a press at the old tray point would
    // miss it and the count would stay 1 for the wrong reason.
    const glm::vec2 onBoard = Screen(shape->GetFirstGird()->GetPos());
    eng::Input::QueuePointerDown(onBoard);
    Step();
    eng::Input::QueuePointerUp(onBoard);
    Step();
    EXPECT_EQ(shown, 1) << "no card info at home";
}

TEST_F(BoardDrag, PreviewCountsTheMergeGainAndThePushedBackShapesOnce) {
    BrevantGirdShape* soldier = MakeBoardShape(0, 0, 4);
    BrevantGirdShape* health = MakeBoardShape(2, 0, 2, Card(ShapeInfoType::Health)); // cells 2, 5
    (void)health;
    BrevantGirdShape* dragged = MakeTrayShape(0, 0);
    const float own = dragged->m_shapeEnemyInfo->m_info.GetAmount();
    const float merged = dragged->m_shapeEnemyInfo->m_info.GetAmount(1);
    const float healthAmount = Card(ShapeInfoType::Health).GetAmount();
    // Shifts the shape by the gap between its first cell and the target cell, so calls can follow
    // each other from wherever it stands. The preview works from that position, without a drag.
    auto Over = [&](int cell) {
        dragged->GetTransform().SetPosition(
            dragged->GetPos() + (m_grid->GetGird(cell)->GetPos() - dragged->GetFirstGird()->GetPos()));
        return m_board->PreviewValueChange(dragged);
    };
    // The slots are soldier, health, shield. Over the equal soldier the gain is merged - own,
    // since the target's amount already counts; over cell 5 the soldier's full amount comes in and
    // the health shape's goes out.
    EXPECT_EQ(Over(4), (std::array<float, 3>{merged - own, 0.0f, 0.0f}));
    EXPECT_EQ(Over(5), (std::array<float, 3>{own, -healthAmount, 0.0f}));
    EXPECT_EQ(Over(0), (std::array<float, 3>{own, 0.0f, 0.0f}));
    (void)soldier;
    // A two-down shape over both cells of the health shape removes its amount once.
    BrevantGirdShape* tall = MakeTrayShape(2, 0, Card(ShapeInfoType::Shield));
    tall->GetTransform().SetPosition(tall->GetPos() +
                                     (m_grid->GetGird(2)->GetPos() - tall->GetFirstGird()->GetPos()));
    // Cells 2 and 5 have one owner, so its amount is subtracted once, not twice. The shield slot
    // is compared with a soldier's amount, so the check needs both test cards to have equal
    // amounts at level 0.
    EXPECT_EQ(m_board->PreviewValueChange(tall), (std::array<float, 3>{0.0f, -healthAmount, own}));
}

} // namespace
