#include "engine/render/SpriteRegistry.h"

#include "engine/core/Log.h"
#include "engine/render/Silhouette.h"
#include "engine/render/SpriteFactory.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::Paint;
using eng::Path;
using eng::PixelImage;
using eng::Rgba8;
using eng::Silhouette;
using eng::Sprite;
using eng::SpriteBorder;
using eng::SpriteFactory;
using eng::SpriteOptions;
using eng::SpriteRegistry;
using eng::VectorPainter;

class SpriteRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { SpriteRegistry::Clear(); }
    void TearDown() override { SpriteRegistry::Clear(); }

    static Sprite Whole(int w, int h) { return Sprite::WholeImage(std::make_shared<PixelImage>(w, h)); }

    static std::size_t CountLines(const LogCapture& log, LogLevel level, const std::string& fragment) {
        std::size_t n = 0;
        for (const auto& line : log.Lines())
            if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(SpriteRegistryTest, UnknownNameIsNullWithOneWarningPerName) {
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SpriteRegistry::Find("coin"), nullptr);
        EXPECT_EQ(SpriteRegistry::Find("gem"), nullptr);
    }
    EXPECT_EQ(CountLines(log, LogLevel::Warning, "'coin'"), 1u);
    EXPECT_EQ(CountLines(log, LogLevel::Warning, "'gem'"), 1u);
    EXPECT_EQ(log.Lines().size(), 2u);

    log.Clear();
    EXPECT_FALSE(SpriteRegistry::Has("coin")); // asking politely never logs
    EXPECT_TRUE(log.Lines().empty());

    // Once registered and cleared again, a name that goes missing is reported afresh.
    ASSERT_NE(SpriteRegistry::Register("coin", Whole(4, 4)), nullptr);
    EXPECT_NE(SpriteRegistry::Find("coin"), nullptr);
    SpriteRegistry::Clear();
    log.Clear();
    EXPECT_EQ(SpriteRegistry::Find("coin"), nullptr);
    EXPECT_EQ(CountLines(log, LogLevel::Warning, "'coin'"), 1u);
}

TEST_F(SpriteRegistryTest, RegisteredSpritesAreFoundListedAndCleared) {
    const auto image = std::make_shared<PixelImage>(64, 32);
    Sprite left = Sprite::WholeImage(image);
    left.rect = {0, 0, 32, 32};
    left.pivot = {0.5f, 0.0f};
    Sprite right = left;
    right.rect = {32, 0, 32, 32};

    const Sprite* b = SpriteRegistry::Register("tile_b", right);
    const Sprite* a = SpriteRegistry::Register("tile_a", left);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SpriteRegistry::Find("tile_a"), a);
    EXPECT_EQ(a->name, "tile_a");
    EXPECT_EQ(a->image, image); // both share one image
    EXPECT_EQ(b->image, image);
    EXPECT_EQ(b->rect, (eng::SpriteRect{32, 0, 32, 32}));
    EXPECT_EQ(a->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(a->pixelsPerUnit, 100.0f);
    EXPECT_EQ(a->textureId, 0u);
    EXPECT_EQ(a->SizeInUnits(), glm::vec2(0.32f, 0.32f));
    EXPECT_TRUE(SpriteRegistry::Has("tile_b"));
    EXPECT_EQ(SpriteRegistry::Names(), (std::vector<std::string>{"tile_a", "tile_b"}));
    EXPECT_EQ(SpriteRegistry::Count(), 2u);

    // The renderer may remember its texture on the sprite it was handed.
    a->textureId = 7;
    EXPECT_EQ(SpriteRegistry::Find("tile_a")->textureId, 7u);

    // Registering a name again replaces the sprite where it is, so holders see the new one.
    LogCapture log;
    Sprite bigger = Whole(10, 20);
    EXPECT_EQ(SpriteRegistry::Register("tile_a", bigger), a);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "'tile_a' replaced"));
    EXPECT_EQ(a->rect.height, 20);
    EXPECT_EQ(a->textureId, 0u);
    EXPECT_EQ(SpriteRegistry::Count(), 2u);

    SpriteRegistry::Clear();
    EXPECT_TRUE(SpriteRegistry::Names().empty());
    EXPECT_FALSE(SpriteRegistry::Has("tile_b"));
}

TEST_F(SpriteRegistryTest, SpritesThatShowNothingAreRejected) {
    struct Case {
        const char* name;
        std::string key;
        Sprite sprite;
    };
    Sprite outside = Whole(16, 16);
    outside.rect = {8, 8, 16, 16};
    Sprite negative = Whole(16, 16);
    negative.rect = {-1, 0, 8, 8};
    Sprite zero = Whole(16, 16);
    zero.rect = {0, 0, 0, 16};
    const std::vector<Case> cases = {
        {"no name", "", Whole(4, 4)},
        {"no image", "a", Sprite{}},
        {"empty image", "b", Sprite::WholeImage(std::make_shared<PixelImage>())},
        {"rect past the image", "c", outside},
        {"rect before the image", "d", negative},
        {"empty rect", "e", zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(SpriteRegistry::Register(c.key, c.sprite), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not registered"));
    }
    EXPECT_EQ(SpriteRegistry::Count(), 0u);
}

TEST_F(SpriteRegistryTest, BadPlacementValuesAreLoggedAndMadeSafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float pixelsPerUnit;
        glm::vec2 pivot;
        SpriteBorder border;
        float expectedPpu;
        glm::vec2 expectedPivot;
        SpriteBorder expectedBorder;
    };
    const std::vector<Case> cases = {
        {"zero pixels per unit", 0.0f, {0.5f, 0.5f}, {}, 100.0f, {0.5f, 0.5f}, {}},
        {"NaN pixels per unit", nan, {0.5f, 0.5f}, {}, 100.0f, {0.5f, 0.5f}, {}},
        {"NaN pivot", 50.0f, {nan, 0.0f}, {}, 50.0f, {0.5f, 0.5f}, {}},
        {"negative border", 100.0f, {0.0f, 1.0f}, {-1.0f, 2.0f, 2.0f, 2.0f}, 100.0f, {0.0f, 1.0f}, {}},
        // 40 wide with 30 + 30 of border: both shrink in proportion.
        {"border wider than the sprite",
         100.0f,
         {0.5f, 0.5f},
         {30.0f, 4.0f, 30.0f, 4.0f},
         100.0f,
         {0.5f, 0.5f},
         {20.0f, 4.0f, 20.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Sprite sprite = Whole(40, 20);
        sprite.pixelsPerUnit = c.pixelsPerUnit;
        sprite.pivot = c.pivot;
        sprite.border = c.border;
        const Sprite* stored = SpriteRegistry::Register(c.name, sprite);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->pixelsPerUnit, c.expectedPpu);
        EXPECT_EQ(stored->pivot, c.expectedPivot);
        EXPECT_EQ(stored->border, c.expectedBorder);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "SpriteRegistry"));
    }
}

TEST_F(SpriteRegistryTest, FactoryDrawsAndRegistersWithItsOptions) {
    SpriteOptions options;
    options.pivot = {0.5f, 0.0f};
    options.pixelsPerUnit = 64.0f;
    options.border = {12.0f, 10.0f, 12.0f, 10.0f};
    const Sprite* panel = SpriteFactory::Draw(
        "panel", 64, 48,
        [](VectorPainter& p) {
            p.Fill(Path::RoundedRect(2, 2, 60, 44, 10), Rgba8{40, 120, 200, 255});
        },
        options);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(SpriteRegistry::Find("panel"), panel);
    ASSERT_NE(panel->image, nullptr);
    EXPECT_EQ(panel->image->Width(), 64);
    EXPECT_EQ(panel->image->Height(), 48);
    EXPECT_EQ(panel->rect, (eng::SpriteRect{0, 0, 64, 48}));
    EXPECT_EQ(panel->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(panel->pixelsPerUnit, 64.0f);
    EXPECT_EQ(panel->border, options.border);
    EXPECT_TRUE(panel->border.Any());
    // Painted where drawn, transparent elsewhere.
    EXPECT_EQ(panel->image->Get(32, 24), (Rgba8{40, 120, 200, 255}));
    EXPECT_EQ(panel->image->Get(0, 0).a, 0);

    const Sprite* plain =
        SpriteFactory::Draw("dot", 8, 8, [](VectorPainter& p) { p.Fill(Path::Circle(4, 4, 3), Rgba8{}); });
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_FALSE(plain->border.Any());
}

TEST_F(SpriteRegistryTest, FactoryRegistersNothingWhenDrawingCannotHappen) {
    struct Case {
        const char* name;
        int width;
        int height;
        SpriteFactory::DrawFunction draw;
    };
    const auto ok = [](VectorPainter&) {};
    const std::vector<Case> cases = {
        {"zero width", 0, 8, ok},
        {"negative height", 8, -8, ok},
        {"too large", PixelImage::kMaxSide + 1, 8, ok},
        {"no function", 8, 8, nullptr},
        {"throws", 8, 8, [](VectorPainter&) { throw std::runtime_error("bad art"); }},
        {"throws anything", 8, 8, [](VectorPainter&) { throw 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(SpriteFactory::Draw("broken", c.width, c.height, c.draw), nullptr);
        EXPECT_FALSE(SpriteRegistry::Has("broken"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken'"));
    }
}

} // namespace

TEST_F(SpriteRegistryTest, DeferredDrawingPaintsOnFirstReadTheSamePixels) {
    int paints = 0;
    const auto art = [&paints](VectorPainter& p) {
        ++paints;
        p.Fill(Path::Circle(8, 8, 6), Rgba8{200, 60, 30, 255});
        p.Stroke(Path::Circle(8, 8, 6), 2.0f, Paint::Solid(Rgba8{20, 20, 20, 180}));
    };
    const Sprite* eager = SpriteFactory::Draw("eager", 16, 16, art);
    ASSERT_NE(eager, nullptr);
    SpriteFactory::SetDeferred(true);
    const Sprite* lazy = SpriteFactory::Draw("lazy", 16, 16, art);
    SpriteFactory::SetDeferred(false);
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(paints, 1) << "registered without painting";
    EXPECT_TRUE(lazy->image->PaintPending());
    EXPECT_EQ(lazy->image->Width(), 16);
    EXPECT_FALSE(lazy->image->Empty());

    // A white copy of an unpainted image waits as well, and both end as the eager ones do.
    const std::shared_ptr<const PixelImage> white = Silhouette::Of(lazy->image);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(white->Pixels(), Silhouette::Of(eager->image)->Pixels());
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(lazy->image->Pixels(), eager->image->Pixels());
    EXPECT_EQ(paints, 2) << "painted once";
}

TEST_F(SpriteRegistryTest, DeferredDrawingThatFailsLeavesATransparentSpriteAndSaysSo) {
    SpriteFactory::SetDeferred(true);
    const Sprite* broken = SpriteFactory::Draw("broken", 4, 4, [](VectorPainter& p) {
        p.Fill(Path::Circle(2, 2, 2), Rgba8{255, 0, 0, 255});
        throw std::runtime_error("bad art");
    });
    SpriteFactory::SetDeferred(false);
    ASSERT_NE(broken, nullptr);
    LogCapture log;
    EXPECT_EQ(broken->image->Get(2, 2), Rgba8::Transparent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken' failed: bad art"));
}
