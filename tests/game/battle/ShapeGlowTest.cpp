// The merge glow of a card: its pulse, its fade-out, the look a shape template builds for the
// card, and the glow of equal shapes while one is dragged over them.

#include "game/battle/BrevantGShapeGlow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/art/BrevantGBoardArt.h"
#include "game/battle/BrevantShapeMeter.h"
#include "game/grid/BoardSceneFixture.h"
#include "helpers/BrevantHScaleOnEnable.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantGShapeGlow;

constexpr float kFrame = 1.0f / 60.0f;

class ShapeGlowTest : public testing_support::EngineTest {
protected:
    // A glow whose image sits on its own entity (found there, not assigned), with one other
    // cell glow and one halo.
    BrevantGShapeGlow& MakeGlow() {
        // The image is added before the glow so that the glow can find it on its own entity;
        // m_glow is deliberately left unassigned. The three colour channels differ from each other
        // and the alpha starts at 0, so a change to the wrong channel would show up.
        eng::Entity* e = eng::Entity::Create("Glow");
        auto& image = e->AddComponent<eng::Image>();
        image.color = glm::vec4(0.2f, 0.4f, 0.6f, 0.0f);
        image.sprite = &m_sprite;
        auto& glow = e->AddComponent<BrevantGShapeGlow>();
        m_cell = &eng::Entity::Create("Cell", e)->AddComponent<eng::Image>();
        m_halo = &eng::Entity::Create("Halo", e)->AddComponent<eng::Image>();
        // Both lists are filled after the glow component exists, so the glow has to read them when
        // it updates. A copy taken at creation would miss these entries.
        glow.m_cellGlows.emplace_back(m_cell);
        glow.m_halos.emplace_back(m_halo);
        return glow;
    }

    // The sine plus one spans 0 to 2, which 0.2 scales to 0 to 0.4 above the floor of 0.6. One
    // period lasts a second: clock 0 gives 0.8, 0.25 gives 1.0 and 0.75 gives 0.6.
    static float Expected(double clock) {
        return 0.6f + 0.2f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * clock) + 1.0);
    }

    // Compared by address alone, so it needs no picture. It has to outlive the glow, which is why
    // it belongs to the fixture.
    eng::Sprite m_sprite;
    // This pointer and m_halo are not owning and follow the latest MakeGlow() call; they are of no
    // use once that glow's entity is destroyed.
    eng::Image* m_cell = nullptr;
    eng::Image* m_halo = nullptr;
};

TEST_F(ShapeGlowTest, PulsesBetweenPointSixAndOneOnceASecond) {
    BrevantGShapeGlow& glow = MakeGlow();
    eng::Image* image = glow.GlowImage();
    ASSERT_NE(image, nullptr) << "the image on the glow's own entity";
    glow.SetGlow();
    EXPECT_TRUE(glow.IsGlowing());
    // Both start outside the possible range, so the first frame replaces them. Sixty frames cover
    // one full period, and a sample misses a peak by at most half a frame, about 0.0003 in alpha,
    // well inside the tolerance below.
    float low = 2.0f, high = -1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const double clock = eng::Time::TimeSinceStart();
        ASSERT_NEAR(glow.Alpha(), Expected(clock), 1e-5f) << "frame " << frame;
        low = std::min(low, glow.Alpha());
        high = std::max(high, glow.Alpha());
    }
    EXPECT_NEAR(low, 0.6f, 1e-3f);
    EXPECT_NEAR(high, 1.0f, 1e-3f);
    // GetTime() runs at twice the clock, so its value times pi is the phase used in Expected().
    EXPECT_FLOAT_EQ(BrevantGShapeGlow::GetTime(), 2.0f * static_cast<float>(eng::Time::TimeSinceStart()));
    // Only the alpha moves; the other cells and the halo follow it.
    EXPECT_EQ(glm::vec3(image->color), glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_FLOAT_EQ(m_cell->color.a, image->color.a);
    EXPECT_FLOAT_EQ(m_halo->color.a, image->color.a);
    EXPECT_EQ(m_cell->sprite, &m_sprite) << "other cells show the glow's sprite";
    EXPECT_EQ(m_halo->sprite, nullptr) << "the halo keeps its own";
}

TEST_F(ShapeGlowTest, StopsByFadingInRealTimeOrAtOnce) {
    // Each round builds its own glow, because the first round ends with a faded one and the second
    // needs a pulse that is still running.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "fade");
        BrevantGShapeGlow& glow = MakeGlow();
        glow.SetGlow();
        Step(15);
        ASSERT_GE(glow.Alpha(), 0.6f);
        const float start = glow.Alpha();
        // IsGlowing() turns false immediately in both modes; the argument decides whether the
        // alpha is cut to 0 or left to run down.
        glow.ResetGlow(reset);
        EXPECT_FALSE(glow.IsGlowing());
        if (reset) {
            EXPECT_FLOAT_EQ(glow.Alpha(), 0.0f);
            EXPECT_FALSE(glow.GetEntity().ActiveSelf()) << "hidden at once";
        } else {
            // The entity has to stay active here, since the fade is carried by its own frame
            // updates.
            EXPECT_TRUE(glow.GetEntity().ActiveSelf());
            Step(30);
            // The pulse never drops below 0.6, so after half a second at least 0.1 is left and the
            // entity must still be active.
            EXPECT_NEAR(glow.Alpha(), start - 30 * kFrame, 1e-4f) << "one alpha per second of real time";
            EXPECT_TRUE(glow.GetEntity().ActiveSelf());
            int frames = 30;
            // The limit of 600 frames turns a fade that never ends into a failed check rather than
            // a hang.
            while (glow.GetEntity().ActiveSelf() && frames < 600) {
                Step();
                ++frames;
            }
            // The fade length depends on where the pulse was stopped: a start of 0.8 takes 48
            // frames, a start of 1.0 takes 60.
            EXPECT_NEAR(frames, start / kFrame, 1.5f) << "hidden once it reaches 0";
            EXPECT_FLOAT_EQ(glow.Alpha(), 0.0f);
            EXPECT_FLOAT_EQ(m_halo->color.a, 0.0f);
        }
        // Glowing again shows it again.
        glow.SetGlow();
        EXPECT_TRUE(glow.GetEntity().ActiveSelf());
        Step();
        // The pulse resumes within its range on the next frame; there is no fade-in from 0.
        EXPECT_GE(glow.Alpha(), 0.6f);
        eng::Destroy(&glow.GetEntity());
        Step();
    }
}

TEST_F(ShapeGlowTest, WithoutAnImageItNeitherCrashesNorShows) {
    eng::Entity* e = eng::Entity::Create("Bare");
    auto& glow = e->AddComponent<BrevantGShapeGlow>();
    glow.SetGlow();
    Step(3);
    // With no image to read from, Alpha() answers 0 even while glowing. The soft stop therefore
    // has nothing to fade and hides the entity within one frame.
    EXPECT_FLOAT_EQ(glow.Alpha(), 0.0f);
    glow.ResetGlow(false);
    Step();
    EXPECT_FALSE(e->ActiveSelf());
}

// ---- On the board -------------------------------------------------------------------------

using namespace board_test;

class ShapeGlowBoard : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        BuildBoard(10); // 4 × 3, cells 10 and 11 locked
        Step();
    }
    // Neither the card info nor the glow is checked for null, so this is for shapes built from a
    // template that has both.
    static BrevantGShapeGlow* GlowOf(const BrevantGirdShape* s) { return s->m_shapeEnemyInfo->m_glow.Get(); }
    static bool Shown(const BrevantGirdShape* s) { return GlowOf(s)->GetEntity().ActiveSelf(); }
    // Converts a cell's world position to the screen position that the pointer events expect.
    glm::vec2 CellPoint(int index) const { return Screen(m_grid->GetGird(index)->GetPos()); }
};

TEST_F(ShapeGlowBoard, TemplateCarriesIconMeterAndAHiddenGlow) {
    ShapeInfoData card = Card(ShapeInfoType::Shield);
    card.m_icons = {"Shapes/Health1"};                   // any board sprite stands in for the icon
    BrevantGirdShape* shape = MakeTrayShape(4, 1, card); // an L of three cells
    const eng::Sprite* icon = eng::SpriteRegistry::Find("Shapes/Health1");
    ASSERT_NE(icon, nullptr);
    const BrevantShapeInfo& info = *shape->m_shapeEnemyInfo;
    const BrevantGShapeGlow* glow = info.m_glow.Get();
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->GetEntity().ActiveSelf()) << "hidden until the card can merge";
    // Three cells give two entries, because the remaining cell is covered by the glow's own image.
    EXPECT_EQ(glow->m_cellGlows.size(), 2u) << "one glow per cell";
    // Level ids count from 0, so id 1, also passed to MakeTrayShape() above, is the second look.
    const eng::Sprite* level2 =
        eng::SpriteRegistry::Find(BrevantGBoardArt::ShapeSprite(ShapeInfoType::Shield, 1));
    EXPECT_EQ(info.m_shape->sprite, level2);
    EXPECT_EQ(glow->m_glow->sprite, level2) << "the glow is the shape's sprite at its level";
    ASSERT_TRUE(info.m_icon);
    EXPECT_EQ(info.m_icon->ActiveSprite(), icon);
    // The enter animation sits on the icon's parent and starts when that parent is enabled, so the
    // icon must not hang directly under the card.
    EXPECT_NE(info.m_icon->GetEntity().Parent()->GetComponent<BrevantHScaleOnEnable>(), nullptr);
    const BrevantShapeMeter& meter = *info.m_meterHelper;
    ASSERT_TRUE(meter.m_shapeMeter);
    ASSERT_TRUE(meter.m_canvasGroup);
    // fillAmount has a visible effect only on a filled image, and the countdown is shown through
    // it.
    EXPECT_EQ(meter.m_shapeMeter->type, eng::Image::Filled);
    EXPECT_EQ(meter.m_shapeMeter->sprite, level2);
    EXPECT_FLOAT_EQ(meter.m_canvasGroup->alpha, 0.0f) << "no meter while the board is shown";
    // The card's look sits on the anchor cell and never takes a touch.
    const glm::vec3 anchor = shape->GetFirstGird()->GetPos();
    EXPECT_NEAR(glm::distance(info.m_icon->GetTransform().Position(), anchor), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(meter.m_shapeMeter->GetTransform().Position(), anchor), 0.0f, 1e-3f);
    EXPECT_FALSE(info.m_icon->raycastTarget);
    EXPECT_FALSE(meter.m_shapeMeter->raycastTarget);
    EXPECT_FALSE(glow->m_glow->raycastTarget);
}

TEST_F(ShapeGlowBoard, EqualShapesGlowDuringTheDragAndStopAfterTheMerge) {
    BrevantGirdShape* target = MakeBoardShape(0, 0, 4);
    BrevantGirdShape* other = MakeBoardShape(0, 0, 6);
    // Same shape and level as the others but another kind, so the kind alone must keep it dark.
    BrevantGirdShape* unequal = MakeBoardShape(0, 0, 8, Card(ShapeInfoType::Health));
    BrevantGirdShape* dragged = MakeTrayShape(0, 0);
    Step();
    for (const BrevantGirdShape* s : {target, other, unequal, dragged}) EXPECT_FALSE(Shown(s));

    // Hold the shape over the board: the equal ones light up, the rest stay dark.
    const glm::vec2 from = Screen(dragged->GetFirstGird()->GetPos());
    // Press, short move and long move are queued with a frame between them, so the drag is handled
    // as a sequence and not as one jump.
    eng::Input::QueuePointerDown(from);
    Step();
    eng::Input::QueuePointerMove(from + glm::vec2(12, 0));
    Step();
    eng::Input::QueuePointerMove(CellPoint(4) + glm::vec2(12, 0));
    Step(10);
    ASSERT_TRUE(dragged->IsDragging());
    EXPECT_TRUE(GlowOf(target)->IsGlowing() && Shown(target));
    EXPECT_TRUE(GlowOf(other)->IsGlowing() && Shown(other));
    EXPECT_GE(GlowOf(target)->Alpha(), 0.6f);
    EXPECT_FALSE(Shown(unequal));
    EXPECT_FALSE(Shown(dragged));

    eng::Input::QueuePointerUp(CellPoint(4) + glm::vec2(12, 0));
    Step();
    // Dropping on cell 4 merges the dragged shape into the target, raising its level id from 0 to
    // 1.
    ASSERT_EQ(target->m_shapeEnemyInfo->m_info.m_lvlID, 1);
    EXPECT_FALSE(GlowOf(target)->IsGlowing()) << "the merge stops the glow";
    EXPECT_TRUE(Shown(target)) << "it fades rather than vanishing";
    EXPECT_EQ(GlowOf(target)->m_glow->sprite, target->m_shapeEnemyInfo->m_shape->sprite)
        << "the fading glow already shows the new level";
    // The other equal shape's pulse runs out on its own within its second.
    Step(60);
    EXPECT_FALSE(GlowOf(other)->IsGlowing());
    // -1 marks that no timed glow is running.
    EXPECT_FLOAT_EQ(other->m_glowTime, -1.0f);
    // A fade takes at most 60 frames from full alpha, so 70 leave a small margin for both shapes.
    Step(70);
    EXPECT_FALSE(Shown(target));
    EXPECT_FALSE(Shown(other));
}

TEST_F(ShapeGlowBoard, MergeRefreshesEveryCellAndTheGlowOrKeepsASpriteWithoutVariant) {
    const std::string soldier2 = BrevantGBoardArt::ShapeSprite(ShapeInfoType::Enemy, 1);
    {
        // A sprite of its own with no level variant.
        auto image = std::make_shared<eng::PixelImage>(4, 4, eng::Rgba8::Hex(0xffffff));
        eng::Sprite plain = eng::Sprite::WholeImage(image);
        // The name ends in 1 like a first-level sprite, but no matching second-level name is
        // registered, so the variant lookup finds nothing.
        plain.name = "Shapes/Plain1";
        eng::SpriteRegistry::Register(plain.name, plain);
    }
    struct Case {
        const char* sprite; // the card's sprite before the merge; empty: the template's
        std::string expected;
    };
    const Case cases[] = {{"", soldier2}, {"Shapes/Plain1", "Shapes/Plain1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        BrevantGirdShape* keeper = MakeTrayShape(1, 0); // two across
        BrevantGirdShape* other = MakeTrayShape(1, 0);
        BrevantShapeInfo& info = *keeper->m_shapeEnemyInfo;
        if (*c.sprite) {
            // The sprite is replaced before the merge because the merge derives the new look from
            // the one currently shown.
            info.m_shape->SetSprite(c.sprite);
            info.UpdateGraphic();
        }
        // Without a running glow, the check after the merge that it has stopped would pass for
        // nothing.
        keeper->Glow(1.0f);
        ASSERT_TRUE(keeper->Merge(other));
        EXPECT_EQ(info.m_info.m_lvlID, 1);
        const eng::Sprite* expected = eng::SpriteRegistry::Find(c.expected);
        EXPECT_EQ(info.m_shape->sprite, expected);
        for (const auto& cell : keeper->m_orgGirds)
            EXPECT_EQ(cell->GetEntity().GetComponent<eng::Image>()->sprite, expected);
        EXPECT_EQ(info.m_glow->m_glow->sprite, expected);
        EXPECT_FALSE(info.m_glow->IsGlowing());
        // The glow's own image has the new sprite straight after the merge, while the other cells
        // take it over on the next frame.
        Step();
        for (const auto& cellGlow : info.m_glow->m_cellGlows) EXPECT_EQ(cellGlow->sprite, expected);
        eng::Destroy(&keeper->GetEntity());
        // The merged shape is still a live object at this point, so the test has to remove it as
        // well as the keeper.
        eng::Destroy(&other->GetEntity());
        // Drops the entries for the two destroyed shapes so the next round does not reach them.
        m_trayShapes.clear();
        Step();
    }
}

} // namespace
