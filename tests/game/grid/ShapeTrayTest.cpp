// The tray: row layout, where returned shapes are inserted, the merge of a shape dropped close to
// an equal tray shape, and the rolled sets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/grid/BoardTrayFixture.h"

namespace {

using board_tray_test::BoardTrayTest;
using Brevant::BrevantGirdShape;
using Brevant::ShapeInfoType;

using ShapeTrayTest = BoardTrayTest;

// The first centre lies at minus half the row width, and the holder is 60 wider than the row. With
// widths 100, 60 and 80 the row is 60 + 80 + 10 = 150, so the first centre is -75 and the holder
// 210. Each next centre adds both half widths and a gap of 10: -75 + 50 + 10 + 30 = 15, then 15 +
// 30 + 10 + 40 = 95.
TEST_F(ShapeTrayTest, RowLayoutCentresTheShapesAndSizesTheHolder) {
    struct Case {
        std::string name;
        std::vector<float> widths;
        std::vector<float> xs;
        float holderWidth;
    };
    // The first shape's width is left out of the row width, and the gaps count from shape 1 on.
    const std::vector<Case> cases = {
        {"one shape", {40.0f}, {0.0f}, 60.0f},
        {"two shapes", {100.0f, 60.0f}, {-30.0f, 60.0f}, 120.0f},
        {"three shapes", {100.0f, 60.0f, 80.0f}, {-75.0f, 15.0f, 95.0f}, 210.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_tray->ClearShapes();
        for (float w : c.widths) {
            // The template does not matter, as its size is overwritten below; every shape in the
            // row is a domino.
            BrevantGirdShape* shape = TrayShape(1);
            ASSERT_NE(shape, nullptr);
            // An original scale of one lets the widths from the table count as they stand.
            shape->m_orgScale = glm::vec3(1.0f);
            shape->GetRect()->SetSize({w, 50.0f});
        }
        m_tray->UpdateLayout();
        const auto shapes = m_tray->GetShapeList();
        ASSERT_EQ(shapes.size(), c.xs.size());
        for (size_t i = 0; i < shapes.size(); ++i) {
            EXPECT_FLOAT_EQ(shapes[i]->GetRect()->AnchoredPosition().x, c.xs[i]) << "shape " << i;
            EXPECT_FLOAT_EQ(shapes[i]->GetRect()->AnchoredPosition().y, 0.0f) << "shape " << i;
        }
        EXPECT_FLOAT_EQ(m_tray->m_listHolder->SizeDelta().x, c.holderWidth);
    }
}

TEST_F(ShapeTrayTest, ShapeWhoseSlotMovesStaysOnScreenAndGlidesThere) {
    BrevantGirdShape* first = TrayShape(0);
    m_tray->UpdateLayout();
    const glm::vec3 before = first->m_holder->GetTransform().Position();
    TrayShape(1); // the row widens: the first slot moves left
    m_tray->UpdateLayout();
    const float slotX = first->GetRect()->AnchoredPosition().x;
    // Makes sure the slot really moved; otherwise the next check would hold without any
    // compensation.
    ASSERT_LT(slotX, 0.0f);
    // The shape's root has jumped to the new slot, while its holder is offset to keep the same
    // world position. That offset shrinks over the following frames until holder and root meet.
    EXPECT_FLOAT_EQ(first->m_holder->GetTransform().Position().x, before.x);
    Step(120);
    EXPECT_NEAR(first->m_holder->GetTransform().Position().x, first->GetEntity().GetTransform().Position().x,
                1e-3f);
}

TEST_F(ShapeTrayTest, ReturnedShapeIsInsertedWhereItWasLetGo) {
    BrevantGirdShape* left = TrayShape(0);
    BrevantGirdShape* right = TrayShape(0);
    // The holder's world x decides the place in the row, so the two fixed shapes stand at -1 and 1
    // whatever their slots are.
    PlaceHolder(left, {-1.0f, 0.0f, 0.0f});
    PlaceHolder(right, {1.0f, 0.0f, 0.0f});

    struct Case {
        std::string name;
        float x;
        int expectedIndex;
    };
    // The index counts the shapes strictly to the left of the drop: none at -3, one at 0, two at
    // 3. At -1 the left shape is level, not to the left, so the index is 0.
    const std::vector<Case> cases = {
        {"between the two", 0.0f, 1},
        {"left of all", -3.0f, 0},
        {"right of all", 3.0f, 2},
        {"level with the left one goes before it", -1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrevantGirdShape* back = TrayShape(1);
        // TrayShape puts its shape in the tray at once, so it is taken out and moved under the
        // board's holder to stand for a shape coming back.
        m_tray->RemoveShape(back);
        back->GetEntity().SetParent(m_board->m_boardShapeHolder.Get(), true);
        const glm::vec3 letGo(c.x, 0.2f, 0.0f);
        PlaceHolder(back, letGo);

        m_tray->AddShape(back);
        const auto shapes = m_tray->GetShapeList();
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_EQ(shapes[static_cast<size_t>(c.expectedIndex)], back);
        EXPECT_EQ(back->GetEntity().Parent(), &m_tray->m_listHolder->GetEntity());
        // The parent changes, but the holder must stay where it was let go, so the player sees no
        // jump. The height of 0.2 makes the check cover y as well as x.
        const glm::vec3 after = back->m_holder->GetTransform().Position();
        EXPECT_FLOAT_EQ(after.x, letGo.x);
        EXPECT_FLOAT_EQ(after.y, letGo.y);

        m_tray->AddShape(back); // already in the tray: nothing changes
        EXPECT_EQ(m_tray->GetShapeList().size(), 3u);
        // Leaves only the two fixed shapes in the list, so each case starts from the same row.
        m_tray->RemoveShape(back);
    }
}

// Only the closest tray shape is considered, and it must be equal and near enough, with the limit
// between 0.3 and 0.6 units. In the last case the equal shape is 0.4 away but another template is
// 0.2 away, so nothing merges and the dropped shape joins the tray.
TEST_F(ShapeTrayTest, ShapeDroppedNearAnEqualTrayShapeMergesIntoIt) {
    struct Case {
        std::string name;
        float equalDistance;
        float otherDistance; // a shape of another template; < 0: none
        bool merges;
    };
    const std::vector<Case> cases = {
        {"0.3 units from an equal shape", 0.3f, -1.0f, true},
        {"0.6 units from an equal shape", 0.6f, -1.0f, false},
        {"a different shape lies closer", 0.4f, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_tray->ClearShapes();
        BrevantGirdShape* target = TrayShape(1, 0);
        PlaceHolder(target, {0.0f, 0.0f, 0.0f});
        // The other shape shares its x with the drop point and lies straight below it, so
        // otherDistance is the exact distance.
        if (c.otherDistance >= 0.0f) PlaceHolder(TrayShape(0, 0), {c.equalDistance, -c.otherDistance, 0.0f});
        // Counted before the dropped shape is created, so a merge leaves this number unchanged and
        // a plain return adds one.
        const size_t trayBefore = m_tray->GetShapeList().size();

        // A board shape let go over the tray.
        BrevantGirdShape* dropped = TrayShape(1, 0);
        m_tray->RemoveShape(dropped);
        dropped->GetEntity().SetParent(m_board->m_boardShapeHolder.Get(), true);
        // Entered in the board's own list by hand, so the test can see that AddShapeToList takes
        // it out in both outcomes.
        m_board->m_shapes.emplace_back(dropped);
        PlaceHolder(dropped, {c.equalDistance, 0.0f, 0.0f});
        // The reference turns false once the shape is destroyed; the raw pointer could not show
        // that and must not be used after a merge.
        const eng::Ref<BrevantGirdShape> droppedRef(dropped);

        m_board->AddShapeToList(dropped);
        Step(); // destruction happens at the end of the frame

        EXPECT_TRUE(m_board->GetBoardShapeList().empty());
        if (c.merges) {
            EXPECT_EQ(target->m_shapeEnemyInfo->m_info.m_lvlID, 1);
            EXPECT_FALSE(droppedRef);
            EXPECT_EQ(m_tray->GetShapeList().size(), trayBefore);
        } else {
            EXPECT_EQ(target->m_shapeEnemyInfo->m_info.m_lvlID, 0);
            // Has to stop the test on failure, because the lines below use the raw pointer.
            ASSERT_TRUE(droppedRef);
            EXPECT_EQ(m_tray->GetShapeList().size(), trayBefore + 1);
            EXPECT_EQ(dropped->GetEntity().Parent(), &m_tray->m_listHolder->GetEntity());
        }
    }
}

TEST_F(ShapeTrayTest, ClosestShapeSkipsItselfAndKeepsTheEarlierOnATie) {
    BrevantGirdShape* a = TrayShape(0);
    EXPECT_EQ(m_tray->GetClosestShape(a), nullptr);
    BrevantGirdShape* b = TrayShape(0);
    BrevantGirdShape* c = TrayShape(0);
    PlaceHolder(a, {0.0f, 0.0f, 0.0f});
    PlaceHolder(b, {-1.0f, 0.0f, 0.0f});
    PlaceHolder(c, {1.0f, 0.0f, 0.0f});
    // Both neighbours are exactly 1 unit away, and b wins because it was added first. The shape
    // itself, at distance 0, would win if it were not skipped.
    EXPECT_EQ(m_tray->GetClosestShape(a), b);
}

TEST_F(ShapeTrayTest, RolledTrayHoldsThreeToFiveShapesWithAtMostOneCastleCard) {
    // Indexed directly by tray size, so 5 is the last valid entry; the two size assertions run
    // before each write.
    int seen[6] = {};
    int castleCardRolls = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        // Seeding with the loop number makes the 200 rolls repeatable, so the frequency checks
        // below give the same answer on every run.
        eng::Random::Seed(static_cast<std::uint64_t>(seed));
        m_tray->Reroll(m_board, false);
        const auto shapes = m_tray->GetShapeList();
        ASSERT_GE(shapes.size(), 3u);
        ASSERT_LE(shapes.size(), 5u);
        ++seen[shapes.size()];
        int castleCards = 0;
        for (BrevantGirdShape* shape : shapes) {
            const auto& info = shape->m_shapeEnemyInfo->m_info;
            EXPECT_EQ(info.m_lvlID, 0);
            if (info.m_type != ShapeInfoType::Enemy) {
                ++castleCards;
                EXPECT_EQ(shape->m_id, 0) << "a health or shield card rides the template-0 shape";
            }
        }
        EXPECT_LE(castleCards, 1);
        castleCardRolls += castleCards;
        Step(); // let the cleared shapes go
    }
    EXPECT_GT(seen[3], 0);
    // Four shapes must turn up more often than three over the 200 seeds; nothing is required of
    // trays with five.
    EXPECT_GT(seen[4], seen[3]);
    // Without at least one castle card, the limit of one per tray and the template-0 rule would
    // pass untested.
    EXPECT_GT(castleCardRolls, 0);
}

TEST_F(ShapeTrayTest, TutorialRollIsOneCornerShapeAndUnknownTemplateGivesNone) {
    // The true argument asks for the tutorial set: a single corner shape with a unit card, with no
    // health or shield card.
    m_tray->Reroll(m_board, true);
    const auto shapes = m_tray->GetShapeList();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->m_id, 2);
    EXPECT_EQ(shapes[0]->m_shapeEnemyInfo->m_info.m_type, ShapeInfoType::Enemy);

    eng::LogCapture log;
    EXPECT_EQ(m_tray->GetShapePrefab(7), nullptr);
    EXPECT_EQ(m_tray->GetShape(m_board, 7), nullptr);
    // The failed request must leave the tray as it was, with just the tutorial shape.
    EXPECT_EQ(m_tray->GetShapeList().size(), 1u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no shape template with id 7"));
}

} // namespace
