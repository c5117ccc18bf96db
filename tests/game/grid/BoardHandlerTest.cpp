// The board in the battle scene as the game builds it: entering Board, dragging a tray shape on
// through the real pointer path, the battle button, the slide, cards firing in Play, and the
// board record written at the end of a wave and restored by a fresh scene.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticReset.h"
#include "engine/render/RenderList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/grid/BoardHandlerFixture.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGBattleStatusNode.h"
#include "game/grid/BrevantGNodeStatusAnim.h"
#include "game/grid/BrevantGShapeTemplates.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/grid/BrevantGrid.h"
#include "game/grid/GridData.h"
#include "game/uis/BrevantGEndWaveMenu.h"
#include "support/PointerInput.h"
#include "support/UiTaps.h"

namespace {

using namespace level_test;

// Runs the whole path in one scene, and each stage needs the one before it: the drop enables the
// battle button, the button starts the wave and the slide, and the end of the slide lets the cards
// fire. A failure early on therefore stops the test with ASSERT instead of letting the later
// checks report noise.
TEST_F(BoardHandlerTest, DraggedShapeFightsOnceTheBoardHasSlidAway) {
    BrevantGLevelManager* lm = LoadScene();
    ASSERT_NE(lm, nullptr);
    ASSERT_NE(Board(), nullptr);
    Step();
    ASSERT_TRUE(lm->IsHome());

    // The capture has to exist before the state change, because the board logs its size while it
    // enters Board.
    eng::LogCapture log;
    lm->SetGameState(GameStatus::Board);
    EXPECT_TRUE(log.Contains("Len 10 4x3")) << "Board skill 0: ten open cells on 4 x 3";
    BrevantBoardHandler::Snapshot snap;
    ASSERT_TRUE(BrevantBoardHandler::GetSnapshot(snap));
    EXPECT_EQ(snap.rows, 4);
    EXPECT_EQ(snap.cols, 3);
    EXPECT_EQ(snap.open, 10);
    // A 4 x 3 grid has twelve cells for ten open ones, so the last two indices, 10 and 11, are
    // locked, and the snapshot marks a locked cell with -2.
    EXPECT_EQ(snap.cells[10], -2);
    EXPECT_EQ(snap.cells[11], -2);
    EXPECT_GE(snap.tray.size(), 3u);
    EXPECT_FALSE(Board()->m_battleButton->interactable) << "nothing to fight with yet";

    BrevantGirdShape* shape = SoldierTrayShape(lm);
    ASSERT_NE(shape, nullptr);
    Step(90); // the tray settles into its slots
    BrevantGird* target = FirstFit(shape);
    ASSERT_NE(target, nullptr);
    const int cardKind = static_cast<int>(ShapeInfoType::Enemy);
    // The shape is gripped by its first cell and released on the target's centre, so that cell
    // lands on the target. Both points are worked out before the press, which is why the tray has
    // to be at rest by now; a shape still moving would be missed.
    Drag(ScreenOf(shape->GetFirstGird()->GetPos()), ScreenOf(target->GetPos()));
    ASSERT_EQ(Board()->GetBoardShapeList(), std::vector<BrevantGirdShape*>{shape});
    EXPECT_EQ(target->GetShapeOwned(), shape);
    EXPECT_EQ(Board()->LastAddedKind(), cardKind);
    EXPECT_FLOAT_EQ(Board()->GetBattleValue(cardKind), shape->m_shapeEnemyInfo->m_info.GetAmount());
    ASSERT_TRUE(Board()->m_battleButton->interactable);

    // Counted before the tap, because pressing the button pays out the tray and its list can't be
    // relied on afterwards. Shapes of two and three cells, for example, would have to give five
    // stars.
    int leftCells = 0;
    for (const BrevantGirdShape* s : Board()->m_shapeHandler->GetShapeList())
        leftCells += static_cast<int>(s->m_orgGirds.size());
    Tap(ScreenOf(Board()->m_battleButton->GetTransform().Position()));
    ASSERT_TRUE(lm->IsPlaying());
    EXPECT_TRUE(Board()->ShouldMovDown());
    EXPECT_EQ(m_stars, leftCells) << "every cell left in the tray is one Star";

    // No card fires before the board is gone and the hero stands ready.
    int fired = -1;
    // Waits at most 1200 frames for the first unit and checks the slide and the hero in the very
    // frame the unit is first seen. Looking before stepping matters: a step in between could
    // finish the slide and hide a card that fired too early. If nothing spawns, fired stays -1 and
    // the check after the loop fails.
    for (int frame = 0; frame < 60 * 20 && fired < 0; ++frame) {
        if (lm->m_playerCastle->UnitCount() > 0) {
            fired = frame;
            EXPECT_GE(Board()->GetMovFactor(), 1.0f);
            EXPECT_TRUE(lm->IsReadyToPlay());
        }
        Step();
    }
    EXPECT_GE(fired, 0) << "the soldier card spawned a unit";
    EXPECT_NEAR(lm->m_playerCastle->GetTransform().Position().y, -1.0f + 0.25f, 1e-3f)
        << "the battle world came down with the board";
}

// Follows one shape through two kinds of carry-over: into the next wave, where the scene and its
// objects live on, and into a new scene, where only the stored record can bring it back.
TEST_F(BoardHandlerTest, EndOfWaveWritesTheRecordAndAFreshSceneRestoresIt) {
    // Board skill 2: eleven cells at set-up and twelve on the board are both 4 x 3, so the
    // record of one matches the other.
    Progress::SetSkillLvl(Skill::Board, 2);
    BrevantGLevelManager* lm = LoadScene();
    ASSERT_NE(lm, nullptr);
    Step();
    lm->SetGameState(GameStatus::Board);
    // The second argument is the card's level. It is 1 rather than the default so that the restore
    // at the end has to bring back a level that was really stored.
    BrevantGirdShape* shape = SoldierTrayShape(lm, 1);
    ASSERT_NE(shape, nullptr);
    BrevantGird* target = FirstFit(shape);
    ASSERT_NE(target, nullptr);
    // Places the shape by a direct call and not by a drag; the pointer path has its own test, and
    // this one is about the record.
    ASSERT_TRUE(Board()->AddShapeToBoard(shape, target));
    // The template id and the cell indices are copied as plain values, since the shape and its
    // cells are gone once the second scene has loaded.
    const int templateId = shape->m_id;
    std::vector<int> cells;
    for (const BrevantGird* g : shape->GetBoardGridList()) cells.push_back(g->GetIndex());

    ASSERT_TRUE(StartWave(lm));
    lm->EndGame(true);
    ASSERT_EQ(GridData::I().m_boardShapes.size(), 1u);
    // Vector equality also compares the order, so the record has to list the cells just as the
    // shape does, not merely hold the same set.
    EXPECT_EQ(GridData::I().m_boardShapes[0].m_gridList, cells);
    EXPECT_EQ(GridData::I().m_rowLen, 4);

    // The won wave's menu goes on to the next one: Board in the same scene with the shape
    // kept and a new tray.
    auto* endWave = TAVIK::BrevantTAVIKUIHandler::I()->GetMenu<BrevantGEndWaveMenu>();
    // The wait yields a negative number if the condition doesn't come true within 1800 frames, so
    // a menu that stays closed fails here instead of at the tap below.
    ASSERT_GE(StepUntil([endWave] { return endWave->IsEnabled(); }, 60 * 30), 0);
    Step(40);
    ASSERT_TRUE(testing_support::TapActiveBelow(&endWave->GetEntity(), "ContinueButton"));
    ASSERT_GE(StepUntil([lm] { return lm->IsGameBoardState(); }, 60 * 30), 0);
    // The flag flips as soon as the state is Board again, while the move factor needs frames to
    // travel from 1 back to 0. That is why the factor is checked only after more steps.
    EXPECT_FALSE(Board()->ShouldMovDown());
    EXPECT_EQ(Board()->GetBoardShapeList().size(), 1u);
    EXPECT_FALSE(Board()->m_shapeHandler->GetShapeList().empty());
    Step(70);
    EXPECT_FLOAT_EQ(Board()->GetMovFactor(), 0.0f) << "the board slid back";

    // A fresh scene reads the stored text again.
    eng::StaticReset::RunAll();
    const eng::Ref<BrevantGLevelManager> before(lm); // the allocator may hand the new one the same address
    BrevantGLevelManager* fresh = LoadScene();
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(before.Get(), nullptr) << "the old scene is gone";
    const std::vector<BrevantGirdShape*> restored = Board()->GetBoardShapeList();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0]->m_id, templateId);
    EXPECT_EQ(restored[0]->m_shapeEnemyInfo->m_info.m_lvlID, 1);
    EXPECT_EQ(restored[0]->m_shapeEnemyInfo->m_info.m_id, kSoldierId);
    std::vector<int> restoredCells;
    for (const BrevantGird* g : restored[0]->GetBoardGridList()) restoredCells.push_back(g->GetIndex());
    EXPECT_EQ(restoredCells, cells);
}

// Checks that a held board shape is counted in one place at a time. While it is held, its amount
// moves from the kind's total to the preview; the drop moves it back, so total plus preview stays
// the same throughout.
TEST_F(BoardHandlerTest, HeldBoardShapeLeavesItsKindsTotalUntilDropped) {
    BrevantGLevelManager* lm = LoadScene();
    ASSERT_NE(lm, nullptr);
    Step();
    lm->SetGameState(GameStatus::Board);
    BrevantGirdShape* shape = SoldierTrayShape(lm);
    ASSERT_NE(shape, nullptr);
    BrevantGird* target = FirstFit(shape);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(Board()->AddShapeToBoard(shape, target));
    // Passing true snaps the shape onto its cells at once, so the position read below for the
    // press is its final one.
    shape->SetGirdBoard(target, true);
    Step(2);
    const int kind = static_cast<int>(ShapeInfoType::Enemy);
    const float amount = shape->m_shapeEnemyInfo->m_info.GetAmount();
    ASSERT_FLOAT_EQ(Board()->GetBattleValue(kind), amount);

    // Lift it and hold it over its own cells.
    const glm::vec2 from = ScreenOf(shape->GetFirstGird()->GetPos());
    // Queued input is handled in the next Step. Press and move get a frame each, so that the press
    // has found the shape before the pointer starts to travel.
    eng::Input::QueuePointerDown(from);
    Step();
    // Twelve pixels are enough to start a drag, yet so few that the shape still lies over the
    // cells it came from. A longer move could preview a drop somewhere else.
    eng::Input::QueuePointerMove(from + glm::vec2(12.0f, 0.0f));
    Step();
    ASSERT_EQ(Board()->GetDraggingShape(), shape);
    EXPECT_FLOAT_EQ(Board()->GetBattleValue(kind), 0.0f) << "the held shape is not on the board's total";
    // The preview is relative to the reduced total: the total is 0 while the shape is held, so
    // putting it back is worth the full amount.
    EXPECT_FLOAT_EQ(Board()->GetPreviewChange()[static_cast<std::size_t>(kind)], amount)
        << "dropping it here puts its amount back";

    eng::Input::QueuePointerUp(from + glm::vec2(12.0f, 0.0f));
    Step();
    EXPECT_EQ(Board()->GetDraggingShape(), nullptr);
    EXPECT_EQ(target->GetShapeOwned(), shape);
    EXPECT_FLOAT_EQ(Board()->GetBattleValue(kind), amount) << "no net change after the drop";
    EXPECT_FLOAT_EQ(Board()->GetPreviewChange()[static_cast<std::size_t>(kind)], 0.0f);
}

TEST_F(BoardHandlerTest, SkillBannerTextFollowsTheActiveSkills) {
    BrevantGLevelManager* lm = LoadScene();
    ASSERT_NE(lm, nullptr);
    // The percentages are read from Progress after the levels are set, so the expected texts
    // follow the skill values and need no edit when those are tuned.
    for (Skill s : {Skill::Attack, Skill::Shield, Skill::HP}) Progress::SetSkillLvl(s, 5);
    const std::string atk = std::to_string(Progress::GetSkillValue(Skill::Attack));
    const std::string block = std::to_string(Progress::GetSkillValue(Skill::Shield));
    const std::string hp = std::to_string(Progress::GetSkillValue(Skill::HP));
    struct Case {
        std::vector<Skill> skills;
        std::string text;
    };
    // The parts of the banner come in a fixed order, whatever the order of activation. The last
    // two cases add Attack second and still expect its part first.
    const Case cases[] = {
        {{}, ""},
        {{Skill::Shield}, "BLOCK " + block + "% damage from Enemy"},
        {{Skill::Shield, Skill::Attack}, "BUFFED " + atk + "% ATK | BLOCK " + block + "% damage from Enemy"},
        {{Skill::HP, Skill::Attack}, "BUFFED " + atk + "% ATK | INCREASE MAX HP " + hp + "%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Skills add up until they are cleared. Without this the Shield of the third case would
        // still be active in the fourth and put a BLOCK part into its text.
        lm->ClearSkillFlag();
        for (Skill s : c.skills) lm->AddSkill(s); // each addition refreshes the banner
        EXPECT_EQ(Board()->SkillText(), c.text);
    }
}

TEST_F(BoardHandlerTest, HeldShapePreviewsItsMergeGainInItsKindsStatusNode) {
    BrevantGLevelManager* lm = LoadScene();
    ASSERT_NE(lm, nullptr);
    Step();
    lm->SetGameState(GameStatus::Board);
    for (ShapeInfoType kind : {ShapeInfoType::Enemy, ShapeInfoType::Health, ShapeInfoType::Shield})
        ASSERT_NE(Node(kind), nullptr) << ToString(kind);

    // Two level-0 soldiers of one template, amount 5: the merge makes a level-1 card worth 12.
    const ShapeInfoData soldier(ShapeInfoType::Enemy, kSoldierId, 5.0f, 12.0f, 4.0f);
    // Both shapes get the same template and an equal card, which is what lets the second merge
    // into the first.
    BrevantGirdShape* onBoard = AddTrayShape(1, soldier);
    BrevantGirdShape* held = AddTrayShape(1, soldier);
    ASSERT_NE(onBoard, nullptr);
    ASSERT_NE(held, nullptr);
    PlaceOnBoard(onBoard, FirstFit(onBoard));
    Step(90); // the tray settles into its slots
    BrevantGBattleStatusNode* node = Node(ShapeInfoType::Enemy);
    EXPECT_EQ(node->m_valueText->text, "<sprite=9> 5");

    // The pointer stays down after this call. The point it returns is where the pointer rests, and
    // the release further down uses it so that the drop happens exactly where the preview was
    // shown.
    const glm::vec2 over =
        HoldOver(ScreenOf(held->GetFirstGird()->GetPos()), ScreenOf(onBoard->GetFirstGird()->GetPos()));
    ASSERT_EQ(Board()->GetDraggingShape(), held);
    const BrevantGNodeStatusAnim* change = node->m_changeText.Get();
    EXPECT_TRUE(change->GetEntity().ActiveSelf());
    EXPECT_EQ(change->m_text->text, "<color=green>+7%</color>")
        << "the merge gain 12 - 5, not the card's own 5";
    // A merge of soldiers changes only the Enemy total, so the nodes of the other kinds must not
    // show a change.
    for (ShapeInfoType other : {ShapeInfoType::Health, ShapeInfoType::Shield})
        EXPECT_FALSE(Node(other)->m_changeText->GetEntity().ActiveSelf()) << ToString(other);

    eng::Input::QueuePointerUp(over);
    Step();
    // The shape that was already on the board survives the merge and carries the new level; the
    // held one leaves the list. The total becomes 12 and not 5 + 12.
    EXPECT_EQ(Board()->GetBoardShapeList(), std::vector<BrevantGirdShape*>{onBoard}) << "the two merged";
    EXPECT_FALSE(change->GetEntity().ActiveSelf()) << "no preview once the drag ended";
    EXPECT_EQ(node->m_valueText->text, "<sprite=9> 12");
    EXPECT_FALSE(node->m_bonusText->GetEntity().ActiveSelf()) << "the board is not full";
}

TEST_F(BoardHandlerTest, DropThatFillsEveryOpenCellShowsTheBonus) {
    BrevantGLevelManager* lm = LoadScene();
    ASSERT_NE(lm, nullptr);
    Step();
    lm->SetGameState(GameStatus::Board);
    int single = -1;
    // There is no early exit, so with several one-cell templates the last one is taken; with none,
    // single stays -1 and the assertion stops the test.
    for (const ShapeTemplateDesc& desc : BrevantGShapeTemplates::All())
        if (desc.cells.size() == 1u) single = desc.id;
    ASSERT_GE(single, 0) << "a one-cell template";

    // Health cards of different ids never merge, so each fills its own cell.
    BrevantGrid* grid = Board()->m_grid.Get();
    BrevantGirdShape* last = nullptr;
    int lastCell = -1;
    // Each shape goes onto the board one round late, when the next one has been made. With ten
    // open cells, nine shapes are placed and the tenth is still in the tray after the loop, ready
    // for a real drag. The id grows only for open cells, because locked ones are skipped before it
    // is used.
    for (int i = 0, id = 0; i < grid->GetMaxObj(); ++i) {
        BrevantGird* cell = grid->GetGird(i);
        if (cell->IsLocked()) continue;
        BrevantGirdShape* shape =
            AddTrayShape(single, ShapeInfoData(ShapeInfoType::Health, 100 + id++, 5.0f, 5.0f, 4.0f));
        ASSERT_NE(shape, nullptr);
        if (last) PlaceOnBoard(last, grid->GetGird(lastCell));
        last = shape;
        lastCell = i;
    }
    ASSERT_NE(last, nullptr);
    Step(90);
    for (ShapeInfoType kind : {ShapeInfoType::Enemy, ShapeInfoType::Health, ShapeInfoType::Shield})
        EXPECT_FALSE(Node(kind)->m_bonusText->GetEntity().ActiveSelf()) << "one cell still open";

    Drag(ScreenOf(last->GetFirstGird()->GetPos()), ScreenOf(grid->GetGird(lastCell)->GetPos()));
    ASSERT_EQ(grid->GetGird(lastCell)->GetShapeOwned(), last);
    // The bonus belongs to the full board and not to a kind, so it shows on all three nodes
    // although only health cards were placed.
    for (ShapeInfoType kind : {ShapeInfoType::Enemy, ShapeInfoType::Health, ShapeInfoType::Shield}) {
        SCOPED_TRACE(ToString(kind));
        EXPECT_TRUE(Node(kind)->m_bonusText->GetEntity().ActiveSelf());
        EXPECT_FALSE(Node(kind)->m_changeText->GetEntity().ActiveSelf());
    }
    // Ten cards of 5 make 50, so the value text shows the plain sum and leaves the bonus to its
    // own label.
    EXPECT_EQ(Node(ShapeInfoType::Health)->m_valueText->text, "<sprite=8> 50");

    // Lifting a shape off the full board takes the bonus away again.
    const glm::vec2 from = ScreenOf(last->GetFirstGird()->GetPos());
    eng::Input::QueuePointerDown(from);
    Step();
    eng::Input::QueuePointerMove(from + glm::vec2(12.0f, 0.0f));
    Step();
    EXPECT_FALSE(Node(ShapeInfoType::Health)->m_bonusText->GetEntity().ActiveSelf());
    // Puts the shape down again so that the test doesn't end with a drag in progress.
    eng::Input::QueuePointerUp(from + glm::vec2(12.0f, 0.0f));
    Step();
}

// Needs no scene, as the size functions are static and work on plain numbers.
TEST(BoardHandlerSize, OpenCellsGiveRowsColumnsAndLockedCells) {
    struct Case {
        int open, rows, cols;
    };
    // The values sit on both sides of each jump in size. Twelve cells fill 4 x 3 exactly and
    // thirteen need 4 x 4, with three locked; twenty fill 5 x 4 and twenty-one need 5 x 5, with
    // four locked. Rows grow before columns, so rows are never fewer than columns here.
    for (const Case& c : {Case{10, 4, 3}, Case{12, 4, 3}, Case{13, 4, 4}, Case{16, 4, 4}, Case{17, 5, 4},
                          Case{20, 5, 4}, Case{21, 5, 5}, Case{9, 3, 3}}) {
        SCOPED_TRACE(c.open);
        int rows = 0, cols = 0;
        BrevantBoardHandler::BoardSize(c.open, rows, cols);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(cols, c.cols);
    }
    // The unused size rule raises small sides to three.
    int rows = 0, cols = 0;
    // Four cells would fit on 2 x 2, but both sides come back as 3.
    BrevantBoardHandler::GetBoardRowCol(4, rows, cols);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cols, 3);
    // Seventeen cells need more than three on each side, so the minimum has no effect and the
    // result matches BoardSize.
    BrevantBoardHandler::GetBoardRowCol(17, rows, cols);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(cols, 4);
}

} // namespace
