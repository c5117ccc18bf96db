#include "engine/render/PixelImage.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::PixelImage;
using eng::Rgba8;

TEST(PixelImage, BadSizesGiveAnEmptyImageAndAnError) {
    struct Case {
        int width;
        int height;
    };
    const std::vector<Case> cases = {{0, 10}, {10, 0}, {-3, 4}, {PixelImage::kMaxSide + 1, 1}, {1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        LogCapture log;
        PixelImage image(c.width, c.height);
        EXPECT_TRUE(image.Empty());
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Data(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "PixelImage"));
        // Drawing on it is harmless.
        image.Set(0, 0, Rgba8{255, 0, 0});
        image.BlendOver(0, 0, Rgba8{255, 0, 0}, 1.0f);
        EXPECT_EQ(image.Get(0, 0), Rgba8::Transparent());
    }
}

TEST(PixelImage, AccessOutsideTheImageIsClippedAndBytesAreRgbaRowsFromTheTop) {
    PixelImage image(3, 2, Rgba8{1, 2, 3, 4});
    const Rgba8 red{255, 0, 0, 255};
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        image.Set(x, y, red);
        image.BlendOver(x, y, red, 1.0f);
        EXPECT_EQ(image.Get(x, y), Rgba8::Transparent());
    }
    for (const Rgba8& p : image.Pixels()) EXPECT_EQ(p, (Rgba8{1, 2, 3, 4}));

    image.Set(2, 1, Rgba8{10, 20, 30, 40});
    const std::uint8_t* bytes = image.Data();
    ASSERT_NE(bytes, nullptr);
    const std::size_t last = (1 * 3 + 2) * 4;
    EXPECT_EQ(bytes[last + 0], 10);
    EXPECT_EQ(bytes[last + 1], 20);
    EXPECT_EQ(bytes[last + 2], 30);
    EXPECT_EQ(bytes[last + 3], 40);
}

TEST(PixelImage, BlendOverIsSourceOverWithStraightAlpha) {
    struct Case {
        const char* name;
        Rgba8 dst;
        Rgba8 src;
        float coverage;
        Rgba8 expected;
    };
    const std::vector<Case> cases = {
        {"opaque replaces", {0, 0, 255, 255}, {255, 0, 0, 255}, 1.0f, {255, 0, 0, 255}},
        // On a transparent pixel the colour stays pure and only alpha carries the coverage:
        // no dark fringe from the transparent black underneath.
        {"onto transparent", {0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f, {200, 100, 50, 128}},
        {"half over opaque", {0, 0, 0, 255}, {255, 255, 255, 255}, 0.5f, {128, 128, 128, 255}},
        {"alpha times coverage", {0, 0, 0, 255}, {255, 255, 255, 128}, 0.5f, {64, 64, 64, 255}},
        // 0.5 over 0.5: out alpha 0.75, colour weighted 0.5 red : 0.25 blue.
        {"half over half", {0, 0, 255, 128}, {255, 0, 0, 255}, 0.5f, {170, 0, 85, 191}},
        {"zero coverage", {9, 9, 9, 9}, {255, 0, 0, 255}, 0.0f, {9, 9, 9, 9}},
        {"coverage above one is one", {0, 0, 0, 255}, {255, 255, 255, 255}, 7.0f, {255, 255, 255, 255}},
        {"negative coverage is none", {9, 9, 9, 9}, {255, 0, 0, 255}, -1.0f, {9, 9, 9, 9}},
        {"transparent source", {9, 9, 9, 9}, {255, 0, 0, 0}, 1.0f, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelImage image(1, 1, c.dst);
        image.BlendOver(0, 0, c.src, c.coverage);
        const Rgba8 got = image.Get(0, 0);
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        EXPECT_NEAR(got.a, c.expected.a, 1);
    }
    PixelImage nan(1, 1, Rgba8{9, 9, 9, 9});
    nan.BlendOver(0, 0, Rgba8{255, 0, 0, 255}, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan.Get(0, 0), (Rgba8{9, 9, 9, 9}));
}

TEST(PixelImage, PngReadsBackWithIdenticalPixels) {
    testing_support::TempDir dir;
    const std::string path = (dir.Path() / "sprite.png").string();
    // Odd size and every kind of alpha, so row strides and straight alpha are both exercised.
    PixelImage image(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.Set(x, y,
                      Rgba8{static_cast<std::uint8_t>(x * 36), static_cast<std::uint8_t>(y * 60),
                            static_cast<std::uint8_t>((x * y * 17) % 256),
                            static_cast<std::uint8_t>((x + y * 7) * 7)});
    ASSERT_TRUE(image.WritePng(path));

    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> head(8);
    file.read(reinterpret_cast<char*>(head.data()), 8);
    const std::vector<unsigned char> signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(head, signature);

    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(channels, 4);
    const std::vector<unsigned char> got(read, read + 7 * 5 * 4);
    const std::vector<unsigned char> want(image.Data(), image.Data() + 7 * 5 * 4);
    stbi_image_free(read);
    EXPECT_EQ(got, want);
}

TEST(PixelImage, WritePngFailsWithAnErrorInsteadOfThrowing) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        PixelImage image;
        std::string path;
    };
    std::vector<Case> cases;
    cases.push_back({"missing folder", PixelImage(4, 4), (dir.Path() / "no" / "such" / "x.png").string()});
    cases.push_back({"path is a folder", PixelImage(4, 4), dir.Path().string()});
    cases.push_back({"empty path", PixelImage(4, 4), ""});
    cases.push_back({"empty image", PixelImage(), (dir.Path() / "empty.png").string()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(c.image.WritePng(c.path));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "WritePng"));
    }
}

} // namespace
