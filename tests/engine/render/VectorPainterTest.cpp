#include "engine/render/VectorPainter.h"

#include "engine/core/Log.h"
#include "engine/render/Paint.h"
#include "engine/render/Path.h"
#include "engine/render/PixelImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using eng::FillRule;
using eng::LogCapture;
using eng::LogLevel;
using eng::Paint;
using eng::Path;
using eng::PixelImage;
using eng::Rgba8;
using eng::VectorPainter;

constexpr float kPi = 3.14159265358979f;
constexpr Rgba8 kWhite{255, 255, 255, 255};
// One 8-bit alpha step, plus rounding.
constexpr float kStep = 1.5f / 255.0f;

// Opaque white on transparent, so each pixel's alpha is its coverage.
PixelImage Coverage(int w, int h, const std::function<void(VectorPainter&)>& draw) {
    PixelImage image(w, h);
    VectorPainter painter(image);
    draw(painter);
    return image;
}

float Alpha(const PixelImage& image, int x, int y) { return image.Get(x, y).a / 255.0f; }

float Area(const PixelImage& image) {
    double sum = 0.0;
    for (const Rgba8& p : image.Pixels()) sum += p.a / 255.0;
    return static_cast<float>(sum);
}

struct PixelCase {
    int x;
    int y;
    float coverage;
};

void ExpectCoverage(const PixelImage& image, const std::vector<PixelCase>& cases) {
    for (const PixelCase& c : cases)
        EXPECT_NEAR(Alpha(image, c.x, c.y), c.coverage, kStep) << "pixel (" << c.x << ", " << c.y << ")";
}

TEST(VectorPainterFill, EdgePixelsGetTheirCoveredFractionAndTheInsideIsFull) {
    // x from 10.25 to 30.75, y from 20.5 to 30.5.
    const PixelImage rect =
        Coverage(50, 50, [](VectorPainter& p) { p.Fill(Path::Rect(10.25f, 20.5f, 20.5f, 10.0f), kWhite); });
    ExpectCoverage(rect, {
                             {20, 25, 1.0f},   // inside
                             {10, 25, 0.75f},  // left edge
                             {30, 25, 0.75f},  // right edge
                             {20, 20, 0.5f},   // top edge
                             {20, 30, 0.5f},   // bottom edge
                             {10, 20, 0.375f}, // corner: both fractions
                             {9, 25, 0.0f},    // just outside
                             {31, 25, 0.0f},
                             {20, 31, 0.0f},
                         });
    EXPECT_NEAR(Area(rect), 20.5f * 10.0f, 0.5f);

    // A diagonal edge through pixel centres halves them.
    const PixelImage triangle = Coverage(50, 50, [](VectorPainter& p) {
        p.Fill(Path::Polygon({{0.0f, 0.0f}, {40.0f, 0.0f}, {0.0f, 40.0f}}), kWhite);
    });
    ExpectCoverage(triangle, {{19, 20, 0.5f}, {5, 34, 0.5f}, {10, 10, 1.0f}, {25, 25, 0.0f}});
    EXPECT_NEAR(Area(triangle), 800.0f, 0.5f);
}

TEST(VectorPainterFill, CircleAreaIsPiRSquared) {
    struct Case {
        float cx;
        float cy;
        float r;
    };
    const std::vector<Case> cases = {
        {10.0f, 10.0f, 3.0f}, {50.3f, 49.6f, 10.5f}, {50.0f, 50.0f, 30.3f}, {49.9f, 50.2f, 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("r = " + std::to_string(c.r));
        const PixelImage image =
            Coverage(100, 100, [&](VectorPainter& p) { p.Fill(Path::Circle(c.cx, c.cy, c.r), kWhite); });
        const float area = kPi * c.r * c.r;
        EXPECT_NEAR(Area(image), area, 0.01f * area);
        EXPECT_EQ(Alpha(image, static_cast<int>(c.cx), static_cast<int>(c.cy)), 1.0f);
        // The rim is anti-aliased: some pixels only partly covered, none beyond the radius.
        int partial = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const float a = Alpha(image, x, y);
                if (a > 0.0f && a < 1.0f) ++partial;
                const float d = std::hypot(x + 0.5f - c.cx, y + 0.5f - c.cy);
                if (d > c.r + 0.75f) {
                    ASSERT_EQ(a, 0.0f) << x << "," << y;
                }
                if (d < c.r - 0.75f) {
                    ASSERT_EQ(a, 1.0f) << x << "," << y;
                }
            }
        EXPECT_GT(partial, static_cast<int>(4.0f * c.r));
    }
}

TEST(VectorPainterFill, ConcavePolygonLeavesItsNotchEmpty) {
    // A "C" open to the left: 40 × 40 with a 30 × 20 notch.
    const Path c =
        Path::Polygon({{10, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 40}, {40, 40}, {40, 20}, {10, 20}});
    for (const FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
        SCOPED_TRACE(rule == FillRule::NonZero ? "non-zero" : "even-odd");
        Path shape = c;
        shape.SetFillRule(rule);
        const PixelImage image = Coverage(60, 60, [&](VectorPainter& p) { p.Fill(shape, kWhite); });
        ExpectCoverage(image, {{20, 30, 0.0f},
                               {10, 30, 0.0f},
                               {39, 30, 0.0f},
                               {20, 15, 1.0f},
                               {20, 45, 1.0f},
                               {45, 30, 1.0f},
                               {40, 30, 1.0f}});
        EXPECT_NEAR(Area(image), 1000.0f, 0.5f);
    }
}

TEST(VectorPainterFill, FillRulesDecideSelfOverlapsAndHoles) {
    // A pentagram drawn as one self-crossing line: its centre is wound twice.
    std::vector<glm::vec2> pentagram;
    for (int i = 0; i < 5; ++i) {
        const float a = -0.5f * kPi + static_cast<float>(i) * 4.0f * kPi / 5.0f;
        pentagram.push_back({50.0f + 45.0f * std::cos(a), 50.0f + 45.0f * std::sin(a)});
    }
    // Two circles of the same direction: the inner one is a hole only under even-odd.
    const Path ring = Path::Circle(50, 50, 40).Add(Path::Circle(50, 50, 20));
    struct Case {
        const char* name;
        Path shape;
        FillRule rule;
        float centre;      // coverage at (50, 50)
        PixelCase control; // a point inside under both rules
    };
    const std::vector<Case> cases = {
        {"pentagram non-zero", Path::Polygon(pentagram), FillRule::NonZero, 1.0f, {50, 12, 1.0f}},
        {"pentagram even-odd", Path::Polygon(pentagram), FillRule::EvenOdd, 0.0f, {50, 12, 1.0f}},
        {"ring non-zero", ring, FillRule::NonZero, 1.0f, {80, 50, 1.0f}},
        {"ring even-odd", ring, FillRule::EvenOdd, 0.0f, {80, 50, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path shape = c.shape;
        shape.SetFillRule(c.rule);
        const PixelImage image = Coverage(100, 100, [&](VectorPainter& p) { p.Fill(shape, kWhite); });
        EXPECT_NEAR(Alpha(image, 50, 50), c.centre, kStep);
        ExpectCoverage(image, {c.control});
    }
    const PixelImage holed = Coverage(
        100, 100, [&](VectorPainter& p) { p.Fill(Path(ring).SetFillRule(FillRule::EvenOdd), kWhite); });
    EXPECT_NEAR(Area(holed), kPi * (1600.0f - 400.0f), 0.01f * kPi * 1200.0f);
}

TEST(VectorPainterFill, RoundedCornersAndCurvesHaveTheirTrueArea) {
    struct Case {
        const char* name;
        Path shape;
        float area;
    };
    // Four cubics with the usual 0.5523 handle approximate a circle to well under 0.1 %.
    const float k = 0.5522847f * 40.0f;
    Path cubicCircle;
    cubicCircle.MoveTo({90, 50})
        .CubicTo({90, 50 + k}, {50 + k, 90}, {50, 90})
        .CubicTo({50 - k, 90}, {10, 50 + k}, {10, 50})
        .CubicTo({10, 50 - k}, {50 - k, 10}, {50, 10})
        .CubicTo({50 + k, 10}, {90, 50 - k}, {90, 50})
        .Close();
    Path parabola; // a parabolic segment is 2/3 of its bounding box
    parabola.MoveTo({10, 90}).QuadTo({50, 10}, {90, 90}).Close();
    const std::vector<Case> cases = {
        {"rounded rect", Path::RoundedRect(10.0f, 20.0f, 80.0f, 60.0f, 15.0f),
         80.0f * 60.0f - (4.0f - kPi) * 225.0f},
        {"radius beyond half is a stadium", Path::RoundedRect(10.0f, 30.0f, 80.0f, 40.0f, 99.0f),
         40.0f * 40.0f + kPi * 400.0f},
        {"ellipse", Path::Ellipse(50.0f, 50.0f, 40.0f, 20.0f), kPi * 800.0f},
        {"cubic circle", cubicCircle, kPi * 1600.0f},
        {"quadratic", parabola, 2.0f / 3.0f * 80.0f * 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelImage image = Coverage(100, 100, [&](VectorPainter& p) { p.Fill(c.shape, kWhite); });
        EXPECT_NEAR(Area(image), c.area, 0.003f * c.area);
    }
    // The rounded corner leaves the rect's corner pixel empty.
    const PixelImage rounded =
        Coverage(100, 100, [](VectorPainter& p) { p.Fill(Path::RoundedRect(10, 20, 80, 60, 15), kWhite); });
    ExpectCoverage(rounded, {{10, 20, 0.0f}, {89, 79, 0.0f}, {50, 20, 1.0f}, {10, 50, 1.0f}});
}

TEST(VectorPainterFill, ShapesPartlyOrWhollyOutsideAreClipped) {
    struct Case {
        const char* name;
        Path shape;
        float area;
    };
    const std::vector<Case> cases = {
        {"quarter circle at the corner", Path::Circle(0.0f, 0.0f, 20.0f), kPi * 400.0f / 4.0f},
        {"half circle at the right edge", Path::Circle(50.0f, 25.0f, 10.0f), kPi * 100.0f / 2.0f},
        {"band far wider than the image", Path::Rect(-1e6f, 10.0f, 2e6f, 5.0f), 50.0f * 5.0f},
        {"huge coordinates", Path::Rect(-1e30f, -1e30f, 2e30f, 2e30f), 50.0f * 50.0f},
        // Below y = (x + 100) / 4, which enters at y = 25 and leaves at y = 37.5.
        {"diagonal crossing both sides", Path::Polygon({{-100, 0}, {100, 50}, {-100, 50}}),
         50.0f * (50.0f - 0.5f * (25.0f + 37.5f))},
        {"wholly outside", Path::Circle(-30.0f, 20.0f, 10.0f), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelImage image = Coverage(50, 50, [&](VectorPainter& p) { p.Fill(c.shape, kWhite); });
        EXPECT_NEAR(Area(image), c.area, 0.01f * c.area + 0.5f);
    }
}

TEST(VectorPainterFill, CoordinatesAtTheEdgeOfFloatRangeDoNotBreakDrawing) {
    // Differences of such points overflow to infinity; whatever is drawn must stay in range.
    const float big = 3e38f;
    const Path wild = Path::Polygon({{-big, -big}, {big, 1.0f}, {-big, big}});
    const PixelImage image = Coverage(50, 50, [&](VectorPainter& p) {
        p.Fill(wild, kWhite);
        p.Stroke(wild, 3.0f, kWhite);
        p.Shadow(wild, 4.0f, {big, -big}, kWhite);
        p.Stroke(Path::Line({-big, 25.0f}, {big, 25.0f}), 1e30f, kWhite);
    });
    const float area = Area(image);
    EXPECT_GE(area, 0.0f);
    EXPECT_LE(area, 2500.0f);
}

TEST(VectorPainterStar, HasItsNumberOfTipsAtItsRotation) {
    struct Case {
        int points;
        float rotationDeg;
    };
    const std::vector<Case> cases = {{5, 0.0f}, {3, 17.0f}, {6, 30.0f}, {8, 45.0f}, {12, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points at " + std::to_string(c.rotationDeg) + " deg");
        const PixelImage image = Coverage(200, 200, [&](VectorPainter& p) {
            p.Fill(Path::Star(100.0f, 100.0f, 80.0f, 40.0f, c.points, c.rotationDeg), kWhite);
        });
        // Walk a circle between the radii: every tip is one covered run. Pixels right on an
        // edge keep the state before them, so anti-aliased rims do not count as extra runs.
        const int samples = 1440;
        std::vector<bool> covered;
        bool inside = Alpha(image, 100, 100 - 62) > 0.5f;
        for (int i = 0; i < samples; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / samples;
            const float alpha = Alpha(image, static_cast<int>(100.0f + 62.0f * std::cos(a)),
                                      static_cast<int>(100.0f + 62.0f * std::sin(a)));
            if (alpha > 0.9f) inside = true;
            if (alpha < 0.1f) inside = false;
            covered.push_back(inside);
        }
        int tips = 0;
        for (int i = 0; i < samples; ++i)
            if (covered[static_cast<std::size_t>(i)] &&
                !covered[static_cast<std::size_t>((i + samples - 1) % samples)])
                ++tips;
        EXPECT_EQ(tips, c.points);
        // The first tip points straight up turned by the rotation; the valley beside it is empty.
        const float tip = (c.rotationDeg - 90.0f) * kPi / 180.0f;
        const float valley = tip + kPi / static_cast<float>(c.points);
        EXPECT_EQ(Alpha(image, static_cast<int>(100.0f + 75.0f * std::cos(tip)),
                        static_cast<int>(100.0f + 75.0f * std::sin(tip))),
                  1.0f);
        EXPECT_EQ(Alpha(image, static_cast<int>(100.0f + 60.0f * std::cos(valley)),
                        static_cast<int>(100.0f + 60.0f * std::sin(valley))),
                  0.0f);
    }
}

TEST(VectorPainterStroke, BandHasTheRequestedWidth) {
    struct Case {
        float width;
        float y;
        float peak; // coverage of the most covered pixel across the band
    };
    const std::vector<Case> cases = {{1.0f, 50.5f, 1.0f},  {3.0f, 50.5f, 1.0f}, {4.0f, 50.0f, 1.0f},
                                     {2.5f, 50.25f, 1.0f}, {0.5f, 50.5f, 0.5f}, {10.0f, 47.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + " at y " + std::to_string(c.y));
        const PixelImage h = Coverage(100, 100, [&](VectorPainter& p) {
            p.Stroke(Path::Line({10.0f, c.y}, {90.0f, c.y}), c.width, kWhite);
        });
        const PixelImage v = Coverage(100, 100, [&](VectorPainter& p) {
            p.Stroke(Path::Line({c.y, 10.0f}, {c.y, 90.0f}), c.width, kWhite);
        });
        float across = 0.0f;
        float acrossV = 0.0f;
        float peak = 0.0f;
        for (int i = 0; i < 100; ++i) {
            across += Alpha(h, 50, i);
            acrossV += Alpha(v, i, 50);
            peak = std::max(peak, Alpha(h, 50, i));
            // Nothing farther than half the width plus a pixel.
            if (std::fabs(i + 0.5f - c.y) > 0.5f * c.width + 1.0f) {
                ASSERT_EQ(Alpha(h, 50, i), 0.0f) << i;
            }
        }
        EXPECT_NEAR(across, c.width, 0.02f);
        EXPECT_NEAR(acrossV, c.width, 0.02f);
        EXPECT_NEAR(peak, c.peak, kStep);
    }
    // A diagonal band crosses a column over width × √2.
    const PixelImage d = Coverage(100, 100, [](VectorPainter& p) {
        p.Stroke(Path::Line({10, 10}, {90, 90}), 4.0f, kWhite);
    });
    float across = 0.0f;
    for (int y = 0; y < 100; ++y) across += Alpha(d, 50, y);
    EXPECT_NEAR(across, 4.0f * std::sqrt(2.0f), 0.03f);
}

TEST(VectorPainterStroke, OutlinesWithoutFillingAndCapsOpenEndsRound) {
    // Centred on the outline: 2 px either side of x = 20, nothing inside.
    const PixelImage box =
        Coverage(100, 100, [](VectorPainter& p) { p.Stroke(Path::Rect(20, 20, 60, 60), 4.0f, kWhite); });
    ExpectCoverage(box, {{17, 50, 0.0f},
                         {18, 50, 1.0f},
                         {21, 50, 1.0f},
                         {22, 50, 0.0f},
                         {50, 50, 0.0f},
                         {50, 18, 1.0f},
                         {78, 50, 1.0f},
                         {50, 81, 1.0f},
                         {50, 82, 0.0f},
                         // the outer corner is rounded, the square corner pixel stays empty
                         {17, 17, 0.0f},
                         {19, 19, 1.0f}});

    // Width 10 from (20, 50) to (60, 50): a round cap reaches 5 px past the end along the line
    // but not into the corner a square cap would fill.
    const PixelImage line = Coverage(100, 100, [](VectorPainter& p) {
        p.Stroke(Path::Line({20, 50}, {60, 50}), 10.0f, kWhite);
    });
    ExpectCoverage(
        line,
        {{16, 49, 1.0f}, {63, 50, 1.0f}, {15, 45, 0.0f}, {64, 54, 0.0f}, {40, 45, 1.0f}, {40, 55, 0.0f}});

    // An open path is not closed by its stroke.
    Path corner;
    corner.MoveTo({10, 10}).LineTo({90, 10}).LineTo({90, 90});
    const PixelImage open = Coverage(100, 100, [&](VectorPainter& p) { p.Stroke(corner, 3.0f, kWhite); });
    ExpectCoverage(open, {{50, 10, 1.0f}, {90, 50, 1.0f}, {50, 50, 0.0f}, {30, 30, 0.0f}});
}

TEST(VectorPainterPaint, GradientsReachTheirStopColoursAtTheEnds) {
    const Rgba8 red{255, 0, 0, 255};
    const Rgba8 blue{0, 0, 255, 255};
    PixelImage linear(100, 2);
    VectorPainter(linear).Fill(Path::Rect(0, 0, 100, 2), Paint::Linear({20, 0}, {80, 0}, red, blue));
    EXPECT_EQ(linear.Get(0, 0), red); // before the start: the first colour
    EXPECT_EQ(linear.Get(19, 1), red);
    EXPECT_EQ(linear.Get(80, 0), blue); // past the end: the last colour
    EXPECT_EQ(linear.Get(99, 1), blue);
    const Rgba8 mid = linear.Get(50, 0); // t = 30.5 / 60
    EXPECT_NEAR(mid.r, 255 * (1.0f - 30.5f / 60.0f), 1.0f);
    EXPECT_NEAR(mid.b, 255 * (30.5f / 60.0f), 1.0f);
    for (int x = 1; x < 100; ++x) EXPECT_LE(linear.Get(x, 0).r, linear.Get(x - 1, 0).r) << x;

    PixelImage radial(100, 100);
    VectorPainter(radial).Fill(Path::Rect(0, 0, 100, 100),
                               Paint::Radial({50, 50}, 40, kWhite, Rgba8{0, 0, 0, 255}));
    EXPECT_NEAR(radial.Get(50, 50).g, 255 * (1.0f - std::sqrt(0.5f) / 40.0f), 1.0f); // 0.7 px out
    EXPECT_EQ(radial.Get(95, 50), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(radial.Get(0, 0), (Rgba8{0, 0, 0, 255}));
    EXPECT_NEAR(radial.Get(70, 50).g, 255 * (1.0f - 20.5f / 40.0f), 1.0f);

    // Stops given out of order are sorted; three stops pass through the middle one.
    PixelImage three(100, 1);
    VectorPainter(three).Fill(
        Path::Rect(0, 0, 100, 1),
        Paint::Linear({0, 0}, {100, 0}, {{1.0f, blue}, {0.0f, red}, {0.5f, Rgba8{0, 255, 0, 255}}}));
    EXPECT_GE(three.Get(0, 0).r, 250);
    EXPECT_GE(three.Get(50, 0).g, 250);
    EXPECT_GE(three.Get(99, 0).b, 250);
}

TEST(VectorPainterPaint, FadingToTransparentKeepsTheColour) {
    // Mixing with alpha weighted in: halfway to transparent black is half-transparent red, not
    // dark red.
    PixelImage image(100, 1);
    VectorPainter(image).Fill(Path::Rect(0, 0, 100, 1),
                              Paint::Linear({0, 0}, {100, 0}, Rgba8{255, 0, 0, 255}, Rgba8::Transparent()));
    const Rgba8 mid = image.Get(50, 0);
    EXPECT_EQ(mid.r, 255);
    EXPECT_NEAR(mid.a, 255 * (1.0f - 50.5f / 100.0f), 1.0f);
    EXPECT_EQ(image.Get(99, 0).r, 255);
}

TEST(VectorPainterShadow, IsOffsetSoftAndKeepsItsWeight) {
    const float blur = 8.0f;
    const glm::vec2 offset{6.0f, 10.0f};
    const PixelImage soft = Coverage(
        140, 140, [&](VectorPainter& p) { p.Shadow(Path::Rect(30, 30, 40, 40), blur, offset, kWhite); });
    const PixelImage hard = Coverage(
        140, 140, [&](VectorPainter& p) { p.Shadow(Path::Rect(30, 30, 40, 40), 0.0f, offset, kWhite); });

    // Its centre of mass moved by the offset, and blurring spreads the alpha without losing it.
    for (const PixelImage* image : {&soft, &hard}) {
        double sum = 0.0;
        double sx = 0.0;
        double sy = 0.0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 140; ++x) {
                const double a = Alpha(*image, x, y);
                sum += a;
                sx += a * (x + 0.5);
                sy += a * (y + 0.5);
            }
        EXPECT_NEAR(sum, 1600.0, 16.0);
        EXPECT_NEAR(sx / sum, 50.0 + offset.x, 0.25);
        EXPECT_NEAR(sy / sum, 50.0 + offset.y, 0.25);
    }

    // From the middle outwards across the right edge (x = 76) alpha only falls, through many
    // levels, and reaches beyond the shape; the unblurred one steps straight from full to none.
    const int row = 60;
    std::set<int> levels;
    for (int x = 56; x < 139; ++x) {
        EXPECT_LE(soft.Get(x + 1, row).a, soft.Get(x, row).a) << x;
        const int a = soft.Get(x, row).a;
        if (a > 0 && a < 255) levels.insert(a);
    }
    EXPECT_EQ(soft.Get(56, row).a, 255);
    EXPECT_GE(levels.size(), 8u);
    EXPECT_GT(soft.Get(76 + 4, row).a, 0);
    EXPECT_LT(soft.Get(76 - 4, row).a, 255);
    EXPECT_EQ(soft.Get(76 + static_cast<int>(2.0f * blur), row).a, 0);
    EXPECT_EQ(hard.Get(75, row).a, 255);
    EXPECT_EQ(hard.Get(76, row).a, 0);
}

TEST(VectorPainterShadow, ShapeJustOutsideStillBleedsIn) {
    // Cut off at the image's edge, the blur would fade towards the edge as if the shape ended.
    const PixelImage image = Coverage(60, 60, [](VectorPainter& p) {
        p.Shadow(Path::Rect(-40, 0, 60, 60), 6.0f, {0, 0}, kWhite);
    });
    EXPECT_EQ(image.Get(0, 30).a, 255);
    EXPECT_EQ(image.Get(10, 30).a, 255);
    EXPECT_GT(image.Get(22, 30).a, 0);
    EXPECT_LT(image.Get(18, 30).a, 255);
}

TEST(VectorPainter, BadInputIsLoggedAndDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(VectorPainter&)> draw;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"NaN point",
         [&](VectorPainter& p) {
             p.Fill(Path::Polygon({{0, 0}, {nan, 5}, {5, 5}}), kWhite);
         },
         "non-finite"},
        {"infinite point",
         [&](VectorPainter& p) {
             p.Stroke(Path::Line({0, 0}, {inf, 5}), 2.0f, kWhite);
         },
         "non-finite"},
        {"zero stroke", [](VectorPainter& p) { p.Stroke(Path::Rect(2, 2, 5, 5), 0.0f, kWhite); }, "width"},
        {"negative stroke", [](VectorPainter& p) { p.Stroke(Path::Rect(2, 2, 5, 5), -3.0f, kWhite); },
         "width"},
        {"NaN stroke", [&](VectorPainter& p) { p.Stroke(Path::Rect(2, 2, 5, 5), nan, kWhite); }, "width"},
        {"NaN shadow offset",
         [&](VectorPainter& p) {
             p.Shadow(Path::Rect(2, 2, 5, 5), 2.0f, {nan, 0}, kWhite);
         },
         "offset"},
        {"star of one point", [](VectorPainter& p) { p.Fill(Path::Star(8, 8, 6, 3, 1), kWhite); }, "Star"},
        {"negative radius", [](VectorPainter& p) { p.Fill(Path::Circle(8, 8, -2), kWhite); }, "Ellipse"},
        {"two-point polygon",
         [](VectorPainter& p) {
             p.Fill(Path::Polygon({{0, 0}, {9, 9}}), kWhite);
         },
         "Polygon"},
        {"gradient without stops",
         [](VectorPainter& p) {
             p.Fill(Path::Rect(0, 0, 16, 16), Paint::Linear({0, 0}, {9, 0}, {}));
         },
         "no colour stops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const PixelImage image = Coverage(16, 16, c.draw);
        EXPECT_EQ(Area(image), 0.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged));
    }

    // Recoverable values are logged and replaced by a safe one.
    LogCapture log;
    const PixelImage shadow = Coverage(16, 16, [](VectorPainter& p) {
        p.Shadow(Path::Rect(4, 4, 8, 8), -5.0f, {0, 0}, kWhite);
    });
    EXPECT_NEAR(Area(shadow), 64.0f, 0.5f); // drawn unblurred
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "blur radius"));
    PixelImage flat(4, 1);
    VectorPainter(flat).Fill(Path::Rect(0, 0, 4, 1),
                             Paint::Linear({2, 0}, {2, 0}, Rgba8{255, 0, 0, 255}, Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(flat.Get(0, 0), (Rgba8{0, 0, 255, 255})); // a gradient of no length: its last colour
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no length"));
}

TEST(Path, TransformsMoveTheBounds) {
    struct Case {
        const char* name;
        Path path;
        glm::vec4 bounds;
    };
    glm::mat3 shift(1.0f);
    shift[2] = glm::vec3(5.0f, -2.0f, 1.0f);
    const std::vector<Case> cases = {
        {"translate", Path::Rect(10, 10, 20, 10).Translate({3, 4}), {13, 14, 33, 24}},
        {"rotate a quarter turn clockwise",
         Path::Rect(10, 10, 20, 10).Rotate(90.0f, {10, 10}),
         {0, 10, 10, 30}},
        {"mirror about x = 50", Path::Rect(10, 10, 20, 10).Scale({-1, 1}, {50, 0}), {70, 10, 90, 20}},
        {"matrix", Path::Rect(10, 10, 20, 10).Transform(shift), {15, 8, 35, 18}},
        {"empty", Path(), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec4 b = c.path.Bounds();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i], c.bounds[i], 1e-4f) << i;
    }
}

} // namespace
