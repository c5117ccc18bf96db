// The board grid: its size by the Board skill, locking, the cell under a point and the cells a
// shape would cover.

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "game/grid/BoardSceneFixture.h"

namespace {

using namespace board_test;

// Checks how the grid turns numbers into cells: a count of open cells into rows and columns, an
// index into a position, a point into the nearest open cell, and a shape with its anchor into the
// cells it would cover. The size rule runs without a scene, while the grid tests build a 4 × 3
// board whose last two cells are locked. The final test covers the shape templates the other tests
// refer to by id, and the fallback for a missing file.
TEST(BoardGridSize, FollowsTheBoardSkillTable) {
    struct Case {
        int skillLevel, rows, cols, locked;
    };
    // Entering the board opens 10 + the Board skill level cells.
    const Case cases[] = {{0, 4, 3, 2}, {2, 4, 3, 0},  {3, 4, 4, 3}, {6, 4, 4, 0},
                          {7, 5, 4, 3}, {10, 5, 4, 0}, {11, 5, 5, 4}};
    // The table sits on the counts where the size changes: 12 cells still fit 4 × 3, but 13 need 4
    // × 4, which leaves 16 - 13 = 3 locked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillLevel);
        const int open = 10 + c.skillLevel;
        int rows = 0, cols = 0;
        BrevantGrid::GetBoardSize(open, rows, cols);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(cols, c.cols);
        EXPECT_EQ(rows * cols - open, c.locked);
    }
    // Scene set-up opens one cell fewer: 9 cells still fit three rows of three.
    int rows = 0, cols = 0;
    BrevantGrid::GetBoardSize(9, rows, cols);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cols, 3);
}

class BoardGrid : public BoardScene {};

TEST_F(BoardGrid, CellsAreCentredRowMajorWithRowZeroOnTop) {
    BuildBoard(10); // 4 × 3, cells 10 and 11 locked
    ASSERT_EQ(m_grid->GetMaxObj(), 12);
    const float s = BrevantGird::SIZE;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        BrevantGird* g = m_grid->GetGird(i);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetIndex(), i);
        EXPECT_EQ(g->m_col + g->m_row * 3, i);
        // With three columns x takes -s, 0 and s; with four rows y runs from 1.5s at row 0 down to
        // -1.5s at row 3, so the board's centre is the origin.
        EXPECT_NEAR(g->GetLPos().x, static_cast<float>(g->m_col) * s - s, 1e-4f);
        EXPECT_NEAR(g->GetLPos().y, 1.5f * s - static_cast<float>(g->m_row) * s, 1e-4f);
        // Every tile is scaled to the board pitch whatever its native size.
        EXPECT_NEAR(g->GetRect()->Size().x * g->GetTransform().LocalScale().x, s, 1e-4f);
    }
    EXPECT_EQ(m_grid->GetGird(12), nullptr);
    EXPECT_EQ(m_grid->GetGird(4, 0), nullptr);
    EXPECT_EQ(m_grid->GetGird(0, 3), nullptr);
    EXPECT_EQ(m_grid->GetGird(0, 0)->GetLeft(), nullptr);
    EXPECT_EQ(m_grid->GetGird(0, 0)->GetBottom(), nullptr);
    // GetTop goes to the next higher row number, which lies lower on the board because row 0 is
    // drawn on top. Row 0 therefore has no bottom neighbour, and callers must think in row
    // indices, not in the picture.
    EXPECT_EQ(m_grid->GetGird(0, 0)->GetTop(), m_grid->GetGird(1, 0));
    EXPECT_EQ(m_grid->GetGird(3, 2)->GetTopRight(), nullptr);

    // A rebuild replaces every cell.
    BrevantGird* old = m_grid->GetGird(0);
    m_grid->CreateGrid(3, 3);
    EXPECT_EQ(m_canvas->FindChild("Grid")->ChildCount(), 9);
    EXPECT_NE(m_grid->GetGird(0), old);
    EXPECT_EQ(m_grid->GetGird(9), nullptr);
}

TEST_F(BoardGrid, LockedCellsAreHiddenAndIgnoredByTheFillTest) {
    BuildBoard(10);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const bool locked = i >= 10;
        EXPECT_EQ(m_grid->GetGird(i)->IsLocked(), locked);
        EXPECT_EQ(m_grid->GetGird(i)->GetEntity().ActiveSelf(), !locked);
    }
    EXPECT_FALSE(m_grid->AreAllGridsFilled());
    BrevantGirdShape* shape = MakeTrayShape(0, 0);
    // Owners are set on the cells by hand, without a drop. Cells 10 and 11 stay empty, yet the
    // board counts as filled because they are locked.
    for (int i = 0; i < 10; ++i) m_grid->GetGird(i)->SetShapeOwned(shape);
    EXPECT_TRUE(m_grid->AreAllGridsFilled());
    EXPECT_TRUE(m_grid->AreAllGridsFilledTest());
    shape->m_isDragging = true; // a shape lifted by the finger does not fill its cells
    EXPECT_TRUE(m_grid->AreAllGridsFilled());
    EXPECT_FALSE(m_grid->AreAllGridsFilledTest());
    shape->m_isDragging = false;
    shape->RemoveBoardGirds();
    EXPECT_TRUE(m_grid->GetGird(3)->IsEmpty());
    EXPECT_TRUE(shape->GetBoardGridList().empty());
}

TEST_F(BoardGrid, CellUnderAPointIsTheNearestOpenOneWithinReach) {
    BuildBoard(10);
    const float tile = m_grid->GetScreenDistanceBetweenTile();
    EXPECT_NEAR(tile, BrevantGird::SIZE, 1e-3f);
    const glm::vec3 c4 = m_grid->GetGird(4)->GetPos();
    const glm::vec3 c5 = m_grid->GetGird(5)->GetPos();
    const glm::vec3 c8 = m_grid->GetGird(8)->GetPos();
    const glm::vec3 c11 = m_grid->GetGird(11)->GetPos();
    struct Case {
        const char* name;
        glm::vec3 point;
        int expected; // -1: none
    };
    const Case cases[] = {
        {"on a cell", c5, 5},
        {"slightly off a cell", c5 + glm::vec3(10, -12, 0), 5},
        {"half way between two cells: the lower index", (c4 + c5) * 0.5f, 4},
        {"within 0.65 tiles", c8 + glm::vec3(0.6f * tile, 0, 0), 8},
        {"beyond 0.65 tiles of every open cell", c8 + glm::vec3(0.7f * tile, 0, 0), -1},
        {"exactly on a locked cell", c11, -1},
        {"far away", glm::vec3(-500, -500, 0), -1},
    };
    // The half-way point is 0.5 tiles from both 4 and 5, so both are in reach and the lower index
    // wins. At cell 11 the nearest open cell is 8, a full tile away, so the result is null rather
    // than a neighbour.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrevantGird* g = m_grid->GetGirdFromWP(c.point);
        EXPECT_EQ(g ? g->GetIndex() : -1, c.expected);
    }
}

TEST_F(BoardGrid, ShapeTargetsNeedEveryCellOnTheBoardAndOpen) {
    BuildBoard(10); // 4 rows × 3 columns, the last two cells of row 3 locked
    // Template 4: (0,0), (1,0), (1,1) — an L of three.
    BrevantGirdShape* ell = MakeTrayShape(4, 0);
    BrevantGirdShape* blocker = MakeTrayShape(0, 0);
    // Cell 4 is taken, yet anchor 0 still yields 0, 3 and 4: an occupied cell does not refuse a
    // shape, since a drop there may merge or push back.
    m_grid->GetGird(4)->SetShapeOwned(blocker);
    struct Case {
        const char* name;
        int anchor;
        std::vector<int> targets; // empty: refused
    };
    const Case cases[] = {
        {"fits, covering another shape's cell", 0, {0, 3, 4}},
        {"runs off the right edge", 2, {}},
        {"runs off the bottom", 9, {}},
        {"touches a locked cell", 6, {}},
        {"runs off from the last column", 5, {}},
        {"fits above the locked cells", 3, {3, 6, 7}},
        {"one row up", 4, {4, 7, 8}},
    };
    // Anchor 6 maps to 6, 9 and 10, and 10 is locked. From anchor 5 the third cell would be row 2,
    // column 3; it must be refused, not wrapped round to index 2 * 3 + 3 = 9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> got;
        for (BrevantGird* g : m_grid->GetValidShapes(ell, m_grid->GetGird(c.anchor)))
            got.push_back(g->GetIndex());
        EXPECT_EQ(got, c.targets);
        EXPECT_EQ(m_grid->CheckValidShape(ell, m_grid->GetGird(c.anchor)), !c.targets.empty());
    }
    EXPECT_TRUE(m_grid->GetValidShapes(ell, nullptr).empty());
}

TEST(ShapeTemplates, ShippedFileHasTheTrayIdsAndSmallPatterns) {
    BrevantGShapeTemplates::ResetCacheForTests();
    for (int id : {0, 1, 2}) EXPECT_NE(BrevantGShapeTemplates::Find(id), nullptr) << id;
    for (const ShapeTemplateDesc& t : BrevantGShapeTemplates::All()) {
        SCOPED_TRACE(t.id);
        EXPECT_GE(t.cells.size(), 1u);
        EXPECT_LE(t.cells.size(), 4u);
    }
    eng::LogCapture log;
    // A file that cannot be opened gives three fallback templates and a log line, not an empty
    // list. The capture has to exist before the load to see that line.
    const auto fallback = BrevantGShapeTemplates::LoadFromFile("/nonexistent/shapes.json");
    ASSERT_EQ(fallback.size(), 3u);
    EXPECT_TRUE(log.Contains("Cannot open"));
}

} // namespace
