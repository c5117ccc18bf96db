// The tray in the battle scene, driven through the real pointer path: a full row of wide shapes
// stays whole and grabbable on every screen shape, two equal tray shapes dropped about half a
// cell apart merge, and a merged card wears its level badge in the tray and on the board.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/BrevantGBoardArt.h"
#include "game/grid/BoardHandlerFixture.h"
#include "game/grid/BrevantGShapeLevelMark.h"

namespace {

using namespace level_test;

class TrayInPlay : public BoardHandlerTest {
protected:
    /// The scene in the Board state with the tray emptied.
    BrevantGLevelManager* EnterBoard() {
        BrevantGLevelManager* lm = LoadScene();
        if (!lm || !Board()) return nullptr;
        Step();
        lm->SetGameState(GameStatus::Board);
        Step();
        Board()->m_shapeHandler->ClearShapes();
        Step();
        return lm;
    }

    static const ShapeInfoData& Soldier(BrevantGLevelManager* lm) {
        return *lm->m_gameplayResources->GetShapeInfoByID(ShapeInfoType::Enemy, kSoldierId);
    }

    /// Screen-point bounds of a shape's drawn cells: min x, min y, max x, max y.
    static glm::vec4 CellBounds(const BrevantGirdShape* shape) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& ref : shape->m_orgGirds) {
            glm::vec3 corners[4];
            ref->GetEntity().GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
            for (const glm::vec3& c : corners) {
                const glm::vec2 p = ScreenOf(c);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        return {lo.x, lo.y, hi.x, hi.y};
    }

    static glm::vec2 AnchorOnScreen(const BrevantGirdShape* shape) {
        return ScreenOf(shape->GetFirstGird()->GetPos());
    }

    /// One cell's width on screen.
    static float CellPixels() {
        BrevantGrid* grid = Board()->m_grid.Get();
        return glm::distance(ScreenOf(grid->GetGird(0)->GetPos()), ScreenOf(grid->GetGird(1)->GetPos()));
    }

    /// The first cell the shape fits on with its anchor over free cells only.
    static BrevantGird* FreeFit(BrevantGirdShape* shape) {
        BrevantGrid* grid = Board()->m_grid.Get();
        for (int i = 0; i < grid->GetMaxObj(); ++i) {
            const auto targets = grid->GetValidShapes(shape, grid->GetGird(i));
            if (targets.empty()) continue;
            bool free = true;
            for (BrevantGird* g : targets) free = free && g->IsEmpty();
            if (free) return grid->GetGird(i);
        }
        return nullptr;
    }

    static BrevantGShapeLevelMark* LevelMark(const BrevantGirdShape* shape) {
        return shape->GetEntity().GetComponentInChildren<BrevantGShapeLevelMark>(true);
    }
};

TEST_F(TrayInPlay, FullRowOfWideShapesStaysWholeAndGrabbableOnEveryScreen) {
    struct Case {
        int w, h;
    };
    // Three cells wide, then three tall: the widest and the tallest templates.
    const std::vector<int> templates = {3, 7, 3, 6, 7};
    for (const Case c : {Case{540, 960}, Case{1080, 1920}, Case{720, 1600}, Case{960, 540}, Case{1200, 1600}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Screen::SetSize(c.w, c.h);
        BrevantGLevelManager* lm = EnterBoard();
        ASSERT_NE(lm, nullptr);
        for (int id : templates) ASSERT_NE(AddTrayShape(id, Soldier(lm)), nullptr);
        Step(90); // slots and sizes settle

        const std::vector<BrevantGirdShape*> tray = Board()->m_shapeHandler->GetShapeList();
        ASSERT_EQ(tray.size(), templates.size());
        float lastRight = -1e9f;
        for (std::size_t i = 0; i < tray.size(); ++i) {
            SCOPED_TRACE("shape " + std::to_string(i));
            const glm::vec4 b = CellBounds(tray[i]);
            EXPECT_GE(b.x, 0.0f);
            EXPECT_LE(b.z, static_cast<float>(c.w));
            EXPECT_GE(b.y, 0.0f);
            EXPECT_LE(b.w, static_cast<float>(c.h));
            EXPECT_GE(b.x, lastRight) << "neighbours do not overlap";
            lastRight = b.z;
        }

        // The outermost shapes can be picked up and placed.
        for (BrevantGirdShape* shape : {tray.front(), tray.back()}) {
            const std::size_t before = Board()->GetBoardShapeList().size();
            BrevantGird* cell = FreeFit(shape);
            ASSERT_NE(cell, nullptr);
            Drag(AnchorOnScreen(shape), ScreenOf(cell->GetPos()));
            Step(30);
            EXPECT_EQ(Board()->GetBoardShapeList().size(), before + 1);
        }
    }
}

TEST_F(TrayInPlay, EqualTrayShapeDroppedAboutHalfACellAwayMergesIntoIt) {
    struct Case {
        std::string name;
        float cells; // how far from the other shape the dragged one is let go, in cells
        bool merges;
    };
    const std::vector<Case> cases = {
        {"on top of it", 0.0f, true},
        {"a third of a cell beside it", 0.35f, true},
        {"half a cell beside it", 0.5f, true},
        {"a cell and a half beside it", 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrevantGLevelManager* lm = EnterBoard();
        ASSERT_NE(lm, nullptr);
        BrevantGirdShape* target = AddTrayShape(1, Soldier(lm));
        BrevantGirdShape* dragged = AddTrayShape(1, Soldier(lm));
        ASSERT_NE(dragged, nullptr);
        Step(60);
        const eng::Ref<BrevantGirdShape> draggedRef(dragged);
        // Let go beside the target, on the side away from the dragged shape's slot.
        const glm::vec2 to = AnchorOnScreen(target) - glm::vec2(c.cells * CellPixels(), 0.0f);
        Drag(AnchorOnScreen(dragged), to);
        Step(2);

        EXPECT_TRUE(Board()->GetBoardShapeList().empty());
        if (c.merges) {
            EXPECT_FALSE(draggedRef) << "the dropped shape went into the other";
            EXPECT_EQ(Board()->m_shapeHandler->GetShapeList().size(), 1u);
            EXPECT_EQ(target->m_shapeEnemyInfo->m_info.m_lvlID, 1);
        } else {
            EXPECT_TRUE(draggedRef);
            EXPECT_EQ(Board()->m_shapeHandler->GetShapeList().size(), 2u);
            EXPECT_EQ(target->m_shapeEnemyInfo->m_info.m_lvlID, 0);
        }
    }
}

TEST_F(TrayInPlay, MergedCardWearsItsLevelBadgeInTheTrayAndOnTheBoard) {
    BrevantGLevelManager* lm = EnterBoard();
    ASSERT_NE(lm, nullptr);
    BrevantGirdShape* target = AddTrayShape(0, Soldier(lm));
    BrevantGirdShape* second = AddTrayShape(0, Soldier(lm));
    BrevantGirdShape* third = AddTrayShape(0, Soldier(lm));
    BrevantGirdShape* fourth = AddTrayShape(0, Soldier(lm));
    ASSERT_NE(fourth, nullptr);
    Step(60);
    BrevantGShapeLevelMark* mark = LevelMark(target);
    ASSERT_NE(mark, nullptr);
    const eng::Image* badge = mark->m_badge.Get();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->Enabled()) << "a level-0 card wears no badge";

    // A badge a player reads at a glance: a good part of a cell, above everything on the card.
    const auto expectReadable = [&](int lvl, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(target->m_shapeEnemyInfo->m_info.m_lvlID, lvl);
        EXPECT_TRUE(badge->Enabled());
        EXPECT_TRUE(badge->GetEntity().ActiveInHierarchy());
        EXPECT_EQ(badge->sprite, eng::SpriteRegistry::Find(BrevantGBoardArt::LevelBadgeSprite(lvl)));
        glm::vec3 corners[4];
        badge->GetEntity().GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
        const glm::vec2 size = ScreenOf(corners[2]) - ScreenOf(corners[0]);
        EXPECT_GE(size.x, 0.5f * CellPixels() * Board()->m_shapeHandler->GetRowScale());
        EXPECT_GE(size.y, 0.3f * CellPixels() * Board()->m_shapeHandler->GetRowScale());
        const BrevantShapeInfo* card = target->m_shapeEnemyInfo.Get();
        EXPECT_GT(badge->GetEntity().SiblingIndex(), card->m_icon->GetEntity().Parent()->SiblingIndex())
            << "drawn over the unit icon";
    };

    Drag(AnchorOnScreen(second), AnchorOnScreen(target));
    Step(30);
    expectReadable(1, "tray, level 1");

    Drag(AnchorOnScreen(third), AnchorOnScreen(fourth));
    Step(30);
    BrevantGirdShape* otherLevel1 = nullptr;
    for (BrevantGirdShape* s : Board()->m_shapeHandler->GetShapeList())
        if (s != target) otherLevel1 = s;
    ASSERT_NE(otherLevel1, nullptr);
    ASSERT_EQ(otherLevel1->m_shapeEnemyInfo->m_info.m_lvlID, 1);
    Drag(AnchorOnScreen(otherLevel1), AnchorOnScreen(target));
    Step(30);
    expectReadable(2, "tray, level 2");

    BrevantGird* cell = FirstFit(target);
    ASSERT_NE(cell, nullptr);
    Drag(AnchorOnScreen(target), ScreenOf(cell->GetPos()));
    Step(60);
    ASSERT_EQ(Board()->GetBoardShapeList().size(), 1u);
    expectReadable(2, "board, level 2");
}

} // namespace
