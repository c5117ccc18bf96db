/*
 * Draws the battle scene's artwork as vector shapes and registers it as named sprites: layered
 * backgrounds for a set of worlds, and the small battle and particle sprites. A world number
 * selects a builder that returns layer pictures from back to front, each holding its scale, height
 * and draw callback. RegisterWorld turns each picture into a sprite, wrapping the painter in a
 * Layer so the callback can work in world units with y up. The small sprites instead draw in
 * canvas pixels with y down. Both registering methods first look up one sprite name and do nothing
 * if it is already there.
 */
#include "game/art/BrevantGBattleArt.h"
#include "engine/core/Mathf.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/BrevantGArtStyle.h"

namespace Brevant {
namespace {

using eng::GradientStop;
using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;

using eng::kPi;
const Rgba8 kOutline = BrevantGArtStyle::OUTLINE;
const Rgba8 kShadow = BrevantGArtStyle::SHADOW;
const Rgba8 kHighlight = BrevantGArtStyle::HIGHLIGHT;

// Indexed by world number, in the same order as the cases in WorldLayers. A larger WORLD_COUNT
// without a new name here still compiles but leaves a null entry, which LayerSprite would then add
// to a string.
const char* const kWorldNames[BrevantGBattleArt::WORLD_COUNT] = {"Meadow", "Desert", "Snowfield", "Volcano",
                                                                 "NightCastle"};
// Back to front, matching the order in which each world's builder lists its pictures. The position
// in that list decides the name a picture is registered under.
const char* const kLayerNames[BrevantGBattleArt::MAX_LAYERS] = {"Sky", "Far", "Mid", "Near"};

// ---- Small sprites: the house look (shadow, gradient body, dark outline, one highlight) ------

void DrawCoin(VectorPainter& p) {
    // The centre is (32, 31) on a 64 × 64 canvas; the inner ring shares it, and so does the bar,
    // which covers x 29 to 35 and y 21 to 41. Move them together.
    BrevantGArtStyle::Body(p, Path::Circle(32, 31, 25), Rgba8::Hex(0xffe36b), Rgba8::Hex(0xf0a000));
    p.Stroke(Path::Circle(32, 31, 17), 2.5f, Paint::Solid(Rgba8::Hex(0xc27c00)));
    p.Fill(Path::RoundedRect(29, 21, 6, 20, 3), Paint::Solid(Rgba8::Hex(0xd98e00)));
    BrevantGArtStyle::Highlight(p, 23, 19, 8, 4);
}

void DrawFlagPole(VectorPainter& p) {
    // 24 × 240: a wooden pole with a gold knob on top.
    BrevantGArtStyle::Body(p, Path::RoundedRect(8, 18, 8, 218, 4), Rgba8::Hex(0xb07a4e), Rgba8::Hex(0x6e4528),
                           2.5f);
    // Drawn after the pole so that it covers the pole's top: the knob reaches down to y = 20 while
    // the pole starts at y = 18.
    BrevantGArtStyle::Body(p, Path::Circle(12, 12, 8), Rgba8::Hex(0xffe066), Rgba8::Hex(0xe0a000), 2.5f);
    BrevantGArtStyle::Highlight(p, 9, 9, 3, 2);
}

// A banner hanging from its left edge with a swallow-tail end; the emblem comes on top.
Path BannerShape() {
    Path banner;
    // Laid out for the 128 × 92 canvas that both flags use. The straight left edge at x = 6 is the
    // side that meets the pole, and the banner sprite's pivot is matched to its top corner (6, 8).
    banner.MoveTo({6, 8});
    banner.CubicTo({50, 0}, {90, 16}, {122, 8});
    // The notch of the swallow tail: the outline cuts back from x = 122 to x = 104 halfway down,
    // then returns to x = 122.
    banner.LineTo({104, 44});
    banner.LineTo({122, 82});
    banner.CubicTo({90, 90}, {50, 74}, {6, 82});
    banner.Close();
    return banner;
}

void DrawOppFlag(VectorPainter& p) {
    BrevantGArtStyle::Body(p, BannerShape(), Rgba8::Hex(0xff7a4d), Rgba8::Hex(0xc8321e));
    // Crossed swords: the opponent's mark.
    const Rgba8 steel = Rgba8::Hex(0xfff1e0);
    // Both wide dark strokes go down before either light one. The 6 px under the 3 px leaves a 1.5
    // px border on each side, and no dark edge cuts across the steel where the blades cross.
    p.Stroke(Path::Line({34, 24}, {70, 62}), 6.0f, Paint::Solid(kOutline));
    p.Stroke(Path::Line({70, 24}, {34, 62}), 6.0f, Paint::Solid(kOutline));
    p.Stroke(Path::Line({34, 24}, {70, 62}), 3.0f, Paint::Solid(steel));
    p.Stroke(Path::Line({70, 24}, {34, 62}), 3.0f, Paint::Solid(steel));
    BrevantGArtStyle::Highlight(p, 30, 16, 14, 3);
}

void DrawPlayerFlag(VectorPainter& p) {
    BrevantGArtStyle::Body(p, BannerShape(), Rgba8::Hex(0x62d4ff), Rgba8::Hex(0x1f6fd1));
    // A crowned star: the player's mark.
    Path star = Path::Star(54, 46, 20, 9, 5);
    // The gradient spans the star exactly: centre y 46 with outer radius 20 gives 26 to 66. Change
    // these ends along with the star's position or size.
    p.Fill(star, Paint::Linear({0, 26}, {0, 66}, Rgba8::Hex(0xfff27a), Rgba8::Hex(0xffb300)));
    p.Stroke(star, 2.5f, Paint::Solid(kOutline));
    BrevantGArtStyle::Highlight(p, 30, 16, 14, 3);
}

void DrawChest(VectorPainter& p) {
    // 128 × 112, standing on its bottom edge.
    Path base = Path::RoundedRect(10, 50, 108, 56, 8);
    // The lid covers y 16 to 56 and the base starts at y 50, so they overlap by 6 px and no gap
    // shows between them. The base has to be drawn first.
    Path lid = Path::RoundedRect(6, 16, 116, 40, 18);
    p.Shadow(base, 4.0f, {0.0f, 3.0f}, kShadow);
    BrevantGArtStyle::Body(p, base, Rgba8::Hex(0xc98a4f), Rgba8::Hex(0x8a5530));
    BrevantGArtStyle::Body(p, lid, Rgba8::Hex(0xe0a15e), Rgba8::Hex(0xa8683a));
    // Gold bands, the lock and a plank line.
    const Rgba8 goldTop = Rgba8::Hex(0xffe066);
    const Rgba8 goldBottom = Rgba8::Hex(0xe09a00);
    // Each band is 10 px wide, so 24 to 34 and 94 to 104 mirror each other about the centre at x =
    // 64. They run from y 18 to 104, crossing both lid and base, and so must come after the two
    // bodies.
    for (float x : {24.0f, 94.0f}) {
        Path band = Path::Rect(x, 18, 10, 86);
        p.Fill(band, Paint::Linear({0, 18}, {0, 104}, goldTop, goldBottom));
        p.Stroke(band, 2.0f, Paint::Solid(kOutline));
    }
    p.Stroke(Path::Line({14, 78}, {114, 78}), 2.0f, Paint::Solid(Rgba8::Hex(0x6e4022)));
    // Covers y 44 to 72, straddling the seam between lid and base. It comes after the plank line
    // so that the line does not run across it.
    Path lock = Path::RoundedRect(52, 44, 24, 28, 6);
    BrevantGArtStyle::Body(p, lock, goldTop, goldBottom, 2.5f);
    // The keyhole is a disc with a slot below it; the slot starts at y = 57, inside the disc that
    // ends at y = 59, so the two join into one shape.
    p.Fill(Path::Circle(64, 55, 4), Paint::Solid(kOutline));
    p.Fill(Path::Rect(62, 57, 4, 8), Paint::Solid(kOutline));
    BrevantGArtStyle::Highlight(p, 36, 24, 18, 4);
}

// Particle sprites are drawn light so a particle's colour tints them.
void DrawSpark(VectorPainter& p) {
    // The glow fades to zero alpha at radius 12, while the star's tips reach radius 15 and stand
    // out beyond it. With the centre at 16 on a 32 px canvas, 1 px of margin remains.
    p.Fill(Path::Circle(16, 16, 12),
           Paint::Radial({16, 16}, 12, Rgba8::Hex(0xffffff, 200), Rgba8::Hex(0xffffff, 0)));
    p.Fill(Path::Star(16, 16, 15, 3.5f, 4), Paint::Solid(Rgba8::Hex(0xffffff)));
}

void DrawPuff(VectorPainter& p) {
    Path puff;
    puff.Add(Path::Circle(32, 36, 18)).Add(Path::Circle(20, 30, 12)).Add(Path::Circle(44, 30, 12));
    puff.Add(Path::Circle(32, 22, 13));
    // No outline: the overlapping lobes would each show theirs.
    p.Fill(puff, Paint::Radial({30, 24}, 32, Rgba8::Hex(0xffffff), Rgba8::Hex(0xc8c8d4)));
}

void DrawStar(VectorPainter& p) {
    BrevantGArtStyle::Body(p, Path::Star(16, 17, 14, 6, 5), Rgba8::Hex(0xfff27a), Rgba8::Hex(0xffb300), 2.0f);
}

void DrawRing(VectorPainter& p) {
    p.Stroke(Path::Circle(32, 32, 26), 5.0f, Paint::Solid(Rgba8::Hex(0xffffff)));
    // A translucent stroke twice as wide on the same circle, giving a soft 2.5 px fringe on both
    // sides of the solid ring. Its outer edge is at 26 + 5 = 31, just inside the canvas half-width
    // of 32.
    p.Stroke(Path::Circle(32, 32, 26), 10.0f, Paint::Solid(Rgba8::Hex(0xffffff, 70)));
}

void DrawHeart(VectorPainter& p) {
    Path heart = Path::Polygon(
        {{16, 28}, {5, 17}, {4, 10}, {8, 5}, {12, 4}, {16, 8}, {20, 4}, {24, 5}, {28, 10}, {27, 17}});
    BrevantGArtStyle::Body(p, heart, Rgba8::Hex(0xff8a8a), Rgba8::Hex(0xe0303f), 2.0f);
    BrevantGArtStyle::Highlight(p, 10, 10, 3, 2);
}

void DrawShield(VectorPainter& p) {
    Path shield = Path::Polygon({{16, 3}, {27, 7}, {26, 18}, {16, 29}, {6, 18}, {5, 7}});
    BrevantGArtStyle::Body(p, shield, Rgba8::Hex(0x8fd4ff), Rgba8::Hex(0x2b6fd6), 2.0f);
    BrevantGArtStyle::Highlight(p, 12, 9, 3, 2);
}

void DrawDebris(VectorPainter& p) {
    Path rock = Path::Polygon({{6, 12}, {14, 4}, {26, 7}, {29, 19}, {20, 28}, {8, 25}});
    BrevantGArtStyle::Body(p, rock, Rgba8::Hex(0xd8cfc4), Rgba8::Hex(0x8f8478), 2.0f);
}

void DrawConfetti(VectorPainter& p) {
    // Plain white with no outline or gradient, so a tint shows as one flat colour.
    p.Fill(Path::RoundedRect(2, 5, 12, 6, 2), Paint::Solid(Rgba8::Hex(0xffffff)));
}

void DrawSmallCoin(VectorPainter& p) {
    // The colours of DrawCoin at a smaller size, without the inner ring and bar. Change both if
    // the coin's colours change.
    BrevantGArtStyle::Body(p, Path::Circle(12, 12, 9), Rgba8::Hex(0xffe36b), Rgba8::Hex(0xf0a000), 2.0f);
    BrevantGArtStyle::Highlight(p, 9, 8, 3, 2);
}

// ---- Backgrounds ----------------------------------------------------------------------------

// One layer picture: LAYER_WIDTH world units wide, `heightUnits` tall, with helpers that take
// world units measured from the picture's bottom-left (y up) and a seamless left-right repeat.
struct Layer {
    // A reference, not a copy: a Layer may be used only while the painter handed to the draw
    // callback is alive.
    VectorPainter& p;
    // Pixels per world unit, the scale for both directions.
    float ppu;
    float heightUnits;
    float W = BrevantGBattleArt::LAYER_WIDTH;

    // Converts world units to canvas pixels and flips y, because the canvas counts down from the
    // top. With ppu 32 and height 8, Pt(1, 6) is (32, 64), and Pt(0, 8) is the top-left corner (0,
    // 0).
    glm::vec2 Pt(float x, float y) const { return {x * ppu, (heightUnits - y) * ppu}; }
    // For lengths such as widths and radii, which need scaling but no flip. Positions must go
    // through Pt.
    float Px(float units) const { return units * ppu; }

    // A periodic ridge: base + Σ amp·sin(2π·freq·x/W + phase), freq whole so it repeats.
    struct Wave {
        float amp;
        int freq;
        float phase;
    };
    float Ridge(float x, float base, const std::vector<Wave>& waves) const {
        // The result is a height in world units and cannot leave base ± the sum of the amplitudes.
        // For base 1.5 with amplitudes 0.3 and 0.15 it stays within 1.05 to 1.95. Scenery calls
        // this with the same base and waves as the hills to find where its feet belong.
        float y = base;
        for (const Wave& w : waves)
            y += w.amp * std::sin(2.0f * kPi * static_cast<float>(w.freq) * x / W + w.phase);
        return y;
    }
    // The area below a ridge (filled past both edges so repeats meet).
    Path RidgeArea(float base, const std::vector<Wave>& waves, float step = 0.05f) const {
        std::vector<glm::vec2> pts;
        // The polygon starts and ends one unit below the picture, so its closing edge stays out of
        // sight.
        pts.push_back(Pt(-0.5f, -1.0f));
        // Sampling runs half a unit past both sides. The added-up step may stop slightly short of
        // W + 0.5, but that still lies beyond the right edge, so the picture is covered across its
        // whole width.
        for (float x = -0.5f; x <= W + 0.5f; x += step) pts.push_back(Pt(x, Ridge(x, base, waves)));
        pts.push_back(Pt(W + 0.5f, -1.0f));
        return Path::Polygon(pts);
    }
    Path RidgeLine(float base, const std::vector<Wave>& waves, float step = 0.05f) const {
        Path line;
        // Samples the same curve as RidgeArea, so with equal base, waves and step the stroke lies
        // on the area's edge. Starting and ending outside the picture keeps the stroke's ends
        // hidden.
        line.MoveTo(Pt(-0.5f, Ridge(-0.5f, base, waves)));
        for (float x = -0.5f + step; x <= W + 0.5f; x += step) line.LineTo(Pt(x, Ridge(x, base, waves)));
        return line;
    }
    // Draws something at x and at its repeats, so pieces cut by one edge show at the other.
    void Wrap(float x, const std::function<void(float)>& draw) const {
        // Draws three copies one picture width apart. For a piece at x = 0.2 that reaches 0.5 to
        // the left, the copy at 0.2 + W supplies the cut part at the right edge. The callback has
        // to place everything from its argument; anything placed from the outer x would land in
        // the same spot three times.
        draw(x - W);
        draw(x);
        draw(x + W);
    }
    Paint Vertical(float yTop, float yBottom, Rgba8 top, Rgba8 bottom) const {
        // Both points share x = 0, so the colour changes with height alone. The heights are world
        // units from the picture's bottom, and yTop is the larger one.
        return Paint::Linear(Pt(0, yTop), Pt(0, yBottom), top, bottom);
    }
    void FillRect(float x, float y, float w, float h, const Paint& paint) const {
        // Callers give the bottom-left corner, but the rectangle path starts at the top-left, so
        // the height is added before the flip.
        const glm::vec2 tl = Pt(x, y + h);
        p.Fill(Path::Rect(tl.x, tl.y, Px(w), Px(h)), paint);
    }
};

// One background layer before it is painted. The ppu and height also set the sprite's pixel size,
// so a change to either resizes the image as well as the drawing.
struct LayerPicture {
    float ppu;
    float heightUnits;
    std::function<void(const Layer&)> draw;
};

// Sky gradient with soft bands; shared by every world with its own colours.
void Sky(const Layer& l, Rgba8 top, Rgba8 middle, Rgba8 horizon) {
    const glm::vec2 a = l.Pt(0, l.heightUnits);
    const glm::vec2 b = l.Pt(0, 0);
    // Fills the whole picture with opaque colours in the worlds here, so it has to be the first
    // call of a sky layer. The middle colour sits at 0.55, slightly below half height.
    l.p.Fill(Path::Rect(0, 0, l.Px(l.W), l.Px(l.heightUnits)),
             Paint::Linear(
                 a, b, {GradientStop{0.0f, top}, GradientStop{0.55f, middle}, GradientStop{1.0f, horizon}}));
}

void Cloud(const Layer& l, float x, float y, float s, Rgba8 colour) {
    l.Wrap(x, [&](float cx) {
        // All lobes go into one path with a single fill. Filled one by one, a translucent colour
        // would show darker or denser where they overlap.
        Path cloud;
        cloud.Add(Path::Ellipse(l.Pt(cx, y).x, l.Pt(cx, y).y, l.Px(0.55f * s), l.Px(0.22f * s)));
        cloud.Add(
            Path::Circle(l.Pt(cx - 0.2f * s, y + 0.12f * s).x, l.Pt(cx, y + 0.12f * s).y, l.Px(0.22f * s)));
        cloud.Add(
            Path::Circle(l.Pt(cx + 0.12f * s, y + 0.18f * s).x, l.Pt(cx, y + 0.18f * s).y, l.Px(0.28f * s)));
        l.p.Fill(cloud, Paint::Solid(colour));
    });
}

void Sun(const Layer& l, float x, float y, float r, Rgba8 core, Rgba8 glow) {
    const glm::vec2 c = l.Pt(x, y);
    // The glow reaches 2.2 times the radius and is not repeated across the seam, so a sun must
    // stand at least that far from both sides. For r = 0.7 that is 1.54 units. The disc follows,
    // on top of the glow.
    l.p.Fill(Path::Circle(c.x, c.y, l.Px(r * 2.2f)),
             Paint::Radial(c, l.Px(r * 2.2f), glow, glow.WithAlpha(0)));
    l.p.Fill(Path::Circle(c.x, c.y, l.Px(r)), Paint::Solid(core));
}

// A silhouette band: filled ridge with a darker outline along its top and a lighter rim.
void Hills(const Layer& l, float base, const std::vector<Layer::Wave>& waves, Rgba8 top, Rgba8 bottom,
           Rgba8 edge, float edgeWidth = 2.5f) {
    // A fixed top for the gradient, not the measured crest. It suits waves whose amplitudes add up
    // to at most 1, as they do in the calls here; the largest is the meadow's 0.5 + 0.35 + 0.15 =
    // 1.0.
    const float peak = base + 1.0f;
    l.p.Fill(l.RidgeArea(base, waves), l.Vertical(peak, 0.0f, top, bottom));
    // The edge width is in pixels, unlike the ridge itself, so the same value looks thinner in a
    // layer with a higher ppu: 2.5 px is about 0.052 units at 48 and 0.039 at 64.
    l.p.Stroke(l.RidgeLine(base, waves), edgeWidth, Paint::Solid(edge));
}

void RoundTree(const Layer& l, float x, float groundY, float s, Rgba8 leafTop, Rgba8 leafBottom) {
    l.Wrap(x, [&](float cx) {
        // The trunk's top-left corner. Its height of 0.5·s takes it from 0.45·s down to 0.05·s
        // below groundY, so the foot sinks into the hill.
        const glm::vec2 trunk = l.Pt(cx - 0.05f * s, groundY + 0.45f * s);
        Path stem = Path::RoundedRect(trunk.x, trunk.y, l.Px(0.1f * s), l.Px(0.5f * s), l.Px(0.03f));
        l.p.Fill(stem, Paint::Solid(Rgba8::Hex(0x7a4e2d)));
        l.p.Stroke(stem, 2.0f, Paint::Solid(kOutline));
        const glm::vec2 c = l.Pt(cx, groundY + 0.7f * s);
        // Centred at 0.7·s with radius 0.32·s, the crown covers 0.38·s to 1.02·s and hides the
        // trunk's top at 0.45·s. That is why it is drawn after the trunk.
        Path crown = Path::Circle(c.x, c.y, l.Px(0.32f * s));
        l.p.Fill(crown,
                 Paint::Linear({0, c.y - l.Px(0.32f * s)}, {0, c.y + l.Px(0.32f * s)}, leafTop, leafBottom));
        l.p.Stroke(crown, 2.0f, Paint::Solid(kOutline));
        l.p.Fill(Path::Ellipse(c.x - l.Px(0.1f * s), c.y - l.Px(0.12f * s), l.Px(0.09f * s), l.Px(0.05f * s)),
                 Paint::Solid(kHighlight));
    });
}

void Pine(const Layer& l, float x, float groundY, float s, Rgba8 body, Rgba8 snow) {
    l.Wrap(x, [&](float cx) {
        Path tree = Path::Polygon(
            {l.Pt(cx, groundY + 1.2f * s), l.Pt(cx + 0.28f * s, groundY + 0.7f * s),
             l.Pt(cx + 0.14f * s, groundY + 0.72f * s), l.Pt(cx + 0.38f * s, groundY + 0.2f * s),
             l.Pt(cx - 0.38f * s, groundY + 0.2f * s), l.Pt(cx - 0.14f * s, groundY + 0.72f * s),
             l.Pt(cx - 0.28f * s, groundY + 0.7f * s)});
        // The trunk runs from 0.22·s down to just below groundY. Its top lies 0.02·s above the
        // lowest branches at 0.2·s, so the tree, drawn afterwards, covers the join.
        const glm::vec2 trunk = l.Pt(cx - 0.05f * s, groundY + 0.22f * s);
        l.p.Fill(Path::Rect(trunk.x, trunk.y, l.Px(0.1f * s), l.Px(0.24f * s)),
                 Paint::Solid(Rgba8::Hex(0x5e3a24)));
        l.p.Fill(tree, Paint::Solid(body));
        l.p.Stroke(tree, 2.0f, Paint::Solid(kOutline));
        // At 0.92·s the tree is about 0.157·s wide on each side, and the cap's 0.16·s just covers
        // it. A change to the tree's upper slope needs the same change here.
        Path cap = Path::Polygon({l.Pt(cx, groundY + 1.2f * s), l.Pt(cx + 0.16f * s, groundY + 0.92f * s),
                                  l.Pt(cx - 0.16f * s, groundY + 0.92f * s)});
        l.p.Fill(cap, Paint::Solid(snow));
    });
}

void Cactus(const Layer& l, float x, float groundY, float s) {
    l.Wrap(x, [&](float cx) {
        const Rgba8 top = Rgba8::Hex(0x7ccf5a);
        const Rgba8 bottom = Rgba8::Hex(0x3f8f3a);
        // Takes the bottom-left corner and size in world units. A corner radius of half the width
        // gives round ends, and the gradient runs from left to right across each part on its own.
        auto part = [&](float px, float py, float w, float h) {
            const glm::vec2 tl = l.Pt(px, py + h);
            Path shape = Path::RoundedRect(tl.x, tl.y, l.Px(w), l.Px(h), l.Px(w * 0.5f));
            l.p.Fill(shape, Paint::Linear({tl.x, 0}, {tl.x + l.Px(w), 0}, top, bottom));
            l.p.Stroke(shape, 2.0f, Paint::Solid(kOutline));
        };
        part(cx - 0.09f * s, groundY, 0.18f * s, 0.9f * s);
        part(cx - 0.32f * s, groundY + 0.35f * s, 0.14f * s, 0.35f * s);
        part(cx + 0.18f * s, groundY + 0.45f * s, 0.14f * s, 0.3f * s);
    });
}

void Rock(const Layer& l, float x, float groundY, float s, Rgba8 top, Rgba8 bottom) {
    l.Wrap(x, [&](float cx) {
        Path rock = Path::Polygon({l.Pt(cx - 0.3f * s, groundY), l.Pt(cx - 0.24f * s, groundY + 0.16f * s),
                                   l.Pt(cx - 0.05f * s, groundY + 0.26f * s),
                                   l.Pt(cx + 0.2f * s, groundY + 0.18f * s), l.Pt(cx + 0.3f * s, groundY)});
        // The gradient's ends are read from the finished shape, so they follow the rock's size and
        // height on the ground.
        const glm::vec4 b = rock.Bounds();
        l.p.Fill(rock, Paint::Linear({0, b.y}, {0, b.w}, top, bottom));
        l.p.Stroke(rock, 2.0f, Paint::Solid(kOutline));
    });
}

// The ground every battle stands on: a top band whose edge sits at `edgeY` (world units from
// the picture's bottom), with an outline and a lighter lip.
void Ground(const Layer& l, float edgeY, const std::vector<Layer::Wave>& waves, Rgba8 top, Rgba8 bottom,
            Rgba8 lip) {
    l.p.Fill(l.RidgeArea(edgeY, waves, 0.1f), l.Vertical(edgeY, 0.0f, top, bottom));
    // The lip is centred 0.06 below the edge and is 0.06 thick, so it covers 0.03 to 0.09 below
    // it. At 80 ppu the 3 px outline reaches only about 0.019 down and leaves the lip visible.
    // Both lines use the fill's step of 0.1 to follow the same corners.
    l.p.Stroke(l.RidgeLine(edgeY - 0.06f, waves, 0.1f), l.Px(0.06f), Paint::Solid(lip));
    l.p.Stroke(l.RidgeLine(edgeY, waves, 0.1f), 3.0f, Paint::Solid(kOutline));
}

// Picture layout (world units): sky 8 tall (bottom at -2), far 4 (bottom at -1), mid 3
// (bottom at -1.2), near 7 (bottom at -7, ground edge at 6.9 → y = -0.1).
constexpr float kSkyH = 8.0f;
constexpr float kFarH = 4.0f;
constexpr float kMidH = 3.0f;
constexpr float kNearH = 7.0f;
// Leaves 0.1 units above the edge for waves and outline. The tallest waves in use, the volcano's
// 0.05 + 0.03, plus half the outline at about 0.019, come to 0.099 and just fit; bigger ones would
// be cut off at the picture's top.
constexpr float kNearEdge = 6.9f;

// Like the other builders, returns sky, far, mid and near in that order. Detail rises towards the
// viewer: 32, 48, 64 and 80 ppu give heights of 256, 192, 192 and 560 px.
std::vector<LayerPicture> MeadowLayers() {
    return {
        {32.0f, kSkyH,
         [](const Layer& l) {
             Sky(l, Rgba8::Hex(0x5db8f5), Rgba8::Hex(0x94d4ff), Rgba8::Hex(0xe4f6ff));
             Sun(l, 7.6f, 6.4f, 0.45f, Rgba8::Hex(0xfff3a0), Rgba8::Hex(0xfff6c8, 150));
             Cloud(l, 1.5f, 5.8f, 1.3f, Rgba8::Hex(0xffffff, 235));
             Cloud(l, 4.8f, 6.6f, 0.9f, Rgba8::Hex(0xffffff, 220));
             Cloud(l, 8.6f, 5.2f, 1.1f, Rgba8::Hex(0xffffff, 230));
         }},
        {48.0f, kFarH,
         [](const Layer& l) {
             Hills(l, 1.8f, {{0.5f, 1, 0.3f}, {0.35f, 3, 1.7f}, {0.15f, 7, 0.4f}}, Rgba8::Hex(0xa6d8c0),
                   Rgba8::Hex(0x7fbf9f), Rgba8::Hex(0x5f9c80));
         }},
        {64.0f, kMidH,
         [](const Layer& l) {
             Hills(l, 1.5f, {{0.3f, 2, 0.9f}, {0.15f, 5, 2.2f}}, Rgba8::Hex(0x8fdc6a), Rgba8::Hex(0x5fb44a),
                   Rgba8::Hex(0x3f8a35));
             // The ridge is evaluated with the same base and waves as the Hills call above, so
             // each tree follows the slope; edit both places together. Lowering it by 0.1 sinks
             // the trunk behind no gap on sloping ground.
             for (float x : {0.8f, 2.9f, 3.5f, 6.1f, 8.4f})
                 RoundTree(l, x, l.Ridge(x, 1.5f, {{0.3f, 2, 0.9f}, {0.15f, 5, 2.2f}}) - 0.1f, 1.0f,
                           Rgba8::Hex(0x6fd05a), Rgba8::Hex(0x2f8f3a));
         }},
        {80.0f, kNearH,
         [](const Layer& l) {
             Ground(l, kNearEdge, {{0.04f, 3, 0.0f}, {0.02f, 11, 1.0f}}, Rgba8::Hex(0x86d957),
                    Rgba8::Hex(0x3f8f2a), Rgba8::Hex(0xb6f07a));
             // A dirt path for the units and scattered flowers.
             l.FillRect(0.0f, 5.3f, l.W, 0.9f,
                        l.Vertical(6.2f, 5.3f, Rgba8::Hex(0xd9b27a), Rgba8::Hex(0xb98a55)));
             for (int i = 0; i < 24; ++i) {
                 const float x = 0.21f + 0.41f * static_cast<float>(i);
                 // Keeps the flowers off the path between 5.3 and 6.2. Even ones stand at 6.45,
                 // above it; odd ones take 4.5, 4.8 or 4.2, as for i = 1, 3 and 5, below it.
                 const float y = (i % 2 == 0) ? 6.45f : 4.8f - 0.3f * static_cast<float>(i % 3);
                 l.Wrap(x, [&](float cx) {
                     const glm::vec2 c = l.Pt(cx, y);
                     l.p.Fill(Path::Circle(c.x, c.y, l.Px(0.05f)),
                              Paint::Solid(i % 3 == 0 ? Rgba8::Hex(0xfff07a) : Rgba8::Hex(0xff9ad0)));
                 });
             }
         }},
    };
}

std::vector<LayerPicture> DesertLayers() {
    return {
        {32.0f, kSkyH,
         [](const Layer& l) {
             Sky(l, Rgba8::Hex(0xffb766), Rgba8::Hex(0xffd89a), Rgba8::Hex(0xfff3d6));
             Sun(l, 2.2f, 6.0f, 0.7f, Rgba8::Hex(0xfff0b0), Rgba8::Hex(0xffe08a, 170));
             Cloud(l, 6.5f, 6.8f, 0.8f, Rgba8::Hex(0xfff8ec, 170));
         }},
        {48.0f, kFarH,
         [](const Layer& l) {
             // Flat-topped mesas.
             for (float x : {1.5f, 5.2f, 8.3f}) {
                 l.Wrap(x, [&](float cx) {
                     Path mesa = Path::Polygon({l.Pt(cx - 1.0f, 0.2f), l.Pt(cx - 0.6f, 2.3f),
                                                l.Pt(cx + 0.5f, 2.4f), l.Pt(cx + 0.9f, 0.2f)});
                     l.p.Fill(mesa, l.Vertical(2.4f, 0.2f, Rgba8::Hex(0xf0a872), Rgba8::Hex(0xc7784a)));
                     l.p.Stroke(mesa, 2.5f, Paint::Solid(Rgba8::Hex(0x9c5a38)));
                 });
             }
             // Drawn after the mesas to cover their feet at 0.2: the ridge never drops below 0.9 -
             // 0.3 = 0.6.
             Hills(l, 0.9f, {{0.2f, 2, 0.5f}, {0.1f, 5, 1.0f}}, Rgba8::Hex(0xf2c27e), Rgba8::Hex(0xe0a860),
                   Rgba8::Hex(0xb98048));
         }},
        {64.0f, kMidH,
         [](const Layer& l) {
             // Shared by the hill and the cactus placement, so a change to the dunes moves the
             // plants with them.
             const std::vector<Layer::Wave> dunes = {{0.35f, 2, 2.0f}, {0.12f, 3, 0.4f}};
             Hills(l, 1.3f, dunes, Rgba8::Hex(0xffd88e), Rgba8::Hex(0xe9b465), Rgba8::Hex(0xbf8a45));
             for (float x : {1.2f, 4.4f, 7.7f}) Cactus(l, x, l.Ridge(x, 1.3f, dunes) - 0.15f, 1.0f);
         }},
        {80.0f, kNearH,
         [](const Layer& l) {
             Ground(l, kNearEdge, {{0.05f, 2, 0.3f}, {0.02f, 9, 0.0f}}, Rgba8::Hex(0xffdc96),
                    Rgba8::Hex(0xd9a158), Rgba8::Hex(0xfff0c4));
             for (int i = 0; i < 9; ++i) {
                 const float x = 0.6f + 1.1f * static_cast<float>(i);
                 // The row repeats after three rocks and the size after two, so a combination
                 // returns only after six. Rock 0 sits at 4.4 with size 0.5, rock 5 at 5.6 with
                 // size 0.7.
                 Rock(l, x, 4.4f + 0.6f * static_cast<float>(i % 3), 0.5f + 0.2f * static_cast<float>(i % 2),
                      Rgba8::Hex(0xe0b07a), Rgba8::Hex(0xb07a45));
             }
         }},
    };
}

std::vector<LayerPicture> SnowfieldLayers() {
    return {
        {32.0f, kSkyH,
         [](const Layer& l) {
             Sky(l, Rgba8::Hex(0x8fb8e8), Rgba8::Hex(0xc0dcf5), Rgba8::Hex(0xf2f9ff));
             Sun(l, 6.8f, 6.5f, 0.4f, Rgba8::Hex(0xffffff), Rgba8::Hex(0xffffff, 120));
             Cloud(l, 2.4f, 6.2f, 1.4f, Rgba8::Hex(0xffffff, 200));
             Cloud(l, 8.8f, 5.6f, 1.0f, Rgba8::Hex(0xffffff, 190));
         }},
        {48.0f, kFarH,
         [](const Layer& l) {
             // Jagged peaks with snow caps: a ridge of sharp triangles.
             const std::vector<Layer::Wave> peaks = {{0.7f, 2, 0.0f}, {0.4f, 5, 1.3f}, {0.12f, 13, 0.7f}};
             // Snow down to a band below the ridge, rock below that, one outline over both.
             l.p.Fill(l.RidgeArea(1.9f, peaks), Paint::Solid(Rgba8::Hex(0xf4f9ff)));
             // The first two waves equal those of the peaks, so the rock follows the same
             // mountains, while the third differs to make the snow line uneven. The snow is 0.45 ±
             // at most 0.32 deep, so the rock never breaks through the ridge.
             l.p.Fill(l.RidgeArea(1.9f - 0.45f, {{0.7f, 2, 0.0f}, {0.4f, 5, 1.3f}, {0.2f, 13, 2.2f}}),
                      l.Vertical(2.4f, 0.0f, Rgba8::Hex(0xa9c3dd), Rgba8::Hex(0x7f9fc2)));
             l.p.Stroke(l.RidgeLine(1.9f, peaks), 2.5f, Paint::Solid(Rgba8::Hex(0x5c7ea4)));
         }},
        {64.0f, kMidH,
         [](const Layer& l) {
             const std::vector<Layer::Wave> drifts = {{0.2f, 2, 1.0f}, {0.1f, 4, 0.3f}};
             Hills(l, 1.2f, drifts, Rgba8::Hex(0xf4faff), Rgba8::Hex(0xcfe2f3), Rgba8::Hex(0x9bb8d6));
             // The pine's size comes from its position, between 0.8 and 1.0, which varies the row
             // without random numbers. At x = 0.6 it is about 1.0, at x = 3.8 about 0.81. It is
             // worked out before Wrap runs, so the repeated copies match.
             for (float x : {0.6f, 1.1f, 3.8f, 6.6f, 7.2f, 9.1f})
                 Pine(l, x, l.Ridge(x, 1.2f, drifts) - 0.15f, 0.9f + 0.1f * std::sin(x * 3.0f),
                      Rgba8::Hex(0x4f8a7e), Rgba8::Hex(0xffffff));
         }},
        {80.0f, kNearH,
         [](const Layer& l) {
             Ground(l, kNearEdge, {{0.05f, 3, 0.6f}, {0.02f, 10, 0.0f}}, Rgba8::Hex(0xffffff),
                    Rgba8::Hex(0xc7dcf0), Rgba8::Hex(0xe8f4ff));
             // Icy patches.
             for (int i = 0; i < 5; ++i) {
                 const float x = 1.0f + 2.0f * static_cast<float>(i);
                 l.Wrap(x, [&](float cx) {
                     const glm::vec2 c = l.Pt(cx, 4.3f + 0.7f * static_cast<float>(i % 2));
                     l.p.Fill(Path::Ellipse(c.x, c.y, l.Px(0.6f), l.Px(0.12f)),
                              Paint::Solid(Rgba8::Hex(0xa8d4f0, 160)));
                 });
             }
         }},
    };
}

std::vector<LayerPicture> VolcanoLayers() {
    return {
        {32.0f, kSkyH,
         [](const Layer& l) {
             Sky(l, Rgba8::Hex(0x3a1a2e), Rgba8::Hex(0x8a3a3a), Rgba8::Hex(0xff9a55));
             Cloud(l, 2.0f, 6.4f, 1.5f, Rgba8::Hex(0x2a1a22, 150));
             Cloud(l, 6.5f, 5.8f, 1.2f, Rgba8::Hex(0x3a2228, 140));
         }},
        {48.0f, kFarH,
         [](const Layer& l) {
             Hills(l, 0.8f, {{0.25f, 2, 0.5f}, {0.1f, 7, 1.1f}}, Rgba8::Hex(0x6a3a44), Rgba8::Hex(0x4a2a34),
                   Rgba8::Hex(0x2a1820));
             // The volcano with its glowing crater and a lava run.
             l.Wrap(5.0f, [&](float cx) {
                 Path cone = Path::Polygon({l.Pt(cx - 2.2f, 0.2f), l.Pt(cx - 0.45f, 3.1f),
                                            l.Pt(cx + 0.45f, 3.1f), l.Pt(cx + 2.2f, 0.2f)});
                 l.p.Fill(cone, l.Vertical(3.1f, 0.2f, Rgba8::Hex(0x5a3340), Rgba8::Hex(0x38202a)));
                 l.p.Stroke(cone, 2.5f, Paint::Solid(Rgba8::Hex(0x1e1016)));
                 const glm::vec2 crater = l.Pt(cx, 3.15f);
                 l.p.Fill(
                     Path::Circle(crater.x, crater.y, l.Px(0.9f)),
                     Paint::Radial(crater, l.Px(0.9f), Rgba8::Hex(0xffb347, 200), Rgba8::Hex(0xff5a1a, 0)));
                 Path lava;
                 lava.MoveTo(l.Pt(cx - 0.1f, 3.05f));
                 lava.CubicTo(l.Pt(cx + 0.2f, 2.3f), l.Pt(cx - 0.4f, 1.6f), l.Pt(cx + 0.1f, 0.6f));
                 l.p.Stroke(lava, l.Px(0.1f), Paint::Solid(Rgba8::Hex(0xff7a1a)));
             });
         }},
        {64.0f, kMidH,
         [](const Layer& l) {
             const std::vector<Layer::Wave> crags = {{0.35f, 3, 0.2f}, {0.2f, 8, 1.4f}, {0.08f, 17, 0.5f}};
             Hills(l, 1.1f, crags, Rgba8::Hex(0x4a3038), Rgba8::Hex(0x2e1e24), Rgba8::Hex(0x160c10));
             // The same crags lowered by 0.08 give a glowing line that runs parallel to the ridge,
             // clear of the dark edge stroke.
             l.p.Stroke(l.RidgeLine(1.1f - 0.08f, crags), l.Px(0.04f),
                        Paint::Solid(Rgba8::Hex(0xff8a3a, 160)));
         }},
        {80.0f, kNearH,
         [](const Layer& l) {
             Ground(l, kNearEdge, {{0.05f, 2, 0.0f}, {0.03f, 7, 0.5f}}, Rgba8::Hex(0x5a4448),
                    Rgba8::Hex(0x2b2024), Rgba8::Hex(0x7a5a5a));
             // Lava cracks across the field.
             for (int i = 0; i < 4; ++i) {
                 const float x = 1.2f + 2.5f * static_cast<float>(i);
                 l.Wrap(x, [&](float cx) {
                     Path crack;
                     // The left end alternates between 4.2 and 4.7 while the other points stay
                     // fixed, which gives two crack shapes.
                     crack.MoveTo(l.Pt(cx - 0.7f, 4.2f + 0.5f * static_cast<float>(i % 2)));
                     crack.LineTo(l.Pt(cx - 0.2f, 4.5f));
                     crack.LineTo(l.Pt(cx + 0.3f, 4.1f));
                     crack.LineTo(l.Pt(cx + 0.8f, 4.4f));
                     // A wide translucent stroke serves as the glow, with the thin bright one on
                     // top of it.
                     l.p.Stroke(crack, l.Px(0.1f), Paint::Solid(Rgba8::Hex(0xff6a1a, 110)));
                     l.p.Stroke(crack, l.Px(0.045f), Paint::Solid(Rgba8::Hex(0xffb347)));
                 });
             }
         }},
    };
}

std::vector<LayerPicture> NightCastleLayers() {
    return {
        {32.0f, kSkyH,
         [](const Layer& l) {
             Sky(l, Rgba8::Hex(0x0e1233), Rgba8::Hex(0x262b66), Rgba8::Hex(0x4a4a8a));
             // Stars in a fixed scatter, then the moon.
             for (int i = 0; i < 40; ++i) {
                 // The multiples wrap around the width and a 4.8 unit band, which scatters the
                 // stars identically on each run. Heights lie between 3.0 and 7.8; star 3, for
                 // example, gets 3.0 + 1.154 = 4.154.
                 const float x = std::fmod(0.37f + 2.713f * static_cast<float>(i), l.W);
                 const float y = 3.0f + std::fmod(1.1f + 1.618f * static_cast<float>(i), 4.8f);
                 const glm::vec2 c = l.Pt(x, y);
                 // The radius is in pixels: 1, 1.5 or 2, paired with alpha 150, 180 or 210, so
                 // larger stars are also brighter.
                 l.p.Fill(Path::Circle(c.x, c.y, 1.0f + static_cast<float>(i % 3) * 0.5f),
                          Paint::Solid(Rgba8::Hex(0xfff8d8, static_cast<std::uint8_t>(150 + 30 * (i % 3)))));
             }
             const glm::vec2 moon = l.Pt(7.5f, 6.5f);
             Sun(l, 7.5f, 6.5f, 0.5f, Rgba8::Hex(0xfff4c8), Rgba8::Hex(0xc8c8ff, 90));
             // Works in canvas pixels, where subtracting from y moves the patch up. It shades the
             // moon and so has to follow it.
             l.p.Fill(Path::Circle(moon.x + l.Px(0.2f), moon.y - l.Px(0.12f), l.Px(0.42f)),
                      Paint::Solid(Rgba8::Hex(0xe8dca8, 120)));
         }},
        {48.0f, kFarH,
         [](const Layer& l) {
             Hills(l, 0.7f, {{0.2f, 2, 1.0f}, {0.08f, 5, 0.2f}}, Rgba8::Hex(0x2c3266), Rgba8::Hex(0x1e2248),
                   Rgba8::Hex(0x12142e));
             // The dark castle: wall, towers with pointed roofs and lit windows.
             l.Wrap(4.5f, [&](float cx) {
                 const Rgba8 stone = Rgba8::Hex(0x262a52);
                 const Rgba8 roof = Rgba8::Hex(0x3a2a5a);
                 const Rgba8 light = Rgba8::Hex(0xffd66b);
                 // Takes the bottom-left corner and size in world units, like FillRect, and adds
                 // an outline.
                 auto block = [&](float x0, float y0, float w, float h) {
                     const glm::vec2 tl = l.Pt(x0, y0 + h);
                     Path b = Path::Rect(tl.x, tl.y, l.Px(w), l.Px(h));
                     l.p.Fill(b, Paint::Solid(stone));
                     l.p.Stroke(b, 2.0f, Paint::Solid(Rgba8::Hex(0x12142e)));
                 };
                 block(cx - 1.6f, 0.4f, 3.2f, 1.2f);
                 for (float tx : {-1.7f, -0.3f, 1.2f}) {
                     // The exact float comparison works because tx is copied from the same -0.3f
                     // literal in the list. Changing the list entry alone would make the middle
                     // tower as low as the others. With its 0.6 roof it tops out at 3.6, inside
                     // the 4 unit picture.
                     const float h = tx == -0.3f ? 2.6f : 2.0f;
                     block(cx + tx, 0.4f, 0.5f, h);
                     // The roof overhangs the 0.5 wide tower by 0.08 on both sides, with its tip
                     // over the middle at 0.25.
                     Path cone = Path::Polygon({l.Pt(cx + tx - 0.08f, 0.4f + h),
                                                l.Pt(cx + tx + 0.25f, 0.4f + h + 0.6f),
                                                l.Pt(cx + tx + 0.58f, 0.4f + h)});
                     l.p.Fill(cone, Paint::Solid(roof));
                     l.p.Stroke(cone, 2.0f, Paint::Solid(Rgba8::Hex(0x12142e)));
                     const glm::vec2 w = l.Pt(cx + tx + 0.18f, 0.4f + h - 0.3f);
                     l.p.Fill(Path::RoundedRect(w.x, w.y, l.Px(0.14f), l.Px(0.22f), l.Px(0.06f)),
                              Paint::Solid(light));
                 }
                 // These offsets fall in the stretches of wall between the towers, which cover
                 // -1.7 to -1.2, -0.3 to 0.2 and 1.2 to 1.7.
                 for (float wx : {-1.0f, 0.5f}) {
                     const glm::vec2 w = l.Pt(cx + wx, 1.3f);
                     l.p.Fill(Path::RoundedRect(w.x, w.y, l.Px(0.12f), l.Px(0.2f), l.Px(0.05f)),
                              Paint::Solid(light));
                 }
             });
         }},
        {64.0f, kMidH,
         [](const Layer& l) {
             const std::vector<Layer::Wave> hills = {{0.25f, 2, 2.4f}, {0.12f, 5, 0.9f}};
             Hills(l, 1.2f, hills, Rgba8::Hex(0x2a3260), Rgba8::Hex(0x1a1f40), Rgba8::Hex(0x0e1026));
             // Bare trees.
             for (float x : {1.4f, 5.9f, 8.8f}) {
                 // Taken once from x, outside Wrap. The ridge repeats with the picture width, so
                 // this height suits the shifted copies too.
                 const float g = l.Ridge(x, 1.2f, hills) - 0.1f;
                 l.Wrap(x, [&](float cx) {
                     // Trunk and two branches are separate strokes in one path, each begun with
                     // its own MoveTo at a point on the trunk.
                     Path tree;
                     tree.MoveTo(l.Pt(cx, g));
                     tree.LineTo(l.Pt(cx, g + 0.9f));
                     tree.MoveTo(l.Pt(cx, g + 0.5f));
                     tree.LineTo(l.Pt(cx + 0.3f, g + 0.85f));
                     tree.MoveTo(l.Pt(cx, g + 0.65f));
                     tree.LineTo(l.Pt(cx - 0.25f, g + 0.95f));
                     l.p.Stroke(tree, l.Px(0.06f), Paint::Solid(Rgba8::Hex(0x0e1026)));
                 });
             }
         }},
        {80.0f, kNearH,
         [](const Layer& l) {
             Ground(l, kNearEdge, {{0.03f, 3, 0.0f}, {0.02f, 8, 0.7f}}, Rgba8::Hex(0x4a5a80),
                    Rgba8::Hex(0x232b44), Rgba8::Hex(0x6a7aa8));
             // Cobbles along the road.
             for (int i = 0; i < 20; ++i) {
                 const float x = 0.25f + 0.5f * static_cast<float>(i);
                 l.Wrap(x, [&](float cx) {
                     // Neighbouring stones alternate between two rows, 0.25 apart. A stone is 0.18
                     // high, which leaves 0.07 between the rows.
                     const glm::vec2 tl = l.Pt(cx - 0.18f, 5.9f - 0.25f * static_cast<float>(i % 2));
                     Path cobble = Path::RoundedRect(tl.x, tl.y, l.Px(0.36f), l.Px(0.18f), l.Px(0.07f));
                     l.p.Fill(cobble, Paint::Solid(Rgba8::Hex(0x5a6a90)));
                     l.p.Stroke(cobble, 1.5f, Paint::Solid(Rgba8::Hex(0x1e2440)));
                 });
             }
         }},
    };
}

std::vector<LayerPicture> WorldLayers(int world) {
    // The case numbers have to agree with kWorldNames, or a world's pictures are registered under
    // another world's name. An unknown number gives an empty list, for which RegisterWorld's loop
    // draws nothing.
    switch (world) {
    case 0: return MeadowLayers();
    case 1: return DesertLayers();
    case 2: return SnowfieldLayers();
    case 3: return VolcanoLayers();
    case 4: return NightCastleLayers();
    default: return {};
    }
}

} // namespace

const char* BrevantGBattleArt::WorldName(int world) {
    if (world < 0 || world >= WORLD_COUNT) return "";
    return kWorldNames[world];
}

std::string BrevantGBattleArt::LayerSprite(int world, int layer) {
    // Builds names such as "BG/Desert/Mid" for world 1, layer 2. Checking both indices first keeps
    // the table lookups in range; a bad index yields an empty string.
    if (world < 0 || world >= WORLD_COUNT || layer < 0 || layer >= MAX_LAYERS) return {};
    return std::string("BG/") + kWorldNames[world] + "/" + kLayerNames[layer];
}

void BrevantGBattleArt::RegisterWorld(int world) {
    if (world < 0 || world >= WORLD_COUNT) {
        eng::Log::Warning("BrevantGBattleArt: no background for world " + std::to_string(world));
        return;
    }
    // The sky's name stands for the whole world: if it is registered, the other layers are not
    // checked or drawn.
    if (eng::SpriteRegistry::Has(LayerSprite(world, 0))) return;
    const std::vector<LayerPicture> layers = WorldLayers(world);
    for (int i = 0; i < static_cast<int>(layers.size()) && i < MAX_LAYERS; ++i) {
        const LayerPicture& picture = layers[static_cast<std::size_t>(i)];
        eng::SpriteOptions options;
        // Bottom centre, so a layer is placed by the height of its lower edge, as the layout
        // constants above assume.
        options.pivot = {0.5f, 0.0f};
        options.pixelsPerUnit = picture.ppu;
        // Rounds to the nearest pixel, because a cast alone would drop a whole pixel if the float
        // product fell just short of an integer.
        const int w = static_cast<int>(std::lround(LAYER_WIDTH * picture.ppu));
        const int h = static_cast<int>(std::lround(picture.heightUnits * picture.ppu));
        // The callback captures its own copy of the picture, so it does not depend on the local
        // layer list staying alive.
        eng::SpriteFactory::Draw(
            LayerSprite(world, i), w, h,
            [picture](VectorPainter& p) {
                Layer layer{p, picture.ppu, picture.heightUnits};
                picture.draw(layer);
            },
            options);
    }
}

void BrevantGBattleArt::RegisterBattleSprites() {
    // The coin is the first sprite drawn below, and its name stands for the whole set. A sprite
    // added to this method is also skipped once the coin exists.
    if (eng::SpriteRegistry::Has(COIN)) return;
    eng::SpriteOptions coin;
    coin.pixelsPerUnit = 150.0f;
    eng::SpriteFactory::Draw(COIN, 64, 64, DrawCoin, coin);

    eng::SpriteOptions pole;
    pole.pivot = {0.5f, 0.0f};
    // 240 px at 200 per unit makes the pole 1.2 units tall, measured up from its foot at the
    // pivot.
    pole.pixelsPerUnit = 200.0f;
    eng::SpriteFactory::Draw(FLAG_POLE, 24, 240, DrawFlagPole, pole);
    eng::SpriteOptions banner;
    banner.pivot = {0.04f, 0.9f}; // hangs from the pole at its top-left corner
    banner.pixelsPerUnit = 160.0f;
    // Both flags share the options as well as BannerShape, so they hang from the pole in the same
    // way. On this canvas the pivot falls about 5 px from the left and 9 px from the top, next to
    // the banner's corner at (6, 8).
    eng::SpriteFactory::Draw(FLAG_OPP, 128, 92, DrawOppFlag, banner);
    eng::SpriteFactory::Draw(FLAG_PLAYER, 128, 92, DrawPlayerFlag, banner);

    eng::SpriteOptions chest;
    // Lifts the pivot about 4.5 px from the canvas bottom, to y = 107.5, close under the chest's
    // base at y = 106. The chest then rests on the ground instead of floating above it.
    chest.pivot = {0.5f, 0.04f};
    chest.pixelsPerUnit = 140.0f;
    eng::SpriteFactory::Draw(CHEST, 128, 112, DrawChest, chest);

    eng::SpriteOptions fx;
    // Shared by all the particle sprites, so their canvas size alone sets their relative size: 32
    // px is 0.32 units and the 16 px confetti is 0.16.
    fx.pixelsPerUnit = 100.0f;
    eng::SpriteFactory::Draw(FX_SPARK, 32, 32, DrawSpark, fx);
    eng::SpriteFactory::Draw(FX_PUFF, 64, 56, DrawPuff, fx);
    eng::SpriteFactory::Draw(FX_STAR, 32, 32, DrawStar, fx);
    eng::SpriteFactory::Draw(FX_RING, 64, 64, DrawRing, fx);
    eng::SpriteFactory::Draw(FX_HEART, 32, 32, DrawHeart, fx);
    eng::SpriteFactory::Draw(FX_SHIELD, 32, 32, DrawShield, fx);
    eng::SpriteFactory::Draw(FX_DEBRIS, 32, 32, DrawDebris, fx);
    eng::SpriteFactory::Draw(FX_CONFETTI, 16, 16, DrawConfetti, fx);
    eng::SpriteFactory::Draw(FX_COIN, 24, 24, DrawSmallCoin, fx);
}

} // namespace Brevant
