// The board record: its exact stored JSON, the restore of a won wave's board, the reset when the
// grid changes size, and damaged records read as absent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/grid/BoardTrayFixture.h"

namespace {

using board_tray_test::BoardTrayTest;
using Brevant::BrevantGird;
using Brevant::BrevantGirdShape;
using Brevant::GridData;
using Brevant::ShapeInfoType;

// Floats are written as the serializer prints doubles (7.0). Unit type 2 (base amount 7) at level 1 on cells
// 0 and 1, a health card on cell 5.
constexpr const char* kTwoShapes =
    R"({"m_rowLen":4,"m_colLen":3,"m_boardShapes":[)"
    R"({"m_shapeID":1,"m_info":{"m_type":0,"m_id":2,"m_amount":7.0,"m_hp":20.0,"m_timeToSpawn":4.0,)"
    R"("m_lvlID":1,"m_icons":[],"m_diff":0.0,"m_probability":0.0},"m_gridList":[0,1]},)"
    R"({"m_shapeID":0,"m_info":{"m_type":1,"m_id":0,"m_amount":5.0,"m_hp":0.0,"m_timeToSpawn":5.0,)"
    R"("m_lvlID":0,"m_icons":[],"m_diff":0.0,"m_probability":0.0},"m_gridList":[5]}]})";

// What a 4 x 3 grid leaves in the store when it has no usable record: its own size and no shapes.
// Tests compare the whole text, so key order and spacing count too.
constexpr const char* kEmpty4x3 = R"({"m_rowLen":4,"m_colLen":3,"m_boardShapes":[]})";

// Reads the raw text past GridData, so a check sees what was really written and not what the
// record holds in memory. A missing key reads as an empty string.
std::string Stored() { return eng::Prefs::GetString(GridData::GRID_DATA, ""); }

// Adds two shortcuts to the tray fixture: putting shapes on chosen cells without the drop rules,
// and starting over with only the stored text left.
class BoardRecordTest : public BoardTrayTest {
protected:
    /// Moves a tray shape onto the given board cells (in that order).
    void PutOnBoard(BrevantGirdShape* shape, const std::vector<int>& cells) {
        // Taken out of the tray first, so that the shape is never listed in the tray and on the
        // board at once.
        m_tray->RemoveShape(shape);
        shape->GetEntity().SetParent(m_board->m_boardShapeHolder.Get(), true);
        // Claims the cells directly, with no check for fit, merging or an earlier owner. The
        // caller has to name free cells that match the template.
        for (int index : cells) m_grid->GetGird(index)->SetShapeOwned(shape);
        // The first index is the anchor cell the shape snaps to, so the list must not be empty:
        // front() on an empty vector is undefined.
        shape->SetGirdBoard(m_grid->GetGird(cells.front()), true);
        // The order of this list is the order of the entries in the stored record, so shapes have
        // to be added in the order the expected text names them.
        m_board->m_shapes.emplace_back(shape);
    }
    /// A later run of the game: the record is read from the store again.
    static GridData& NewRun() {
        // Clears the static state but not the prefs, so text stored before this call is what the
        // record loads. Use the reference returned here rather than one taken earlier.
        eng::StaticReset::RunAll();
        return GridData::I();
    }
};

TEST_F(BoardRecordTest, WonWaveStoresBoardShapesAsPlainJsonAndNotTheTray) {
    m_grid->CreateGrid(4, 3);
    // Template 1, unit 2, level 1 on cells 0 and 1: these become m_shapeID 1, m_id 2, m_lvlID 1
    // and m_gridList [0,1] in the first entry of the expected text.
    PutOnBoard(TrayShape(1, 2, 1), {0, 1});
    BrevantGirdShape* health = m_tray->GetShape(m_board, 0);
    health->SetInfo(*m_catalog->GetShapeInfoByID(ShapeInfoType::Health, 0), 0);
    PutOnBoard(health, {5});
    TrayShape(2); // still in the tray: not stored

    GridData& record = GridData::I();
    record.UpdateBoardShapes(m_board);
    EXPECT_EQ(Stored(), kTwoShapes);
    // The update writes to the store itself, so nothing is left for a later save.
    EXPECT_FALSE(record.IsDirty());
}

TEST_F(BoardRecordTest, StoredBoardIsRestoredWithTheCatalogsCurrentCard) {
    std::string text = kTwoShapes;
    // Amounts in the record are ignored: the catalog's current values count.
    const std::string oldAmount = R"("m_amount":7.0)";
    // Only the first match is replaced, which is the soldier's amount; the health card keeps its
    // 5.0. If the serialized form changed and the text were not found, replace would throw and the
    // test would fail instead of running on an unedited record.
    text.replace(text.find(oldAmount), oldAmount.size(), R"("m_amount":99.0)");
    eng::Prefs::SetString(GridData::GRID_DATA, text);
    m_grid->CreateGrid(4, 3);

    GridData& record = NewRun();
    // Has to pass before the restore: on a size mismatch this call would replace the stored record
    // with an empty one.
    ASSERT_TRUE(record.CheckValid(m_board));
    EXPECT_EQ(record.RestoreBoard(m_board, m_tray, m_catalog), 2);

    const auto shapes = m_board->GetBoardShapeList();
    ASSERT_EQ(shapes.size(), 2u);
    const BrevantGirdShape* soldier = shapes[0];
    EXPECT_EQ(soldier->m_id, 1);
    const auto& info = soldier->m_shapeEnemyInfo->m_info;
    EXPECT_EQ(info.m_type, ShapeInfoType::Enemy);
    EXPECT_EQ(info.m_id, 2);
    EXPECT_EQ(info.m_lvlID, 1);
    // 7 comes from the catalog; the stored text said 99.
    EXPECT_FLOAT_EQ(info.BaseAmount(), 7.0f);
    EXPECT_EQ(m_grid->GetGird(0)->GetShapeOwned(), soldier);
    EXPECT_EQ(m_grid->GetGird(1)->GetShapeOwned(), soldier);
    EXPECT_EQ(m_grid->GetGird(2)->GetShapeOwned(), nullptr);
    EXPECT_EQ(m_grid->GetGird(5)->GetShapeOwned(), shapes[1]);
    EXPECT_EQ(shapes[1]->m_shapeEnemyInfo->m_info.m_type, ShapeInfoType::Health);
    for (const BrevantGirdShape* shape : shapes)
        EXPECT_EQ(shape->GetEntity().Parent(), m_board->m_boardShapeHolder.Get());
    // The restore is handed the tray as well, but the shapes it brings back belong to the board
    // alone and must not be offered a second time.
    EXPECT_TRUE(m_tray->GetShapeList().empty());
    // Snapped at once: the anchor cell lies on the first saved cell.
    const glm::vec3 anchor = soldier->GetFirstGird()->GetPos();
    const glm::vec3 cell = m_grid->GetGird(0)->GetPos();
    EXPECT_NEAR(anchor.x, cell.x, 1e-3f);
    EXPECT_NEAR(anchor.y, cell.y, 1e-3f);

    // Written back from the board, the record reads as it was stored.
    record.UpdateBoardShapes(m_board);
    // The edited 99.0 is gone and 7.0 is back, because the entry is written from the restored card
    // and not copied from the old text.
    EXPECT_EQ(Stored(), kTwoShapes);
}

TEST_F(BoardRecordTest, RecordOfAnotherGridSizeOrNoneIsRewrittenEmpty) {
    struct Case {
        std::string name;
        std::string stored; // empty: no stored text
        int rows, cols;
        std::string expected;
    };
    // The two mismatches each change one side only, 4 x 4 the columns and 5 x 3 the rows, so a
    // check that compared just one of them would fail a case.
    const std::vector<Case> cases = {
        {"no stored text", "", 4, 3, kEmpty4x3},
        {"4x3 record, 4x4 grid", kTwoShapes, 4, 4, R"({"m_rowLen":4,"m_colLen":4,"m_boardShapes":[]})"},
        {"4x3 record, 5x3 grid", kTwoShapes, 5, 3, R"({"m_rowLen":5,"m_colLen":3,"m_boardShapes":[]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored.empty())
            eng::Prefs::DeleteKey(GridData::GRID_DATA);
        else
            eng::Prefs::SetString(GridData::GRID_DATA, c.stored);
        m_grid->CreateGrid(c.rows, c.cols);
        GridData& record = NewRun();
        // The check does more than answer: on a mismatch it also rewrites the stored record for
        // the current grid, which the next lines rely on.
        EXPECT_FALSE(record.CheckValid(m_board));
        EXPECT_EQ(Stored(), c.expected);
        EXPECT_EQ(record.RestoreBoard(m_board, m_tray, m_catalog), 0);
        EXPECT_TRUE(m_board->GetBoardShapeList().empty());
        // The rewritten record now belongs to this grid.
        EXPECT_TRUE(NewRun().CheckValid(m_board));
    }
}

TEST_F(BoardRecordTest, DamagedStoredTextReadsAsAbsentWithALogLine) {
    const std::vector<std::string> damaged = {
        R"({"m_rowLen":4,"m_colLen":3,"m_boardShapes":[{"m_shapeID":1,)", // cut off
        "[4,3]",                                                          // not an object
        "board",
    };
    m_grid->CreateGrid(4, 3);
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        eng::Prefs::SetString(GridData::GRID_DATA, text);
        // Opened before NewRun, because the text is parsed, and the warning logged, when the
        // record is first asked for after the reset.
        eng::LogCapture log;
        GridData& record = NewRun();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Board record: the stored text could not be read"));
        // -1 stands for no record. No real grid has that size, so the validity check below fails
        // and writes a fresh empty record over the damaged text.
        EXPECT_EQ(record.m_rowLen, -1);
        EXPECT_EQ(record.m_colLen, -1);
        EXPECT_TRUE(record.m_boardShapes.empty());
        EXPECT_FALSE(record.CheckValid(m_board));
        EXPECT_EQ(Stored(), kEmpty4x3);
    }
}

// One good entry sits among seven bad ones, and each bad one fails for a different reason. A
// skipped entry must neither stop the loop nor claim a cell.
TEST_F(BoardRecordTest, DamagedOrEmptyEntriesAreSkippedAndTheRestRestored) {
    // Only type, id and level are given. The other card fields may be absent, since the restore
    // takes them from the catalog.
    const std::string card = R"("m_info":{"m_type":0,"m_id":1,"m_lvlID":0})";
    const std::string text =
        R"({"m_rowLen":4,"m_colLen":3,"m_boardShapes":[)"
        R"({"m_shapeID":-1,)" +
        card +
        R"(,"m_gridList":[3]},)"                                      // no template
        R"({"m_shapeID":0,"m_info":{"m_type":-1},"m_gridList":[3]},)" // no card
        R"({"m_shapeID":0,)" +
        card +
        R"(,"m_gridList":[]},)" // no cells
        R"({"m_shapeID":0,)" +
        card +
        R"(,"m_gridList":[99]},)" // off the grid
        R"({"m_shapeID":7,)" +
        card +
        R"(,"m_gridList":[4]},)"                                              // unknown template
        R"({"m_shapeID":0,"m_info":{"m_type":0,"m_id":9},"m_gridList":[4]},)" // unknown unit
        R"({"m_shapeID":1,)" +
        card +
        R"(,"m_gridList":[6,7]},)" // good
        R"({"m_shapeID":0,)" +
        card + R"(,"m_gridList":[7]}]})"; // cell taken
    eng::Prefs::SetString(GridData::GRID_DATA, text);
    m_grid->CreateGrid(4, 3);
    GridData& record = NewRun();
    ASSERT_TRUE(record.CheckValid(m_board));

    eng::LogCapture log;
    EXPECT_EQ(record.RestoreBoard(m_board, m_tray, m_catalog), 1);
    int emptyLines = 0;
    for (const auto& line : log.Lines()) emptyLines += line.text == "ShapeEmpty" ? 1 : 0;
    // Three entries count as empty before anything is built: the one without a template, the one
    // without a card and the one without cells. The other four name all three parts and fail
    // later, without this line.
    EXPECT_EQ(emptyLines, 3);
    const auto shapes = m_board->GetBoardShapeList();
    ASSERT_EQ(shapes.size(), 1u);
    // Cells 6 and 7 go to the good entry. The last entry also asks for 7 and comes after it, so
    // the first claim on a cell wins.
    EXPECT_EQ(m_grid->GetGird(6)->GetShapeOwned(), shapes[0]);
    EXPECT_EQ(m_grid->GetGird(7)->GetShapeOwned(), shapes[0]);
    // Two bad entries name cell 4, one with an unknown template and one with an unknown unit;
    // neither may leave it occupied.
    EXPECT_EQ(m_grid->GetGird(4)->GetShapeOwned(), nullptr);
    EXPECT_TRUE(m_tray->GetShapeList().empty());
}

TEST_F(BoardRecordTest, ACardLevelOutOfRangeIsRestoredAtTheNearestLevelWithAWarning) {
    struct Case {
        int stored;
        const char* cells;
    };
    for (const Case c : {Case{9, "[6,7]"}, Case{-4, "[0,1]"}}) {
        const int stored = c.stored;
        SCOPED_TRACE(stored);
        const std::string text = R"({"m_rowLen":4,"m_colLen":3,"m_boardShapes":[{"m_shapeID":1,)"
                                 R"("m_info":{"m_type":0,"m_id":1,"m_lvlID":)" +
                                 std::to_string(stored) + R"(},"m_gridList":)" + c.cells + "}]}";
        eng::Prefs::SetString(GridData::GRID_DATA, text);
        m_grid->CreateGrid(4, 3);
        GridData& record = NewRun();
        ASSERT_TRUE(record.CheckValid(m_board));
        // Opened only now, so that the single expected line is the one from the restore.
        eng::LogCapture log;
        EXPECT_EQ(record.RestoreBoard(m_board, m_tray, m_catalog), 1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "card level " + std::to_string(stored) + ", outside 0..2"));
        const auto shapes = m_board->GetBoardShapeList();
        ASSERT_FALSE(shapes.empty());
        // The last shape in the list is the one just restored, whatever the previous round left
        // behind. Level 9 is above the range 0 to 2 and becomes 2; level -4 is below it and
        // becomes 0.
        EXPECT_EQ(shapes.back()->m_shapeEnemyInfo->m_info.m_lvlID, stored > 0 ? 2 : 0);
    }
}

TEST_F(BoardRecordTest, ResetForgetsTheBoardAndSaveGridWritesOnlyWhenDirty) {
    eng::Prefs::SetString(GridData::GRID_DATA, kTwoShapes);
    GridData& record = NewRun();
    EXPECT_FALSE(record.IsDirty());
    GridData::SaveGrid();
    EXPECT_EQ(Stored(), kTwoShapes);

    // Changes the record in memory and marks it dirty. The save that follows writes the -1 sizes,
    // which match no grid, so a later validity check would start over with an empty board.
    record.Reset();
    EXPECT_EQ(record.m_rowLen, -1);
    EXPECT_EQ(record.m_colLen, -1);
    EXPECT_TRUE(record.m_boardShapes.empty());
    EXPECT_TRUE(record.IsDirty());
    GridData::SaveGrid();
    EXPECT_FALSE(record.IsDirty());
    EXPECT_EQ(Stored(), R"({"m_rowLen":-1,"m_colLen":-1,"m_boardShapes":[]})");
}

TEST_F(BoardRecordTest, TrayShapeOrMissingShapeGivesAnEmptyEntry) {
    const GridData::ShapeData none(nullptr);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.m_shapeID, -1);
    EXPECT_EQ(none.m_info.m_id, -1);
    // Template and card are both valid here; the entry is empty only because a tray shape owns no
    // board cells. That keeps tray shapes from being restored onto the board.
    const GridData::ShapeData inTray(TrayShape(1, 2));
    EXPECT_TRUE(inTray.IsEmpty());
    EXPECT_EQ(inTray.m_shapeID, 1);
    EXPECT_EQ(inTray.m_info.m_id, 2);
}

} // namespace
