// Drawing labels: runs rasterised at their on-screen pixel size and kept between frames, run
// colours, outline and shadow copies beneath the letters, inline icons, best fit.

#include <cmath>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawTestScene.h"
#include "engine/ui/Text.h"

namespace {

using eng::Text;
using glm::vec2;
using glm::vec4;

// The built-in font, counting what it is asked to rasterise.
class CountingFont : public eng::FontProvider {
public:
    CountingFont(eng::FontProvider& inner, int* rasterized) : m_inner(inner), m_rasterized(rasterized) {}
    eng::FontMetrics Metrics(int size, bool bold) override { return m_inner.Metrics(size, bold); }
    float Measure(std::string_view text, int size, bool bold) override {
        return m_inner.Measure(text, size, bold);
    }
    std::shared_ptr<eng::PixelImage> Rasterize(std::string_view text, int size, bool bold) override {
        ++*m_rasterized;
        return m_inner.Rasterize(text, size, bold);
    }

private:
    eng::FontProvider& m_inner;
    int* m_rasterized;
};

class TextDrawing : public draw_test::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        eng::FontProvider& builtIn = eng::FontProvider::Current();
        eng::FontProvider::Install(std::make_unique<CountingFont>(builtIn, &m_rasterized));
        m_canvas = &MakeCanvas("Canvas");
        m_text = &MakeRect(&m_canvas->GetEntity(), "Label", {0, 0}, {300, 100})->AddComponent<Text>();
        m_text->text = "Hello world";
    }

    int m_rasterized = 0;
    eng::Canvas* m_canvas = nullptr;
    Text* m_text = nullptr;
};

TEST_F(TextDrawing, StaticLabelIsRasterisedOnlyOnce) {
    Build();
    const int first = m_rasterized;
    EXPECT_EQ(first, 1); // one run, one image
    for (int frame = 0; frame < 5; ++frame) Build();
    EXPECT_EQ(m_rasterized, first);

    // Colour and alpha are vertex colours: no new images.
    m_text->color = {1.0f, 0.0f, 0.0f, 0.5f};
    Build();
    EXPECT_EQ(m_rasterized, first);

    // New text is rasterised once; going back to earlier text finds it in the cache.
    m_text->text = "Bye";
    Build();
    Build();
    EXPECT_EQ(m_rasterized, first + 1);
    m_text->text = "Hello world";
    Build();
    EXPECT_EQ(m_rasterized, first + 1);
    EXPECT_GE(Text::CachedImageCount(), 2u);

    // A label with the same text elsewhere shares the image.
    auto& twin = MakeRect(&m_canvas->GetEntity(), "Twin", {0, -200}, {300, 100})->AddComponent<Text>();
    twin.text = "Hello world";
    const eng::RenderList list = Build();
    EXPECT_EQ(m_rasterized, first + 1);
    ASSERT_EQ(list.batches.size(), 1u); // one texture: both quads in one batch
    EXPECT_EQ(list.batches[0].vertices.size(), 8u);
}

TEST_F(TextDrawing, RasterisedAtTheScreenPixelSize) {
    m_text->fontSize = 28;
    m_text->text = "Hi";
    eng::RenderList list = Build();
    ASSERT_EQ(list.batches.size(), 1u);
    ASSERT_NE(list.batches[0].texture, nullptr);
    EXPECT_EQ(list.batches[0].texture->Height(), 28);
    EXPECT_EQ(list.batches[0].texture->Width(), 31); // ceil(2 × 0.55 × 28)

    // Twice the pixels: twice the raster, drawn one image pixel per screen pixel on whole pixels.
    eng::Screen::SetSize(1080, 1920);
    list = Build();
    ASSERT_EQ(list.batches.size(), 1u);
    const auto& image = *list.batches[0].texture;
    EXPECT_EQ(image.Height(), 56);
    const auto& v = list.batches[0].vertices;
    EXPECT_NEAR(v[2].position.x - v[0].position.x, static_cast<float>(image.Width()), 1e-3f);
    EXPECT_NEAR(v[2].position.y - v[0].position.y, 56.0f, 1e-3f);
    EXPECT_FLOAT_EQ(v[3].position.x, std::round(v[3].position.x));
    EXPECT_FLOAT_EQ(v[3].position.y, std::round(v[3].position.y));
    // Upper-left alignment: the image starts at the rect's left edge and half the leading
    // (0.075 × 56 px) below its top, rounded to the pixel.
    EXPECT_FLOAT_EQ(v[3].position.x, 540.0f - 300.0f);
    EXPECT_FLOAT_EQ(v[3].position.y, std::round(960.0f + 100.0f - 4.2f));
}

TEST_F(TextDrawing, RunColoursMultiplyAlphaAndTint) {
    m_text->text = "<color=red>a</color>b";
    m_text->color = {0.5f, 1.0f, 1.0f, 0.5f};
    m_canvas->GetEntity().AddComponent<eng::CanvasGroup>().alpha = 0.5f;
    const eng::RenderList list = Build();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].vertices[0].color, vec4(1.0f, 0.0f, 0.0f, 0.25f)); // the tag's rgb
    EXPECT_EQ(list.batches[1].vertices[0].color, vec4(0.5f, 1.0f, 1.0f, 0.25f)); // the label's colour
}

TEST_F(TextDrawing, OutlineAndShadowDrawBeneathTheLetters) {
    m_text->text = "A";
    m_text->outlineWidth = 2.0f;
    m_text->outlineColor = {0.0f, 0.0f, 0.1f, 1.0f};
    m_text->shadowOffset = {3.0f, -3.0f};
    m_text->shadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    m_text->color = {1.0f, 1.0f, 1.0f, 0.8f};
    const eng::RenderList list = Build();
    ASSERT_EQ(list.batches.size(), 1u); // one image throughout
    const auto& v = list.batches[0].vertices;
    ASSERT_EQ(v.size(), 10u * 4u); // shadow, eight outline copies, the letters
    const vec2 main = v[9 * 4].position;
    EXPECT_EQ(v[9 * 4].color, vec4(1.0f, 1.0f, 1.0f, 0.8f));
    EXPECT_EQ(v[0].color, vec4(0.0f, 0.0f, 0.0f, 0.4f));
    EXPECT_EQ(v[0].position - main, vec2(3.0f, -3.0f));
    for (int copy = 1; copy <= 8; ++copy) {
        SCOPED_TRACE(copy);
        EXPECT_EQ(v[static_cast<std::size_t>(copy) * 4].color, vec4(0.0f, 0.0f, 0.1f, 0.8f));
        EXPECT_NEAR(glm::length(v[static_cast<std::size_t>(copy) * 4].position - main), 2.0f,
                    0.9f); // diagonals land on whole pixels
    }
    EXPECT_EQ(v[1 * 4].position - main, vec2(2.0f, 0.0f));
    EXPECT_EQ(v[3 * 4].position - main, vec2(0.0f, 2.0f));

    // Two runs: every outline lies beneath every letter, each run's copies in one batch.
    m_text->shadowOffset = {0.0f, 0.0f};
    m_text->text = "<color=red>A</color>B";
    const eng::RenderList two = Build();
    ASSERT_EQ(two.batches.size(), 4u);
    const vec4 outline(0.0f, 0.0f, 0.1f, 0.8f);
    const vec4 expected[4] = {outline, outline, {1.0f, 0.0f, 0.0f, 0.8f}, {1.0f, 1.0f, 1.0f, 0.8f}};
    for (std::size_t b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(two.batches[b].vertices.size(), b < 2 ? 32u : 4u);
        EXPECT_EQ(two.batches[b].vertices[0].color, expected[b]);
    }

    m_text->outlineWidth = 0.0f;
    EXPECT_EQ(Build().batches[0].vertices.size(), 4u);
}

TEST_F(TextDrawing, InlineIconsUseTheRegisteredSpritesAtLineHeight) {
    const eng::Sprite* coin = MakeSprite("InlineIcon/0", 10, 10);
    m_text->fontSize = 20;
    m_text->text = "5<sprite=0> 3<sprite=7>";
    eng::LogCapture log;
    eng::RenderList list;
    for (int frame = 0; frame < 3; ++frame) list = Build();
    // "5" and " 3" are runs of one text style: one image each; the coin after them.
    const eng::RenderBatch* icon = nullptr;
    for (const auto& b : list.batches)
        if (b.texture == coin->image) icon = &b;
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->vertices.size(), 4u);
    const draw_test::Bounds bounds = draw_test::BoundsOf(*icon);
    EXPECT_NEAR(bounds.max.x - bounds.min.x, 23.0f, 1e-3f); // 1.15 × 20
    EXPECT_NEAR(bounds.max.y - bounds.min.y, 23.0f, 1e-3f);
    EXPECT_EQ(icon->vertices[0].color, vec4(1.0f));
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("InlineIcon/7") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(TextDrawing, AlignmentNamesPlaceTheLayout) {
    // "Hi" at 28 is 30.8 wide and 32.2 tall in the 300 × 100 rect.
    struct Case {
        Text::Alignment alignment;
        float x, top;
    };
    const Case cases[] = {{Text::UpperLeft, 0.0f, 100.0f},
                          {Text::MiddleCenter, (300.0f - 30.8f) / 2, 50.0f + 16.1f},
                          {Text::LowerRight, 300.0f - 30.8f, 32.2f}};
    m_text->text = "Hi";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        m_text->alignment = c.alignment;
        const eng::TextLayout& layout = m_text->Layout();
        ASSERT_EQ(layout.Runs().size(), 1u);
        EXPECT_NEAR(layout.Runs()[0].x, c.x, 1e-3f);
        EXPECT_NEAR(layout.Lines()[0].top, c.top, 1e-3f);
    }
}

TEST_F(TextDrawing, BestFitShrinksUntilTheTextFits) {
    m_text->text = "aaaa bbbb cccc dddd";
    m_text->fontSize = 40;
    m_text->GetRectTransform()->SetSizeDelta({100, 50});
    EXPECT_GT(m_text->PreferredHeight(), 50.0f);
    m_text->bestFit = true;
    EXPECT_LT(m_text->ResolvedFontSize(), 40);
    EXPECT_GE(m_text->ResolvedFontSize(), m_text->bestFitMinSize);
    EXPECT_LE(m_text->Layout().Height(), 50.0f + 0.01f);
}

TEST_F(TextDrawing, PreferredSizeAndBadInput) {
    m_text->text = "abcd efgh";
    m_text->fontSize = 20;
    EXPECT_FLOAT_EQ(m_text->PreferredWidth(), 9 * 11.0f);
    m_text->GetRectTransform()->SetSizeDelta({50, 100});
    EXPECT_FLOAT_EQ(m_text->PreferredHeight(), 2 * 23.0f);

    m_text->text = "";
    EXPECT_TRUE(Build().batches.empty());

    eng::LogCapture log;
    m_text->text = "x";
    m_text->fontSize = 0;
    Build();
    Build();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "font size 0"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
