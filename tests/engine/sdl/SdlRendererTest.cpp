// The SDL renderer drawing off-screen (software renderer on memory, no display needed): where
// things land after the y flip, textures, the grey material, blending, the texture cache and
// reading frames back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderList.h"
#include "engine/sdl/SdlRenderer.h"
#include "support/TempDir.h"

namespace {

using eng::PixelImage;
using eng::RenderList;
using eng::Rgba8;

// The frame is 64 × 48, so its quarters are 32 × 24 and end on whole pixels. Quads are placed with
// y up, while a frame read back has row 0 on top: the pixel at height y is row 47 - y, and a quad
// over y 0..24 is probed in rows 24..47.
constexpr int kW = 64;
constexpr int kH = 48;
// One uv per corner, in the same order as Box's corners. v is 1 at the bottom corners and 0 at the
// top ones, which puts the image's row 0 at the top of the quad; the whole image is used, upright.
const glm::vec2 kFullUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// An axis-aligned rectangle in screen points (bottom-left y-up), corners in AddQuad's order.
struct Box {
    glm::vec2 corners[4];
    // Counter-clockwise from the bottom-left. The tests pass the corners of a temporary Box
    // straight to AddQuad, which works because the temporary lives until that call's full
    // expression ends.
    Box(float x0, float y0, float x1, float y1) : corners{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}} {}
};

::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance) {
    // The channels arrive as int, so 0 against 255 gives -255 instead of wrapping round, and abs
    // makes it 255. The limit is inclusive: with tolerance 3, a difference of 3 still passes and 4
    // fails.
    auto off = [&](int a, int e) { return std::abs(a - e) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ") ±" << tolerance;
    return ::testing::AssertionSuccess();
}

// An image split into four flat quadrants (top-left, top-right, bottom-left, bottom-right as
// stored, row 0 on top). Large quadrants keep the probes clear of any filtering at the seams.
std::shared_ptr<const PixelImage> Quadrants(Rgba8 tl, Rgba8 tr, Rgba8 bl, Rgba8 br) {
    auto img = std::make_shared<PixelImage>(8, 8);
    // Each quadrant is 4 × 4 texels. For example x 5, y 2 is in the upper half and right of the
    // middle, so it takes tr.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) img->Set(x, y, y < 4 ? (x < 4 ? tl : tr) : (x < 4 ? bl : br));
    return img;
}

// The tests fill m_list and call Draw, which renders it and hands back the finished frame. The
// screen size is static state that outlives a test, so the fixture pins it to the renderer's size
// and puts the old one back afterwards.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything can fail: googletest calls TearDown even when an ASSERT stops
        // SetUp, and without these values it would restore 0 × 0.
        m_savedW = eng::Screen::Width();
        m_savedH = eng::Screen::Height();
        eng::Screen::SetSize(kW, kH);
        std::string error;
        m_renderer = eng::SdlRenderer::CreateOffscreen(kW, kH, error);
        // A fatal failure here keeps the test body from running, so the tests can use m_renderer
        // without checking it for null.
        ASSERT_NE(m_renderer, nullptr) << error;
        // Opaque black unless a test chooses another colour, so a probe that misses the quads
        // reads {0, 0, 0, 255}.
        m_list.clearColor = {0, 0, 0, 1};
    }
    void TearDown() override { eng::Screen::SetSize(m_savedW, m_savedH); }

    PixelImage Draw() {
        m_renderer->Render(m_list);
        PixelImage frame;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return a frame. A failed read is reported here, and the caller's own checks still run.
        EXPECT_TRUE(m_renderer->ReadPixels(frame));
        return frame;
    }

    std::unique_ptr<eng::SdlRenderer> m_renderer;
    RenderList m_list;
    int m_savedW = 0;
    int m_savedH = 0;
};

TEST_F(SdlRendererTest, SolidAndTexturedQuadsLandWhereTheScreenPutsThem) {
    // Blue appears in neither quad, so a blue pixel can only be background.
    m_list.clearColor = {0, 0, 1, 1};
    // Bottom-left quarter of the screen: solid red. Top-right quarter: the four-colour image.
    m_list.AddQuad(nullptr, false, Box(0, 0, 32, 24).corners, kFullUv, {1, 0, 0, 1});
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255},
        yellow{255, 255, 0, 255};
    m_list.AddQuad(Quadrants(red, green, white, yellow), false, Box(32, 24, 64, 48).corners, kFullUv,
                   {1, 1, 1, 1});
    const PixelImage frame = Draw();
    // The sizes are checked fatally first, since the probes use fixed positions that suppose a 64
    // × 48 frame.
    ASSERT_EQ(frame.Width(), kW);
    ASSERT_EQ(frame.Height(), kH);

    // Read-back rows run from the top, so screen y 0..24 is rows 24..47.
    struct Probe {
        int x, row;
        Rgba8 expected;
        const char* what;
    };
    // The image quad shows 8 × 8 texels on 32 × 24 pixels, so a texel is 4 pixels wide and 3 high.
    // The probe at x 40, row 4 is 8 pixels into the quad and reads texel (2, 1), well inside the
    // top-left quadrant. The probe at x 30, row 25 is at height 22, just short of the solid quad's
    // corner at (32, 24).
    const Probe probes[] = {
        {8, 40, {255, 0, 0, 255}, "solid quad, bottom-left"},
        {30, 25, {255, 0, 0, 255}, "solid quad, near its top-right corner"},
        {8, 8, {0, 0, 255, 255}, "clear colour, top-left"},
        {56, 40, {0, 0, 255, 255}, "clear colour, bottom-right"},
        {40, 4, red, "image's top-left at the screen's top"},
        {56, 4, green, "image's top-right"},
        {40, 20, white, "image's bottom-left"},
        {56, 20, yellow, "image's bottom-right"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(Near(frame.Get(p.x, p.row), p.expected, 3));
    }
}

TEST_F(SdlRendererTest, TrianglesThatAreNotRectanglesAreFilledAndTinted) {
    // A diamond around the screen's centre, tinted, through a white image: the general triangle
    // path, not the axis-aligned shortcut.
    auto white = std::make_shared<PixelImage>(4, 4, Rgba8{255, 255, 255, 255});
    // Inside means |x - 32| + |y - 24| is at most 20. Row 8 is height 39, so the probe at x 32 is
    // 15 away and covered; x 14, row 6 is height 41 and 18 + 17 = 35 away, so it is background
    // although it lies close to the diamond's bounding box.
    const glm::vec2 diamond[4] = {{32, 4}, {52, 24}, {32, 44}, {12, 24}};
    m_list.AddQuad(white, false, diamond, kFullUv, {0, 1, 0, 1});
    // The last corner is repeated, so one of the quad's two triangles has no area and a single
    // triangle with x + y up to 10 remains. The probe at x 2, row 45 is at height 2 (sum 4,
    // inside); x 9, row 39 is at height 8 (sum 17, outside).
    const glm::vec2 solidTri[4] = {{0, 0}, {10, 0}, {0, 10}, {0, 10}};
    m_list.AddQuad(nullptr, false, solidTri, kFullUv, {1, 1, 0, 1});
    const PixelImage frame = Draw();
    EXPECT_TRUE(Near(frame.Get(32, 24), {0, 255, 0, 255}, 3)) << "diamond centre";
    EXPECT_TRUE(Near(frame.Get(32, 8), {0, 255, 0, 255}, 3)) << "near its top tip";
    EXPECT_TRUE(Near(frame.Get(14, 6), {0, 0, 0, 255}, 3)) << "outside, by the top-left edge";
    EXPECT_TRUE(Near(frame.Get(2, 45), {255, 255, 0, 255}, 3)) << "solid triangle, bottom-left";
    EXPECT_TRUE(Near(frame.Get(9, 39), {0, 0, 0, 255}, 3)) << "beyond its diagonal";
}

TEST_F(SdlRendererTest, GreyBatchesAreGreyWhateverTheirTextureAndTint) {
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, orange{255, 128, 0, 255};
    auto image = Quadrants(red, green, blue, orange);
    // The same image drawn both ways in one frame: left coloured, right grey, and a grey solid.
    m_list.AddQuad(image, false, Box(0, 0, 32, 48).corners, kFullUv, {1, 1, 1, 1});
    // The tint is uneven on purpose: if it were applied as a colour on top of a grey texture, the
    // channels would differ by far more than the 1 allowed below.
    m_list.AddQuad(image, true, Box(32, 16, 64, 48).corners, kFullUv, {1, 0.8f, 0.6f, 1});
    // With no image the grey has to come from the vertex colour alone.
    m_list.AddQuad(nullptr, true, Box(32, 0, 64, 16).corners, kFullUv, {1, 0, 0, 1});
    const PixelImage frame = Draw();

    EXPECT_TRUE(Near(frame.Get(8, 6), red, 3)) << "the colour copy stays coloured";
    // The left copy stretches 8 × 8 texels over 32 × 48 pixels, so x 24, row 40 is texel (6, 6),
    // in the orange quadrant.
    EXPECT_TRUE(Near(frame.Get(24, 40), orange, 3));
    struct Probe {
        int x, row;
        const char* what;
    };
    // The grey image covers rows 0..31 and its quadrants meet at row 16, so rows 4 and 28 fall in
    // its upper and lower halves. Row 42 lies in the grey solid below it.
    for (const Probe& p : {Probe{40, 4, "grey red"}, Probe{56, 4, "grey green"}, Probe{40, 28, "grey blue"},
                           Probe{56, 28, "grey orange"}, Probe{48, 42, "grey solid red"}}) {
        SCOPED_TRACE(p.what);
        const Rgba8 c = frame.Get(p.x, p.row);
        // Grey means equal channels; one step of difference is left for rounding. The lower bound
        // further down is needed because pure black would pass these two checks as well.
        EXPECT_NEAR(c.r, c.g, 1);
        EXPECT_NEAR(c.g, c.b, 1);
        EXPECT_GT(c.r, 10) << "grey, not black";
    }
    // Brightness follows the colour: green reads lighter than red, red lighter than blue.
    EXPECT_GT(frame.Get(56, 4).r, frame.Get(40, 4).r);
    EXPECT_GT(frame.Get(40, 4).r, frame.Get(40, 28).r);
}

TEST_F(SdlRendererTest, HalfTransparentQuadsBlendOverWhatIsBelow) {
    struct Case {
        const char* what;
        float vertexAlpha;
        std::uint8_t texelAlpha; // 0 = solid batch, no image
        int expectedRed;         // red over the blue clear colour
    };
    // The red share is vertex alpha times texel alpha, and blue keeps the rest. For both halves
    // that is 0.5 × 128 / 255, about 0.25, which gives red 64 and blue 255 - 64 = 191.
    const Case cases[] = {
        {"solid at half alpha", 0.5f, 0, 128},
        {"opaque image at half alpha", 0.5f, 255, 128},
        {"half-transparent image", 1.0f, 128, 128},
        {"both halves multiply", 0.5f, 128, 64},
        {"invisible", 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same list serves all the cases, so the quad of the previous case has to go or it
        // would be blended underneath this one.
        m_list.Clear();
        m_list.clearColor = {0, 0, 1, 1};
        std::shared_ptr<const PixelImage> image;
        // A texel alpha of 0 leaves the pointer null, which makes the batch a solid one.
        if (c.texelAlpha) image = std::make_shared<PixelImage>(4, 4, Rgba8{255, 0, 0, c.texelAlpha});
        m_list.AddQuad(image, false, Box(0, 0, 64, 48).corners, kFullUv, {1, 0, 0, c.vertexAlpha});
        const PixelImage frame = Draw();
        const auto red = static_cast<std::uint8_t>(c.expectedRed);
        // Alpha is expected to stay 255 because the background is opaque, however transparent the
        // quad. The tolerance of 4 covers the rounding of values such as 0.5 × 255 = 127.5.
        EXPECT_TRUE(Near(frame.Get(32, 24), {red, 0, static_cast<std::uint8_t>(255 - red), 255}, 4));
    }
}

TEST_F(SdlRendererTest, TexturesAreSharedPerImageAndReleasedWhenTheImageDies) {
    auto keep = std::make_shared<PixelImage>(2, 2, Rgba8{255, 255, 255, 255});
    auto brief = std::make_shared<PixelImage>(2, 2, Rgba8{255, 0, 0, 255});
    m_list.AddQuad(keep, false, Box(0, 0, 10, 10).corners, kFullUv, {1, 1, 1, 1});
    m_list.AddQuad(brief, false, Box(10, 0, 20, 10).corners, kFullUv, {1, 1, 1, 1});
    // The same image a second time, now grey, and a third time in colour in the next quad: four
    // batches over two images, which must still count as two cache entries.
    m_list.AddQuad(keep, true, Box(20, 0, 30, 10).corners, kFullUv, {1, 1, 1, 1});
    m_list.AddQuad(keep, false, Box(30, 0, 40, 10).corners, kFullUv, {1, 1, 1, 1});
    Draw();
    EXPECT_EQ(m_renderer->CachedTextureCount(), 2u) << "one entry per image, grey copy included";

    m_list.Clear();
    // The list held this image too, so it takes both the Clear above and this reset to drop the
    // references the test controls.
    brief.reset();
    m_list.AddQuad(keep, false, Box(0, 0, 10, 10).corners, kFullUv, {1, 1, 1, 1});
    // The count is checked after another frame, since that is when the entry of the dead image is
    // expected to be gone, while the image still in use keeps its own.
    Draw();
    EXPECT_EQ(m_renderer->CachedTextureCount(), 1u);

    m_list.Clear();
    keep.reset();
    // An empty list is enough: the last entry goes without a quad being drawn.
    Draw();
    EXPECT_EQ(m_renderer->CachedTextureCount(), 0u);
}

TEST_F(SdlRendererTest, OffscreenFramesDrawnOnReadMatchFramesDrawnEveryFrame) {
    std::string error;
    auto eager = eng::SdlRenderer::CreateOffscreen(kW, kH, error);
    ASSERT_NE(eager, nullptr) << error;
    // This renderer draws inside Render, while the fixture's one is left at its default and may
    // wait until the frame is read. Both get the same lists, so their pixels can be compared.
    eager->SetDrawEveryFrame(true);

    // Opaque, half-transparent and fully transparent quadrants, so a difference in blending would
    // show up as well as one in position.
    auto image = Quadrants({255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {9, 9, 9, 0});
    RenderList first;
    // A white quad over the whole screen: if the first frame shone through the second, the clear
    // colour checked at the end would be wrong.
    first.AddQuad(nullptr, false, Box(0, 0, 64, 48).corners, kFullUv, {1, 1, 1, 1});
    RenderList second;
    second.clearColor = {0.2f, 0.3f, 0.4f, 1};
    // Its sides follow no axis, so it can't be drawn as a plain rectangle copy.
    const glm::vec2 slanted[4] = {{3, 2}, {60, 9}, {50, 45}, {8, 30}};
    second.AddQuad(image, false, slanted, kFullUv, {1, 0.9f, 0.8f, 0.7f});
    second.AddQuad(image, true, Box(20, 20, 40, 40).corners, kFullUv, {1, 1, 1, 1});
    for (eng::SdlRenderer* r : {m_renderer.get(), eager.get()}) {
        r->Render(first);
        r->Render(second);
    }
    // The caller's references go before the first read. A frame that is drawn late must therefore
    // not depend on the caller keeping its image or its list.
    image.reset();
    second = RenderList{};        // the renderer keeps what it needs
    eng::Screen::SetSize(10, 10); // a later resize is not this frame's business
    EXPECT_EQ(m_renderer->FrameWidth(), kW);
    PixelImage lazyFrame, eagerFrame;
    ASSERT_TRUE(m_renderer->ReadPixels(lazyFrame));
    ASSERT_TRUE(eager->ReadPixels(eagerFrame));
    ASSERT_EQ(lazyFrame.Width(), kW);
    // Compared byte for byte with no tolerance, because drawing later must not change a single
    // pixel.
    EXPECT_TRUE(lazyFrame.Pixels() == eagerFrame.Pixels());
    EXPECT_NE(lazyFrame.Get(32, 24), lazyFrame.Get(0, 0)) << "something was drawn";
    // The bottom-left pixel lies outside both quads. 0.2 × 255 is 51, 0.3 × 255 is 76.5 and rounds
    // up to 77, and 0.4 × 255 is 102.
    EXPECT_EQ(lazyFrame.Get(0, 47), (Rgba8{51, 77, 102, 255})) << "the second list's clear colour";

    PixelImage again;
    ASSERT_TRUE(m_renderer->ReadPixels(again)) << "reading twice reads the same frame";
    EXPECT_TRUE(again.Pixels() == lazyFrame.Pixels());
}

// A stretched quad drawn frame after frame is copied from a kept stretched copy from its second
// frame on: every frame shows the same pixels as the first, tinted, half transparent, flipped,
// partly off the screen or in part of its image alike, and a quad changing size every frame too.
TEST_F(SdlRendererTest, StretchedQuadsLookTheSameEveryFrame) {
    std::string error;
    auto eager = eng::SdlRenderer::CreateOffscreen(kW, kH, error);
    ASSERT_NE(eager, nullptr) << error;
    // This renderer lives through all four frames, so whatever it keeps between frames is put to
    // use; drawing in Render makes each list count as a frame.
    eager->SetDrawEveryFrame(true);
    auto image = Quadrants({255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {9, 9, 9, 0});
    // u runs from 1 to 0 while v is as in kFullUv, so the image is mirrored left to right and
    // stays upright.
    const glm::vec2 flipped[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    // The middle half of the image in both directions, which still touches all four quadrants.
    const glm::vec2 part[4] = {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}};
    auto frame = [&](int n) {
        RenderList list;
        list.clearColor = {0.2f, 0.3f, 0.4f, 1};
        list.AddQuad(image, false, Box(2, 3, 30, 40).corners, kFullUv, {1, 1, 1, 1});
        list.AddQuad(image, false, Box(20, 10, 50, 30).corners, kFullUv, {1, 0.5f, 0.25f, 0.6f});
        // Reaches x 90 and y 60 on a 64 × 48 screen, so it is cut off at the right and at the top.
        list.AddQuad(image, true, Box(40, 20, 90, 60).corners, kFullUv, {1, 1, 1, 1});
        list.AddQuad(image, false, Box(5, 30, 25, 45).corners, flipped, {1, 1, 1, 1});
        list.AddQuad(image, false, Box(33, 1, 60, 19).corners, part, {1, 1, 1, 1});
        // The one quad that depends on n: it is 10 points wide in the first frame and 13 in the
        // fourth, so a stretched copy of the previous size must not be used for it.
        list.AddQuad(image, false, Box(10, 10, 20.0f + static_cast<float>(n), 24).corners, kFullUv, {1, 1, 1, 0.8f});
        return list;
    };
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const RenderList list = frame(n);
        // A renderer of its own draws each frame as its first.
        auto fresh = eng::SdlRenderer::CreateOffscreen(kW, kH, error);
        ASSERT_NE(fresh, nullptr) << error;
        fresh->Render(list);
        PixelImage expected, got;
        ASSERT_TRUE(fresh->ReadPixels(expected));
        eager->Render(list);
        ASSERT_TRUE(eager->ReadPixels(got));
        // An exact match, as one differing pixel would be visible as flicker between frames.
        EXPECT_TRUE(got.Pixels() == expected.Pixels());
    }
}

TEST_F(SdlRendererTest, AnImageBornWhereADeadOneLivedGetsItsOwnTexture) {
    // Addresses get reused: each image here is built in the same storage, so a cache that trusted
    // the address alone would show the previous colour.
    alignas(PixelImage) static unsigned char slot[sizeof(PixelImage)];
    for (Rgba8 colour : {Rgba8{255, 0, 0, 255}, Rgba8{0, 255, 0, 255}, Rgba8{0, 0, 255, 255}}) {
        SCOPED_TRACE(int(colour.g));
        // Drops the list's reference from the previous pass before the next image is built in the
        // same storage.
        m_list.Clear();
        // The storage is static and was not allocated with new, so the deleter runs the destructor
        // and frees nothing.
        std::shared_ptr<const PixelImage> image(new (slot) PixelImage(4, 4, colour),
                                                [](const PixelImage* p) { p->~PixelImage(); });
        m_list.AddQuad(image, false, Box(0, 0, 64, 48).corners, kFullUv, {1, 1, 1, 1});
        // From here the image is kept alive through the list, not by this test.
        image.reset();
        const PixelImage frame = Draw();
        EXPECT_TRUE(Near(frame.Get(32, 24), colour, 2));
    }
    m_list.Clear();
}

TEST_F(SdlRendererTest, TheFrameFollowsTheScreenSize) {
    auto image = std::make_shared<PixelImage>(2, 2, Rgba8{255, 0, 0, 255});
    // The renderer was created for 64 × 48; the resize comes afterwards and the next Render has to
    // pick it up.
    eng::Screen::SetSize(20, 10);
    // The lower-left quarter of the new screen, heights 0..5, which is rows 5..9 of ten. Row 8 is
    // therefore inside the quad and row 2 above it.
    m_list.AddQuad(image, false, Box(0, 0, 10, 5).corners, kFullUv, {1, 1, 1, 1});
    const PixelImage frame = Draw();
    ASSERT_EQ(frame.Width(), 20);
    ASSERT_EQ(frame.Height(), 10);
    EXPECT_EQ(m_renderer->FrameWidth(), 20);
    EXPECT_TRUE(Near(frame.Get(2, 8), {255, 0, 0, 255}, 2)) << "the flip uses the new height";
    EXPECT_TRUE(Near(frame.Get(2, 2), {0, 0, 0, 255}, 2));
    EXPECT_EQ(m_renderer->CachedTextureCount(), 1u);
}

TEST_F(SdlRendererTest, BrokenBatchesAreSkippedWithAWarningAndTheRestIsDrawn) {
    eng::LogCapture log;
    // A valid batch placed first. The damaged ones that follow are red, so green at the probe
    // shows that this one was drawn and not painted over there.
    m_list.AddQuad(nullptr, false, Box(0, 0, 64, 48).corners, kFullUv, {0, 1, 0, 1});
    eng::RenderBatch bad;
    bad.vertices.resize(3);
    for (auto& v : bad.vertices) v.color = {1, 0, 0, 1};
    bad.vertices[0].position = {0, 0};
    bad.vertices[1].position = {64, 0};
    bad.vertices[2].position = {0, 48};
    // Copied while the vertices are still sound and before the indices are set, so the two batches
    // break in different ways: one by its index list, the other by its positions.
    eng::RenderBatch wild = bad;
    // Index 7 points past the three vertices.
    bad.indices = {0, 1, 7};
    // Not a number and far off screen: drawn clamped, never a crash.
    wild.vertices[1].position.x = std::nanf("");
    wild.vertices[2].position.y = 1e30f;
    wild.indices = {0, 1, 2};
    m_list.batches.push_back(bad);
    m_list.batches.push_back(wild);
    const PixelImage frame = Draw();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "broken index list"));
    EXPECT_TRUE(Near(frame.Get(40, 10), {0, 255, 0, 255}, 2));
}

TEST_F(SdlRendererTest, NoFrameToReadBeforeTheFirstRender) {
    eng::LogCapture log;
    PixelImage frame;
    // The renderer exists but Render has not been called, so the read has to report failure, leave
    // the image empty and log why.
    EXPECT_FALSE(m_renderer->ReadPixels(frame));
    EXPECT_TRUE(frame.Empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no frame"));
}

TEST_F(SdlRendererTest, TheLastFrameBecomesAPngScreenshot) {
    m_list.AddQuad(nullptr, false, Box(0, 0, 32, 24).corners, kFullUv, {1, 0.5f, 0, 1});
    const PixelImage frame = Draw();
    testing_support::TempDir dir;
    const std::string path = (dir.Path() / "shot.png").string();
    ASSERT_TRUE(frame.WritePng(path));
    // Opened as binary because the PNG signature contains line-end bytes that text mode may
    // translate.
    std::ifstream in(path, std::ios::binary);
    // Zeroed so that a missing or too short file compares as a mismatch instead of reading
    // uninitialised bytes.
    char signature[8] = {};
    in.read(signature, 8);
    // The first byte of the signature is not a letter; the three after it spell PNG.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(SdlRendererAttached, PresentsEachFrameToItsSdlRendererAndCanStillReadItBack) {
    // A window's renderer stands in as a software renderer over a surface we can look at.
    const int w = eng::Screen::Width(), h = eng::Screen::Height();
    eng::Screen::SetSize(16, 8);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner scope ends this renderer before the SDL renderer it was given is destroyed
        // below.
        eng::SdlRenderer renderer(sdl);
        EXPECT_FALSE(renderer.IsOffscreen());
        RenderList list;
        list.clearColor = {0, 0, 1, 1};
        list.AddQuad(nullptr, false, Box(0, 0, 8, 4).corners, kFullUv, {1, 0, 0, 1});
        renderer.Render(list);
        PixelImage frame;
        ASSERT_TRUE(renderer.ReadPixels(frame)) << "the frame outlives the present";
        const auto* px = static_cast<const Uint32*>(surface->pixels);
        // SDL gives the pitch in bytes, and a pixel takes 4 of them here, so this is the row
        // length in pixels, including any padding.
        const int stride = surface->pitch / 4;
        // One pixel inside the 8 × 4 quad (row 6 is height 1) and one on the clear colour.
        for (auto [x, row] : {std::pair{2, 6}, std::pair{12, 1}}) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(row));
            const Uint32 shown = px[row * stride + x];
            const Rgba8 read = frame.Get(x, row);
            // In ARGB8888 red sits at bit 16, green at 8 and blue at 0, and the casts keep the low
            // byte of each shift. The surface's own alpha is not compared; the frame is expected
            // to read as opaque.
            EXPECT_EQ(read,
                      (Rgba8{static_cast<std::uint8_t>(shown >> 16), static_cast<std::uint8_t>(shown >> 8),
                             static_cast<std::uint8_t>(shown), 255}));
        }
        EXPECT_TRUE(Near(frame.Get(2, 6), {255, 0, 0, 255}, 2));
        EXPECT_TRUE(Near(frame.Get(12, 1), {0, 0, 255, 255}, 2));
    }
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    eng::Screen::SetSize(w, h);
}

TEST(SdlRendererSetup, OffscreenRendererTakesTheScreenSizeAndRejectsBadSizes) {
    const int w = eng::Screen::Width(), h = eng::Screen::Height();
    std::string error;
    auto renderer = eng::CreateOffscreenRenderer(123, 45, error);
    // No SetSize precedes the call, so the checks below show that creating the renderer set the
    // screen to 123 × 45.
    ASSERT_NE(renderer, nullptr) << error;
    EXPECT_EQ(eng::Screen::Width(), 123);
    EXPECT_EQ(eng::Screen::Height(), 45);
    renderer->Render(RenderList{});
    PixelImage frame;
    ASSERT_TRUE(renderer->ReadPixels(frame));
    EXPECT_EQ(frame.Width(), 123);
    EXPECT_EQ(frame.Height(), 45);
    // As bytes this is (26, 31, 41); the tolerance of 1 allows for the way through floats.
    EXPECT_TRUE(Near(frame.Get(0, 0), Rgba8::Hex(0x1A1F29), 1)) << "the list's default clear colour";

    // A zero width, a negative height, and one pixel more than the largest side an image may have.
    for (auto [bw, bh] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{PixelImage::kMaxSide + 1, 10}}) {
        error.clear();
        EXPECT_EQ(eng::CreateOffscreenRenderer(bw, bh, error), nullptr);
        EXPECT_NE(error.find("outside"), std::string::npos) << error;
    }
    EXPECT_EQ(eng::Screen::Width(), 123) << "a refused size leaves the screen alone";
    eng::Screen::SetSize(w, h);
}

} // namespace

namespace {

// A window's renderer stood in for by a software renderer over a 16 × 8 surface we can look at.
class WindowStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedW = eng::Screen::Width();
        m_savedH = eng::Screen::Height();
        eng::Screen::SetSize(16, 8);
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_surface, nullptr);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_sdl, nullptr);
    }
    void TearDown() override {
        // The pointers start as null and are tested here because TearDown also runs when SetUp
        // stopped halfway.
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_surface) SDL_FreeSurface(m_surface);
        eng::Screen::SetSize(m_savedW, m_savedH);
    }
    // The colour the window shows at (2, 2), as 0xRRGGBB.
    Uint32 Shown() const { return static_cast<const Uint32*>(m_surface->pixels)[2 * m_surface->pitch / 4 + 2] & 0xffffffu; }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    int m_savedW = 0;
    int m_savedH = 0;
};

// In a window a frame like the last one is not drawn again (the window still shows it), unless
// the window lost its pixels; another frame is drawn at once, and reading gives the last frame.
TEST_F(WindowStandIn, AFrameLikeTheLastIsNotDrawnAgainUnlessTheWindowLostIt) {
    // Local to the test, so it is gone before TearDown destroys the SDL renderer under it.
    eng::SdlRenderer renderer(m_sdl);
    RenderList red;
    red.clearColor = {1, 0, 0, 1};
    RenderList green;
    green.clearColor = {0, 1, 0, 1};
    renderer.Render(red);
    EXPECT_EQ(Shown(), 0xff0000u);
    // Blackens the pixels behind the renderer's back. Drawing again would bring the red back, so
    // black staying there proves that the second Render drew nothing.
    SDL_FillRect(m_surface, nullptr, 0);
    renderer.Render(red);
    EXPECT_EQ(Shown(), 0u) << "the same frame again is not drawn";
    renderer.Invalidate();
    renderer.Render(red);
    EXPECT_EQ(Shown(), 0xff0000u) << "drawn again once the window lost it";
    renderer.Render(green);
    EXPECT_EQ(Shown(), 0x00ff00u);
    PixelImage frame;
    ASSERT_TRUE(renderer.ReadPixels(frame));
    EXPECT_EQ(frame.Get(2, 2), (Rgba8{0, 255, 0, 255}));
}

} // namespace
