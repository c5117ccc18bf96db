// Image geometry on an overlay canvas at the reference 540×960 (one canvas unit = one pixel):
// a 100×50 image in the centre covers screen x 220..320, y 455..505.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawTestScene.h"
#include "engine/ui/Image.h"

namespace {

using draw_test::AreaOf;
using draw_test::BoundsOf;
using eng::Image;
using glm::vec2;

void ExpectVec2(vec2 actual, vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class ImageGeometry : public draw_test::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        m_canvas = &MakeCanvas("Canvas");
        m_image = &MakeRect(&m_canvas->GetEntity(), "Image", {0, 0}, {100, 50})->AddComponent<Image>();
    }

    /// Draws the image alone and returns its one batch.
    eng::RenderBatch DrawOne() {
        eng::RenderList list = Build();
        EXPECT_EQ(list.batches.size(), 1u);
        return list.batches.empty() ? eng::RenderBatch{} : list.batches[0];
    }

    eng::Canvas* m_canvas = nullptr;
    Image* m_image = nullptr;
};

TEST_F(ImageGeometry, SimpleQuadCoversTheRectOnScreen) {
    m_image->sprite = MakeSprite("Test/Box", 20, 10);
    const eng::RenderBatch batch = DrawOne();
    ASSERT_EQ(batch.vertices.size(), 4u);
    EXPECT_EQ(batch.texture, m_image->sprite->image);
    ExpectVec2(batch.vertices[0].position, {220, 455});
    ExpectVec2(batch.vertices[1].position, {320, 455});
    ExpectVec2(batch.vertices[2].position, {320, 505});
    ExpectVec2(batch.vertices[3].position, {220, 505});
    ExpectVec2(batch.vertices[0].uv, {0, 1});
    ExpectVec2(batch.vertices[2].uv, {1, 0});
    // Split along the top-left to bottom-right diagonal, which the software renderer copies as
    // one rectangle.
    EXPECT_EQ(batch.indices, (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}));

    // Moved and on a screen twice the reference: the canvas scales, the image follows.
    m_image->GetRectTransform()->SetAnchoredPosition({10, -20});
    const draw_test::Bounds moved = BoundsOf(DrawOne());
    ExpectVec2(moved.min, {230, 435});
    eng::Screen::SetSize(1080, 1920);
    const draw_test::Bounds scaled = BoundsOf(DrawOne());
    ExpectVec2(scaled.min, {460, 870});
    ExpectVec2(scaled.max, {660, 970});
}

TEST_F(ImageGeometry, PreserveAspectFitsTheSpriteByThePivot) {
    struct Case {
        const char* name;
        int spriteW, spriteH;
        vec2 rectSize, pivot;
        vec2 min, max;
    };
    const Case cases[] = {
        {"wide sprite in a square", 200, 100, {100, 100}, {0.5f, 0.5f}, {220, 455}, {320, 505}},
        {"tall sprite in a square", 50, 100, {100, 100}, {0.5f, 0.5f}, {245, 430}, {295, 530}},
        {"tall sprite, pivot left", 50, 100, {100, 100}, {0.0f, 0.5f}, {270, 430}, {320, 530}},
        {"same aspect", 100, 50, {100, 50}, {0.5f, 0.5f}, {220, 455}, {320, 505}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_image->sprite = MakeSprite("Test/Aspect", c.spriteW, c.spriteH);
        m_image->preserveAspect = true;
        auto* rt = m_image->GetRectTransform();
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.rectSize);
        // The rect's pivot sits at the canvas centre, so a left pivot puts the rect right of it.
        const draw_test::Bounds b = BoundsOf(DrawOne());
        ExpectVec2(b.min, c.min);
        ExpectVec2(b.max, c.max);
    }
}

TEST_F(ImageGeometry, SlicedKeepsTheBorderInCanvasUnits) {
    // A 40 px sprite with a 10 px border: at 100 px per unit the border is 10 canvas units.
    m_image->sprite = MakeSprite("Test/Panel", 40, 40, 100.0f, {10, 10, 10, 10});
    m_image->type = Image::Sliced;
    eng::RenderBatch batch = DrawOne();
    ASSERT_EQ(batch.vertices.size(), 9u * 4u);
    std::vector<float> xs, us;
    for (int col = 0; col < 3; ++col) {
        xs.push_back(batch.vertices[static_cast<std::size_t>(col) * 4].position.x);
        us.push_back(batch.vertices[static_cast<std::size_t>(col) * 4].uv.x);
    }
    EXPECT_EQ(xs, (std::vector<float>{220, 230, 310}));
    EXPECT_EQ(us, (std::vector<float>{0.0f, 0.25f, 0.75f}));
    // The first row is the bottom one: from the image's bottom (v = 1) up to its border.
    EXPECT_FLOAT_EQ(batch.vertices[0].position.y, 455.0f);
    EXPECT_FLOAT_EQ(batch.vertices[0].uv.y, 1.0f);
    EXPECT_FLOAT_EQ(batch.vertices[2].position.y, 465.0f);
    EXPECT_FLOAT_EQ(batch.vertices[2].uv.y, 0.75f);
    EXPECT_FLOAT_EQ(AreaOf(batch), 100.0f * 50.0f);

    m_image->fillCenter = false;
    EXPECT_EQ(DrawOne().vertices.size(), 8u * 4u);

    // Half the pixels per unit: borders twice as wide in canvas units.
    m_image->fillCenter = true;
    m_image->sprite = MakeSprite("Test/Panel", 40, 40, 50.0f, {10, 10, 10, 10});
    batch = DrawOne();
    EXPECT_FLOAT_EQ(batch.vertices[4].position.x, 240.0f);

    // A rect smaller than its borders shrinks them in proportion (no overlap, no flipped quads).
    m_image->GetRectTransform()->SetSizeDelta({20, 20});
    batch = DrawOne();
    const draw_test::Bounds b = BoundsOf(batch);
    ExpectVec2(b.min, {260, 470});
    ExpectVec2(b.max, {280, 490});
    EXPECT_FLOAT_EQ(AreaOf(batch), 400.0f);

    // Without a border, sliced draws as simple.
    m_image->sprite = MakeSprite("Test/Plain", 40, 40);
    EXPECT_EQ(DrawOne().vertices.size(), 4u);
}

TEST_F(ImageGeometry, LinearFillCutsTheQuadAndItsUvs) {
    m_image->sprite = MakeSprite("Test/Bar", 20, 10);
    m_image->type = Image::Filled;
    m_image->fillAmount = 0.5f;
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        vec2 min, max, uvMin, uvMax; // uvs of the bottom-left and top-right corners
    };
    const Case cases[] = {
        {"from the left", Image::Horizontal, 0, {220, 455}, {270, 505}, {0, 1}, {0.5f, 0}},
        {"from the right", Image::Horizontal, 1, {270, 455}, {320, 505}, {0.5f, 1}, {1, 0}},
        {"from the bottom", Image::Vertical, 0, {220, 455}, {320, 480}, {0, 1}, {1, 0.5f}},
        {"from the top", Image::Vertical, 1, {220, 480}, {320, 505}, {0, 0.5f}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_image->fillMethod = c.method;
        m_image->fillOrigin = c.origin;
        const eng::RenderBatch batch = DrawOne();
        ASSERT_EQ(batch.vertices.size(), 4u);
        ExpectVec2(batch.vertices[0].position, c.min);
        ExpectVec2(batch.vertices[2].position, c.max);
        ExpectVec2(batch.vertices[0].uv, c.uvMin);
        ExpectVec2(batch.vertices[2].uv, c.uvMax);
    }
    m_image->fillAmount = 0.0f;
    EXPECT_TRUE(Build().batches.empty());
}

TEST_F(ImageGeometry, RadialFillGrowsWithTheAmount) {
    m_image->sprite = MakeSprite("Test/Pie", 20, 10);
    m_image->type = Image::Filled;
    const float full = 100.0f * 50.0f;
    for (Image::FillMethod method : {Image::Radial90, Image::Radial180, Image::Radial360}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool clockwise : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "method " << method << " origin " << origin << " clockwise " << clockwise);
                m_image->fillMethod = method;
                m_image->fillOrigin = origin;
                m_image->fillClockwise = clockwise;
                m_image->fillAmount = 0.0f;
                EXPECT_TRUE(Build().batches.empty());
                std::size_t lastTriangles = 0;
                for (float amount : {0.1f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                    m_image->fillAmount = amount;
                    const eng::RenderBatch batch = DrawOne();
                    const std::size_t triangles = batch.indices.size() / 3;
                    EXPECT_GE(triangles, lastTriangles);
                    lastTriangles = triangles;
                    // Cut in the rect's own proportions: by symmetry a half pie is half the rect
                    // (and a quarter turn about the centre a quarter).
                    if (amount == 0.5f || amount == 1.0f || (method == Image::Radial360 && amount == 0.25f)) {
                        EXPECT_NEAR(AreaOf(batch), full * amount, 1.0f);
                    }
                }
                EXPECT_GT(lastTriangles, 1u);
            }
        }
    }
}

TEST_F(ImageGeometry, RadialDirectionAndUvsFollowTheVertices) {
    m_image->sprite = MakeSprite("Test/Pie", 20, 10);
    m_image->type = Image::Filled;
    m_image->fillMethod = Image::Radial360;
    m_image->fillOrigin = 0; // from the bottom
    m_image->fillAmount = 0.25f;
    // Clockwise from the bottom sweeps the lower-left quarter; counter-clockwise the lower-right.
    m_image->fillClockwise = true;
    draw_test::Bounds b = BoundsOf(DrawOne());
    ExpectVec2(b.min, {220, 455});
    ExpectVec2(b.max, {270, 480});
    m_image->fillClockwise = false;
    const eng::RenderBatch batch = DrawOne();
    b = BoundsOf(batch);
    ExpectVec2(b.min, {270, 455});
    ExpectVec2(b.max, {320, 480});
    for (const auto& v : batch.vertices) {
        // Texture coordinates track the position inside the rect.
        EXPECT_NEAR(v.uv.x, (v.position.x - 220.0f) / 100.0f, 1e-4f);
        EXPECT_NEAR(v.uv.y, 1.0f - (v.position.y - 455.0f) / 50.0f, 1e-4f);
    }
    // Radial 90 from the bottom-left corner: a half fill is the triangle under the diagonal
    // (clockwise, from the left edge towards the bottom) or above it (counter-clockwise).
    m_image->fillMethod = Image::Radial90;
    m_image->fillAmount = 0.5f;
    m_image->fillClockwise = true;
    const eng::RenderBatch upper = DrawOne();
    ASSERT_EQ(upper.indices.size(), 3u);
    for (const auto& v : upper.vertices)
        EXPECT_GE((v.position.y - 455.0f) * 2.0f + 1e-3f, v.position.x - 220.0f);
}

TEST_F(ImageGeometry, ColourTintGroupAlphaAndMaterial) {
    // No sprite: a solid quad in the colour.
    m_image->color = {1.0f, 0.5f, 0.5f, 0.8f};
    m_image->tint = {0.5f, 1.0f, 1.0f, 1.0f};
    m_canvas->GetEntity().AddComponent<eng::CanvasGroup>().alpha = 0.5f;
    eng::RenderBatch batch = DrawOne();
    EXPECT_EQ(batch.texture, nullptr);
    EXPECT_FALSE(batch.grey);
    ASSERT_EQ(batch.vertices.size(), 4u);
    const glm::vec4 c = batch.vertices[0].color;
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.4f);
    m_image->grey = true;
    EXPECT_TRUE(DrawOne().grey);

    // The override sprite wins while set.
    m_image->sprite = MakeSprite("Test/Normal", 4, 4);
    m_image->overrideSprite = MakeSprite("Test/Pressed", 4, 4);
    EXPECT_EQ(DrawOne().texture, m_image->overrideSprite->image);
}

TEST_F(ImageGeometry, NativeSizeAndHitFilter) {
    m_image->sprite = MakeSprite("Test/Icon", 64, 32, 50.0f);
    m_image->SetNativeSize();
    EXPECT_EQ(m_image->GetRectTransform()->Size(), vec2(128, 64));
    // An image filters nothing: whether a point lies in its rect (or its touch radius) is the
    // raycaster's question.
    EXPECT_TRUE(m_image->IsHitAt({270, 480}, nullptr));
    EXPECT_TRUE(m_image->IsHitAt({200, 480}, nullptr));

    eng::LogCapture log;
    m_image->sprite = nullptr;
    m_image->SetNativeSize();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "SetNativeSize"));
    EXPECT_EQ(m_image->GetRectTransform()->Size(), vec2(128, 64));
    EXPECT_TRUE(m_image->SetSprite("Test/Icon"));
    EXPECT_FALSE(m_image->SetSprite("Test/Nowhere"));
    EXPECT_EQ(m_image->sprite, nullptr);
}

} // namespace
