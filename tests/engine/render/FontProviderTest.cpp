// The built-in box font: exact metrics, boxes for every non-space code point, and the swap
// between it and an installed provider.

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/FontProvider.h"
#include "engine/render/PixelImage.h"

namespace {

using eng::FontProvider;

class FixedProvider : public FontProvider {
public:
    eng::FontMetrics Metrics(int, bool) override { return {1.0f, 1.0f, 3.0f}; }
    float Measure(std::string_view, int, bool) override { return 42.0f; }
    std::shared_ptr<eng::PixelImage> Rasterize(std::string_view, int, bool) override { return nullptr; }
};

class BoxFontProvider : public ::testing::Test {
protected:
    void SetUp() override { FontProvider::Install(nullptr); }
    void TearDown() override { FontProvider::Install(nullptr); }
};

TEST_F(BoxFontProvider, MetricsAndAdvancesFollowTheSize) {
    FontProvider& font = FontProvider::Current();
    const eng::FontMetrics m = font.Metrics(20, false);
    EXPECT_FLOAT_EQ(m.ascent, 16.0f);
    EXPECT_FLOAT_EQ(m.descent, 4.0f);
    EXPECT_FLOAT_EQ(m.lineHeight, 23.0f);
    EXPECT_FLOAT_EQ(font.Measure("abc", 20, false), 33.0f);
    EXPECT_FLOAT_EQ(font.Measure("abc", 20, true), 33.0f);
    // Code points, not bytes: "é€ " is six bytes and three advances.
    EXPECT_FLOAT_EQ(font.Measure("\xC3\xA9\xE2\x82\xAC ", 20, false), 33.0f);
    EXPECT_FLOAT_EQ(font.Measure("", 20, false), 0.0f);
    // Nonsense sizes are clamped rather than producing negative or zero boxes.
    EXPECT_FLOAT_EQ(font.Metrics(0, false).lineHeight, 1.15f);
}

TEST_F(BoxFontProvider, RasterisesABoxPerVisibleCharacter) {
    FontProvider& font = FontProvider::Current();
    EXPECT_EQ(font.Rasterize("", 20, false), nullptr);

    const auto image = font.Rasterize("a b", 20, false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 33);  // 3 × 11
    EXPECT_EQ(image->Height(), 20); // ascent + descent
    // Middle of the first box (just above the baseline at row 16) is solid white.
    EXPECT_EQ(image->Get(5, 12), (eng::Rgba8{255, 255, 255, 255}));
    // The space between them and the part below the baseline stay clear.
    EXPECT_EQ(image->Get(16, 12).a, 0);
    EXPECT_EQ(image->Get(5, 18).a, 0);
    EXPECT_EQ(image->Get(27, 12).a, 255);
    EXPECT_EQ(image->Get(5, 1).a, 0); // above the box (its top is row 2)

    // Bold boxes are wider.
    const auto bold = font.Rasterize("a", 20, true);
    const auto plain = font.Rasterize("a", 20, false);
    int boldCount = 0, plainCount = 0;
    for (const auto& p : bold->Pixels()) boldCount += p.a;
    for (const auto& p : plain->Pixels()) plainCount += p.a;
    EXPECT_GT(boldCount, plainCount);
}

TEST_F(BoxFontProvider, InstallSwapsAndNullRestoresTheBuiltIn) {
    FontProvider::Install(std::make_unique<FixedProvider>());
    EXPECT_FLOAT_EQ(FontProvider::Current().Measure("x", 10, false), 42.0f);
    FontProvider::Install(nullptr);
    EXPECT_FLOAT_EQ(FontProvider::Current().Measure("x", 10, false), 5.5f);
}

} // namespace
