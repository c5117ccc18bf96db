// Line breaking and placement over the built-in box font, whose measures are exact: at size 10
// every character advances 5.5, the ascent is 8, the descent 2 and a line is 11.5 tall.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/FontProvider.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace {

using eng::RichText;
using eng::TextLayout;
using eng::TextLayoutSettings;

constexpr float kAdvance = 5.5f;
constexpr float kLine = 11.5f;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { eng::FontProvider::Install(nullptr); }

    static TextLayoutSettings Box(float width, float height = 100.0f) {
        TextLayoutSettings s;
        s.fontSize = 10.0f;
        s.width = width;
        s.height = height;
        return s;
    }

    static std::vector<std::string> RunTexts(const TextLayout& layout) {
        std::vector<std::string> out;
        for (const auto& run : layout.Runs()) out.push_back(run.text);
        return out;
    }

    TextLayout Lay(const std::string& text, const TextLayoutSettings& settings) {
        TextLayout layout;
        layout.Build(RichText::Parse(text), settings);
        return layout;
    }
};

TEST_F(TextLayoutTest, WordsWrapAtTheBoxWidth) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"two words fit exactly enough", "aaa bbb ccc", 38.5f, {"aaa bbb", "ccc"}},
        {"one pixel short", "aaa bbb ccc", 38.0f, {"aaa", "bbb", "ccc"}},
        {"spaces at the wrap are dropped", "aaa     bbb", 20.0f, {"aaa", "bbb"}},
        {"a word wider than the box is cut", "abcdefghij", 20.0f, {"abc", "def", "ghi", "j"}},
        {"a box narrower than a letter still takes one per line", "abc", 1.0f, {"a", "b", "c"}},
        {"styles inside a word wrap with it", "aa <b>b</b>b", 20.0f, {"aa", "b", "b"}},
        {"no width at all", "ab cd", 0.0f, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayout layout = Lay(c.text, Box(c.width));
        EXPECT_EQ(RunTexts(layout), c.runs);
        for (const auto& line : layout.Lines()) {
            if (c.width >= kAdvance) {
                EXPECT_LE(line.width, c.width + 1e-3f);
            }
        }
    }
    // The styled pieces of "bb" share a line and sit side by side.
    const TextLayout mixed = Lay("aa <b>b</b>b", Box(20.0f));
    ASSERT_EQ(mixed.Runs().size(), 3u);
    EXPECT_FLOAT_EQ(mixed.Runs()[1].baseline, mixed.Runs()[2].baseline);
    EXPECT_FLOAT_EQ(mixed.Runs()[2].x, kAdvance);
    EXPECT_TRUE(mixed.Runs()[1].bold);
}

TEST_F(TextLayoutTest, OverflowKeepsOneLineAndRunsPastTheBox) {
    TextLayoutSettings s = Box(20.0f);
    s.wrap = false;
    const TextLayout layout = Lay("aaa bbb ccc", s);
    ASSERT_EQ(layout.Lines().size(), 1u);
    EXPECT_EQ(RunTexts(layout), std::vector<std::string>{"aaa bbb ccc"});
    EXPECT_FLOAT_EQ(layout.Width(), 11 * kAdvance);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    // "ab" is 11 wide, one line 11.5 tall, in a 100 × 50 box; the baseline sits half the
    // leading (0.75) plus the ascent (8) below the line's top.
    struct Case {
        glm::vec2 alignment;
        float x, top;
    };
    const Case cases[] = {
        {{0.0f, 1.0f}, 0.0f, 50.0f},  {{0.5f, 1.0f}, 44.5f, 50.0f},  {{1.0f, 1.0f}, 89.0f, 50.0f},
        {{0.0f, 0.5f}, 0.0f, 30.75f}, {{0.5f, 0.5f}, 44.5f, 30.75f}, {{1.0f, 0.5f}, 89.0f, 30.75f},
        {{0.0f, 0.0f}, 0.0f, kLine},  {{0.5f, 0.0f}, 44.5f, kLine},  {{1.0f, 0.0f}, 89.0f, kLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignment.x << "," << c.alignment.y);
        TextLayoutSettings s = Box(100.0f, 50.0f);
        s.alignment = c.alignment;
        const TextLayout layout = Lay("ab", s);
        ASSERT_EQ(layout.Runs().size(), 1u);
        EXPECT_FLOAT_EQ(layout.Runs()[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.Lines()[0].top, c.top);
        EXPECT_FLOAT_EQ(layout.Runs()[0].baseline, c.top - 0.75f - 8.0f);
    }
    // Each line is aligned on its own; trailing spaces do not push it off centre.
    TextLayoutSettings centred = Box(100.0f);
    centred.alignment = {0.5f, 1.0f};
    const TextLayout two = Lay("abcd  \nab", centred);
    ASSERT_EQ(two.Runs().size(), 2u);
    EXPECT_FLOAT_EQ(two.Runs()[0].x, (100.0f - 4 * kAdvance) / 2);
    EXPECT_FLOAT_EQ(two.Runs()[1].x, (100.0f - 2 * kAdvance) / 2);
}

TEST_F(TextLayoutTest, LineBreaksAndLineSpacing) {
    const TextLayout layout = Lay("a\n\nb", Box(100.0f));
    ASSERT_EQ(layout.Lines().size(), 3u);
    EXPECT_FLOAT_EQ(layout.Height(), 3 * kLine);
    ASSERT_EQ(layout.Runs().size(), 2u);
    EXPECT_FLOAT_EQ(layout.Runs()[0].baseline - layout.Runs()[1].baseline, 2 * kLine);

    TextLayoutSettings spaced = Box(100.0f);
    spaced.lineSpacing = 2.0f;
    const TextLayout wide = Lay("a\n\nb", spaced);
    EXPECT_FLOAT_EQ(wide.Runs()[0].baseline - wide.Runs()[1].baseline, 4 * kLine);
    EXPECT_FLOAT_EQ(wide.Height(), 2 * 2 * kLine + kLine); // no spacing after the last line

    // A trailing break starts an (empty) line of its own; an empty line takes its break's size.
    EXPECT_EQ(Lay("a\n", Box(100.0f)).Lines().size(), 2u);
    EXPECT_FLOAT_EQ(Lay("<size=20>\n</size>", Box(100.0f)).Lines()[0].height, 23.0f);
    EXPECT_TRUE(Lay("", Box(100.0f)).Lines().empty());
}

TEST_F(TextLayoutTest, InlineIconsAreSquaresAsTallAsTheirLine) {
    const TextLayout layout = Lay("a<sprite=4>b", Box(100.0f));
    ASSERT_EQ(layout.Icons().size(), 1u);
    const auto& icon = layout.Icons()[0];
    EXPECT_EQ(icon.icon, 4);
    EXPECT_FLOAT_EQ(icon.size, kLine);
    EXPECT_FLOAT_EQ(icon.x, kAdvance);
    ASSERT_EQ(layout.Runs().size(), 2u);
    EXPECT_FLOAT_EQ(layout.Runs()[1].x, kAdvance + kLine);
    // Centred on the middle of the letters: baseline + (ascent - descent) / 2.
    const float baseline = layout.Runs()[0].baseline;
    EXPECT_FLOAT_EQ(icon.y + icon.size / 2, baseline + 3.0f);

    const TextLayout big = Lay("<size=200%><sprite=0></size>", Box(100.0f));
    ASSERT_EQ(big.Icons().size(), 1u);
    EXPECT_FLOAT_EQ(big.Icons()[0].size, 2 * kLine);

    // An icon glued to a number wraps with it.
    const TextLayout wrapped = Lay("aaa 12<sprite=0>", Box(30.0f));
    ASSERT_EQ(wrapped.Lines().size(), 2u);
    EXPECT_FLOAT_EQ(wrapped.Icons()[0].x, 2 * kAdvance);
}

TEST_F(TextLayoutTest, EachRunHasItsOwnSizeAndTheLineTakesTheTallest) {
    const TextLayout layout = Lay("a<size=200%>b</size><size=5>c</size>", Box(100.0f));
    ASSERT_EQ(layout.Runs().size(), 3u);
    EXPECT_EQ(layout.Runs()[0].pixelSize, 10);
    EXPECT_EQ(layout.Runs()[1].pixelSize, 20);
    EXPECT_EQ(layout.Runs()[2].pixelSize, 5);
    EXPECT_FLOAT_EQ(layout.Runs()[1].x, kAdvance);
    EXPECT_FLOAT_EQ(layout.Runs()[2].x, kAdvance + 2 * kAdvance);
    EXPECT_FLOAT_EQ(layout.Runs()[0].baseline, layout.Runs()[1].baseline);
    EXPECT_FLOAT_EQ(layout.Lines()[0].height, 23.0f);
}

TEST_F(TextLayoutTest, MeasuresAtTheDrawnPixelSize) {
    // Twice the pixels per unit: rasterised at 20 px, laid out in the same canvas units.
    TextLayoutSettings s = Box(100.0f);
    s.pixelsPerUnit = 2.0f;
    const TextLayout layout = Lay("abc", s);
    ASSERT_EQ(layout.Runs().size(), 1u);
    EXPECT_EQ(layout.Runs()[0].pixelSize, 20);
    EXPECT_FLOAT_EQ(layout.Runs()[0].width, 3 * kAdvance);
    EXPECT_EQ(TextLayout::PixelSize(28.0f, 1.5f), 42);
    EXPECT_EQ(TextLayout::PixelSize(0.1f, 1.0f), 1);
    EXPECT_EQ(TextLayout::PixelSize(28.0f, -1.0f), 1);
}

TEST_F(TextLayoutTest, PreferredSizeIgnoresTheBoxWidth) {
    const glm::vec2 size = TextLayout::PreferredSize(RichText::Parse("ab cd\nefg"), Box(10.0f));
    EXPECT_FLOAT_EQ(size.x, 5 * kAdvance);
    EXPECT_FLOAT_EQ(size.y, 2 * kLine);
}

} // namespace
