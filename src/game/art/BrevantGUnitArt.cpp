#include "game/art/BrevantGUnitArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"

namespace Brevant {
namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;

// Units are drawn in a design frame of 100 × 124 (x right, y down, feet at y 115, facing +x)
// and rasterised at kPx pixels per design unit.
constexpr float kPx = 1.6f;
constexpr float kUnitHeightDesign = 120.0f;
constexpr float kUnitHeightWorld = 0.62f;
constexpr float kWorldPerDesign = kUnitHeightWorld / kUnitHeightDesign;
constexpr float kUnitPpu = kPx / kWorldPerDesign;
constexpr glm::vec2 kFeet{50.0f, 115.0f};
constexpr glm::vec2 kHip{50.0f, 95.0f};
constexpr glm::vec2 kNeck{50.0f, 56.0f};
constexpr glm::vec2 kShoulder{60.0f, 68.0f};

const Rgba8 kOutline = Rgba8::Hex(0x2a1f3d);
const Rgba8 kShadow = Rgba8::Hex(0x000000, 80);
const Rgba8 kHighlight = Rgba8::Hex(0xffffff, 110);
const Rgba8 kSkin = Rgba8::Hex(0xffd6b0);
const Rgba8 kSkinShade = Rgba8::Hex(0xe8a97e);
const Rgba8 kGold = Rgba8::Hex(0xffd34d);
const Rgba8 kGoldDark = Rgba8::Hex(0xc98a00);
const Rgba8 kSilver = Rgba8::Hex(0xe6edf5);
const Rgba8 kSilverDark = Rgba8::Hex(0x8d9bb0);
const Rgba8 kIron = Rgba8::Hex(0x4a4f5c);
const Rgba8 kIronDark = Rgba8::Hex(0x23262e);
const Rgba8 kWood = Rgba8::Hex(0xa8703f);
const Rgba8 kWoodDark = Rgba8::Hex(0x6b4222);

struct Palette {
    Rgba8 top, bottom;  // body gradient
    Rgba8 dark;         // hoods, boots
    Rgba8 accent;       // crest, bandana, trim when no metal
};

Palette PaletteOf(BrevantGUnitArt::Side side) {
    switch (side) {
        case BrevantGUnitArt::Side::Opp:
            return {Rgba8::Hex(0xff9a5c), Rgba8::Hex(0xd63a2a), Rgba8::Hex(0x8f2319), Rgba8::Hex(0xffb02e)};
        case BrevantGUnitArt::Side::Boss:
            return {Rgba8::Hex(0xbf95ff), Rgba8::Hex(0x6b3cc9), Rgba8::Hex(0x3f1f7d), kGold};
        default:
            return {Rgba8::Hex(0x6fd3ff), Rgba8::Hex(0x2a7fd6), Rgba8::Hex(0x1b4f99), Rgba8::Hex(0x2fd3b5)};
    }
}

// Draws design-frame shapes into a part's image: design point d lands at (d - origin) * kPx.
class Pen {
public:
    Pen(VectorPainter& p, glm::vec2 origin) : m_p(p), m_origin(origin) {}

    Path Place(Path shape) const {
        shape.Translate(-m_origin);
        shape.Scale(glm::vec2(kPx));
        return shape;
    }
    void Fill(const Path& shape, Rgba8 colour) { m_p.Fill(Place(shape), Paint::Solid(colour)); }
    void Gradient(const Path& shape, Rgba8 top, Rgba8 bottom) {
        const Path placed = Place(shape);
        const glm::vec4 b = placed.Bounds();
        m_p.Fill(placed, Paint::Linear({0.0f, b.y}, {0.0f, b.w}, top, bottom));
    }
    void Stroke(const Path& shape, float width, Rgba8 colour) {
        m_p.Stroke(Place(shape), width * kPx, Paint::Solid(colour));
    }
    void Shadow(const Path& shape, float blur, glm::vec2 offset, Rgba8 colour) {
        m_p.Shadow(Place(shape), blur * kPx, offset * kPx, colour);
    }
    // The house look: soft shadow, gradient, dark outline.
    void Body(const Path& shape, Rgba8 top, Rgba8 bottom, float outline = 1.8f) {
        Shadow(shape, 1.6f, {0.0f, 1.4f}, kShadow);
        Gradient(shape, top, bottom);
        Stroke(shape, outline, kOutline);
    }
    void Highlight(float cx, float cy, float rx, float ry) { Fill(Path::Ellipse(cx, cy, rx, ry), kHighlight); }

private:
    VectorPainter& m_p;
    glm::vec2 m_origin;
};

struct Look {
    BrevantGUnitArt::Kind kind;
    BrevantGUnitArt::Side side;
    int lvl;
};

Rgba8 TrimOf(const Look& look) {
    if (look.side == BrevantGUnitArt::Side::Boss || look.lvl >= 2) return kGold;
    return look.lvl == 1 ? kSilver : PaletteOf(look.side).accent;
}

// ---- Parts (design frame) ------------------------------------------------------------------

void DrawShadowPart(Pen& pen) { pen.Fill(Path::Ellipse(kFeet.x, kFeet.y, 24.0f, 6.0f), Rgba8::Hex(0x000000, 70)); }

void DrawBodyPart(Pen& pen, const Look& look) {
    const Palette pal = PaletteOf(look.side);
    const bool chubby = look.kind == BrevantGUnitArt::Kind::Bomb;
    const bool slim = look.kind == BrevantGUnitArt::Kind::Bow;
    const float halfW = chubby ? 24.0f : (slim ? 17.0f : 20.0f);
    // Legs.
    pen.Body(Path::RoundedRect(38.0f, 94.0f, 10.0f, 20.0f, 4.0f), pal.dark, pal.dark);
    pen.Body(Path::RoundedRect(53.0f, 94.0f, 10.0f, 20.0f, 4.0f), pal.dark, pal.dark);
    // Torso.
    const Path torso = Path::RoundedRect(50.0f - halfW, 58.0f, 2.0f * halfW, 42.0f, chubby ? 20.0f : 12.0f);
    pen.Body(torso, pal.top, pal.bottom);
    // Belt, then the level's trim: a band at level 1, band and shoulder plates at level 2.
    const Rgba8 trim = TrimOf(look);
    pen.Body(Path::Rect(50.0f - halfW + 1.5f, 86.0f, 2.0f * halfW - 3.0f, 6.0f), kWood, kWoodDark, 1.2f);
    pen.Body(Path::RoundedRect(46.0f, 85.0f, 8.0f, 8.0f, 2.0f), kGold, kGoldDark, 1.2f);
    if (look.lvl >= 1 || look.side == BrevantGUnitArt::Side::Boss)
        pen.Body(Path::Rect(50.0f - halfW + 1.5f, 64.0f, 2.0f * halfW - 3.0f, 5.0f), trim, trim, 1.2f);
    if (look.lvl >= 2 || look.side == BrevantGUnitArt::Side::Boss) {
        pen.Body(Path::Ellipse(50.0f - halfW + 3.0f, 61.0f, 8.0f, 6.0f), trim, kGoldDark, 1.4f);
        pen.Body(Path::Ellipse(50.0f + halfW - 3.0f, 61.0f, 8.0f, 6.0f), trim, kGoldDark, 1.4f);
    }
    pen.Highlight(50.0f - halfW * 0.45f, 68.0f, halfW * 0.25f, 5.0f);
}

void DrawHeadPart(Pen& pen, const Look& look) {
    const Palette pal = PaletteOf(look.side);
    const Path head = Path::Circle(50.0f, 38.0f, 19.0f);
    pen.Body(head, kSkin, kSkinShade);
    // Face: eyes towards the walking direction, a determined brow.
    pen.Fill(Path::Ellipse(57.0f, 38.0f, 2.6f, 3.4f), kOutline);
    pen.Fill(Path::Ellipse(66.0f, 38.0f, 2.2f, 3.0f), kOutline);
    pen.Stroke(Path::Line({53.0f, 31.5f}, {61.0f, 33.5f}), 1.6f, kOutline);
    switch (look.kind) {
        case BrevantGUnitArt::Kind::Sword: {
            // Helmet with a crest in the side's accent.
            Path helm;
            helm.MoveTo({30.0f, 36.0f}).Arc({50.0f, 36.0f}, 20.0f, 180.0f, 180.0f).LineTo({70.0f, 36.0f}).Close();
            pen.Body(helm, kSilver, kSilverDark);
            pen.Body(Path::RoundedRect(44.0f, 10.0f, 12.0f, 12.0f, 5.0f), pal.accent, pal.bottom, 1.4f);
            pen.Highlight(42.0f, 24.0f, 6.0f, 3.0f);
            break;
        }
        case BrevantGUnitArt::Kind::Bow: {
            // A pointed hood.
            Path hood = Path::Polygon({{28.0f, 44.0f}, {30.0f, 26.0f}, {40.0f, 14.0f}, {52.0f, 8.0f},
                                       {62.0f, 16.0f}, {70.0f, 28.0f}, {60.0f, 26.0f}, {40.0f, 30.0f}, {36.0f, 46.0f}});
            pen.Body(hood, pal.top, pal.dark);
            break;
        }
        case BrevantGUnitArt::Kind::Bomb: {
            // A bandana with a knot at the back.
            pen.Body(Path::RoundedRect(30.0f, 22.0f, 40.0f, 9.0f, 4.0f), pal.accent, pal.bottom, 1.4f);
            pen.Body(Path::Polygon({{30.0f, 26.0f}, {20.0f, 20.0f}, {22.0f, 32.0f}}), pal.accent, pal.bottom, 1.2f);
            break;
        }
        default: {
            // A gunner's cap with a peak to the front.
            Path cap;
            cap.MoveTo({32.0f, 30.0f}).Arc({50.0f, 30.0f}, 18.0f, 180.0f, 180.0f).LineTo({68.0f, 30.0f}).Close();
            pen.Body(cap, pal.top, pal.bottom);
            pen.Body(Path::RoundedRect(60.0f, 27.0f, 16.0f, 5.0f, 2.5f), pal.dark, pal.dark, 1.2f);
            break;
        }
    }
    if (look.side == BrevantGUnitArt::Side::Boss) {
        if (look.lvl == 1) {
            // Horns.
            pen.Body(Path::Polygon({{34.0f, 24.0f}, {24.0f, 4.0f}, {42.0f, 18.0f}}), Rgba8::Hex(0xfff1d6),
                     Rgba8::Hex(0xc9a77a), 1.4f);
            pen.Body(Path::Polygon({{58.0f, 18.0f}, {76.0f, 4.0f}, {66.0f, 24.0f}}), Rgba8::Hex(0xfff1d6),
                     Rgba8::Hex(0xc9a77a), 1.4f);
        } else {
            // A crown.
            Path crown = Path::Polygon({{34.0f, 22.0f}, {34.0f, 6.0f}, {42.0f, 14.0f}, {50.0f, 2.0f},
                                        {58.0f, 14.0f}, {66.0f, 6.0f}, {66.0f, 22.0f}});
            pen.Body(crown, kGold, kGoldDark, 1.5f);
            pen.Fill(Path::Circle(50.0f, 15.0f, 2.6f), Rgba8::Hex(0xff4d8a));
        }
    }
}

void DrawWeaponPart(Pen& pen, const Look& look) {
    const Palette pal = PaletteOf(look.side);
    const Rgba8 trim = TrimOf(look);
    // The arm, shoulder to hand.
    pen.Stroke(Path::Line(kShoulder, {72.0f, 80.0f}), 9.0f, kOutline);
    pen.Stroke(Path::Line(kShoulder, {72.0f, 80.0f}), 6.0f, pal.bottom);
    pen.Body(Path::Circle(73.0f, 80.0f, 5.0f), kSkin, kSkinShade, 1.4f);
    switch (look.kind) {
        case BrevantGUnitArt::Kind::Sword: {
            const float len = 34.0f + 4.0f * static_cast<float>(look.lvl);
            Path blade = Path::Polygon({{70.0f, 74.0f}, {70.0f, 74.0f - len}, {74.0f, 68.0f - len},
                                        {78.0f, 74.0f - len}, {78.0f, 74.0f}});
            pen.Body(blade, kSilver, kSilverDark, 1.5f);
            pen.Body(Path::RoundedRect(64.0f, 72.0f, 20.0f, 5.0f, 2.0f), trim, kGoldDark, 1.3f);
            pen.Highlight(72.5f, 70.0f - len * 0.5f, 1.2f, len * 0.35f);
            break;
        }
        case BrevantGUnitArt::Kind::Bow: {
            Path bow;
            bow.MoveTo({70.0f, 44.0f}).QuadTo({96.0f, 80.0f}, {70.0f, 116.0f});
            pen.Stroke(bow, 6.0f, kOutline);
            pen.Stroke(bow, 3.6f, look.lvl >= 1 ? trim : kWood);
            pen.Stroke(Path::Line({70.0f, 44.0f}, {70.0f, 116.0f}), 1.2f, Rgba8::Hex(0xf5f0e6));
            break;
        }
        case BrevantGUnitArt::Kind::Bomb: {
            const float r = 11.0f + 1.5f * static_cast<float>(look.lvl);
            pen.Body(Path::Circle(80.0f, 72.0f - r * 0.3f, r), kIron, kIronDark, 1.6f);
            pen.Highlight(76.0f, 66.0f - r * 0.3f, r * 0.35f, r * 0.22f);
            pen.Stroke(Path::Line({84.0f, 72.0f - r * 1.2f}, {90.0f, 72.0f - r * 1.7f}), 2.2f, kWood);
            pen.Fill(Path::Star(91.0f, 72.0f - r * 1.8f, 5.0f, 2.2f, 6), Rgba8::Hex(0xffb02e));
            pen.Fill(Path::Circle(91.0f, 72.0f - r * 1.8f, 1.6f), Rgba8::Hex(0xfff3b0));
            break;
        }
        default: {
            // A short cannon held at the hip, with a wheel.
            Path barrel = Path::RoundedRect(64.0f, 74.0f, 34.0f + 3.0f * static_cast<float>(look.lvl), 12.0f, 5.0f);
            pen.Body(barrel, kIron, kIronDark, 1.6f);
            pen.Body(Path::RoundedRect(92.0f + 3.0f * static_cast<float>(look.lvl), 72.0f, 6.0f, 16.0f, 2.0f),
                     trim, kGoldDark, 1.2f);
            pen.Body(Path::Circle(70.0f, 92.0f, 9.0f), kWood, kWoodDark, 1.5f);
            pen.Fill(Path::Circle(70.0f, 92.0f, 2.5f), kWoodDark);
            break;
        }
    }
}

// ---- Registration --------------------------------------------------------------------------

struct Part {
    const char* suffix;
    float x, y, w, h; // design rect
    glm::vec2 pivot;  // design point the bone holds
};

const Part kParts[] = {
    {"Shadow", 20.0f, 104.0f, 60.0f, 20.0f, kFeet},
    {"Body", 16.0f, 50.0f, 68.0f, 70.0f, kHip},
    {"Head", 16.0f, 0.0f, 68.0f, 62.0f, kNeck},
    {"Weapon", 40.0f, 0.0f, 62.0f, 124.0f, kShoulder},
};

void DrawPart(VectorPainter& p, const Part& part, const Look& look) {
    Pen pen(p, {part.x, part.y});
    const std::string suffix = part.suffix;
    if (suffix == "Shadow") DrawShadowPart(pen);
    else if (suffix == "Body") DrawBodyPart(pen, look);
    else if (suffix == "Head") DrawHeadPart(pen, look);
    else DrawWeaponPart(pen, look);
}

eng::SpriteOptions PartOptions(const Part& part) {
    eng::SpriteOptions o;
    o.pixelsPerUnit = kUnitPpu;
    o.pivot = {(part.pivot.x - part.x) / part.w, 1.0f - (part.pivot.y - part.y) / part.h};
    return o;
}

void RegisterLook(const Look& look) {
    const std::string name = BrevantGUnitArt::UnitName(look.kind, look.side, look.lvl);
    if (eng::SpriteRegistry::Has(name)) return;
    for (const Part& part : kParts) {
        eng::SpriteFactory::Draw(name + "/" + part.suffix, static_cast<int>(part.w * kPx),
                                 static_cast<int>(part.h * kPx),
                                 [&](VectorPainter& p) { DrawPart(p, part, look); }, PartOptions(part));
    }
    // The whole unit in one picture (sprite-only bodies, icons), pivot at the feet.
    eng::SpriteOptions whole;
    whole.pixelsPerUnit = kUnitPpu;
    whole.pivot = {kFeet.x / 104.0f, 1.0f - kFeet.y / 124.0f};
    eng::SpriteFactory::Draw(name, static_cast<int>(104.0f * kPx), static_cast<int>(124.0f * kPx),
                             [&](VectorPainter& p) {
                                 Pen pen(p, {0.0f, 0.0f});
                                 DrawShadowPart(pen);
                                 DrawBodyPart(pen, look);
                                 DrawHeadPart(pen, look);
                                 DrawWeaponPart(pen, look);
                             },
                             whole);
}

void RegisterCastle(bool player) {
    const Rgba8 stoneTop = player ? Rgba8::Hex(0xc9d6e8) : Rgba8::Hex(0xe8d2c0);
    const Rgba8 stoneBottom = player ? Rgba8::Hex(0x8096b8) : Rgba8::Hex(0xb08a72);
    const Rgba8 roofTop = player ? Rgba8::Hex(0x6fd3ff) : Rgba8::Hex(0xff9a5c);
    const Rgba8 roofBottom = player ? Rgba8::Hex(0x2a7fd6) : Rgba8::Hex(0xd63a2a);
    eng::SpriteOptions o;
    o.pivot = {0.5f, 0.0f};
    o.pixelsPerUnit = 100.0f;
    eng::SpriteFactory::Draw(BrevantGUnitArt::CastleName(player), 180, 250, [=](VectorPainter& p) {
        auto body = [&](const Path& s, Rgba8 top, Rgba8 bottom) {
            p.Shadow(s, 4.0f, {0.0f, 3.0f}, kShadow);
            const glm::vec4 b = s.Bounds();
            p.Fill(s, Paint::Linear({0.0f, b.y}, {0.0f, b.w}, top, bottom));
            p.Stroke(s, 3.0f, Paint::Solid(kOutline));
        };
        // Side towers, keep, battlements, gate, roofs with a pennant.
        body(Path::Rect(14, 96, 44, 148), stoneTop, stoneBottom);
        body(Path::Rect(122, 96, 44, 148), stoneTop, stoneBottom);
        body(Path::Rect(44, 120, 92, 124), stoneTop, stoneBottom);
        for (int i = 0; i < 4; ++i) body(Path::Rect(48.0f + 22.0f * static_cast<float>(i), 108, 14, 14), stoneTop, stoneBottom);
        body(Path::Polygon({{8, 100}, {36, 46}, {64, 100}}), roofTop, roofBottom);
        body(Path::Polygon({{116, 100}, {144, 46}, {172, 100}}), roofTop, roofBottom);
        Path gate;
        gate.MoveTo({70, 244}).LineTo({70, 196}).Arc({90, 196}, 20, 180, 180).LineTo({110, 244}).Close();
        body(gate, Rgba8::Hex(0x6b4222), Rgba8::Hex(0x3f2412));
        p.Fill(Path::RoundedRect(28, 140, 16, 26, 8), Paint::Solid(kOutline));
        p.Fill(Path::RoundedRect(136, 140, 16, 26, 8), Paint::Solid(kOutline));
        p.Stroke(Path::Line({36, 46}, {36, 14}), 3.0f, Paint::Solid(kOutline));
        p.Fill(Path::Polygon({{38, 14}, {62, 22}, {38, 30}}), Paint::Solid(roofTop));
        p.Stroke(Path::Line({144, 46}, {144, 14}), 3.0f, Paint::Solid(kOutline));
        p.Fill(Path::Polygon({{146, 14}, {170, 22}, {146, 30}}), Paint::Solid(roofTop));
        p.Fill(Path::RoundedRect(20, 104, 10, 60, 5), Paint::Solid(kHighlight));
    }, o);
}

void RegisterBars() {
    eng::SpriteOptions bar;
    bar.pivot = {0.0f, 0.5f};
    bar.pixelsPerUnit = 100.0f;
    eng::SpriteFactory::Draw("Bar/Back", 100, 22, [](VectorPainter& p) {
        p.Fill(Path::RoundedRect(0.5f, 0.5f, 99.0f, 21.0f, 6.0f), Paint::Solid(Rgba8::Hex(0x2a1f3d, 230)));
    }, bar);
    struct Fill {
        const char* name;
        Rgba8 top, bottom;
    };
    for (const Fill& f : {Fill{"Bar/Player", Rgba8::Hex(0x8ff07a), Rgba8::Hex(0x2fb34a)},
                          Fill{"Bar/Opp", Rgba8::Hex(0xff8a7a), Rgba8::Hex(0xd9302e)},
                          Fill{"Bar/Under", Rgba8::Hex(0xfff6c8), Rgba8::Hex(0xffd66b)}}) {
        eng::SpriteFactory::Draw(f.name, 100, 22, [f](VectorPainter& p) {
            p.Fill(Path::Rect(0, 3, 100, 16), Paint::Linear({0, 3}, {0, 19}, f.top, f.bottom));
            p.Fill(Path::Rect(0, 5, 100, 4), Paint::Solid(kHighlight));
        }, bar);
    }
    eng::SpriteFactory::Draw("Bar/Shield", 64, 64, [](VectorPainter& p) {
        Path shield = Path::Polygon({{32, 6}, {54, 14}, {52, 36}, {32, 58}, {12, 36}, {10, 14}});
        p.Shadow(shield, 3.0f, {0.0f, 2.5f}, kShadow);
        p.Fill(shield, Paint::Linear({0, 6}, {0, 58}, Rgba8::Hex(0x8fd8ff), Rgba8::Hex(0x2f7fe0)));
        p.Stroke(shield, 3.0f, Paint::Solid(kOutline));
        p.Stroke(Path::Polygon({{32, 13}, {47, 19}, {46, 34}, {32, 50}, {18, 34}, {17, 19}}), 2.0f,
                 Paint::Solid(Rgba8::Hex(0xd6ecff)));
    });
}

void RegisterBullets() {
    eng::SpriteOptions o;
    o.pixelsPerUnit = 160.0f;
    eng::SpriteFactory::Draw("Bullet/Ball", 24, 24, [](VectorPainter& p) {
        p.Fill(Path::Circle(12, 12, 8), Paint::Radial({10, 10}, 9, Rgba8::Hex(0xfff3b0), Rgba8::Hex(0xff9a2e)));
        p.Stroke(Path::Circle(12, 12, 8), 2.0f, Paint::Solid(kOutline));
    }, o);
    // Arrows point along +x, pivot at the tip so a stuck one sits in its target.
    eng::SpriteOptions arrow = o;
    arrow.pivot = {0.9f, 0.5f};
    auto drawArrow = [](VectorPainter& p, float length) {
        p.Stroke(Path::Line({4, 8}, {length, 8}), 3.5f, Paint::Solid(kOutline));
        p.Stroke(Path::Line({4, 8}, {length, 8}), 2.0f, Paint::Solid(kWood));
        p.Fill(Path::Polygon({{length - 2, 3}, {length + 8, 8}, {length - 2, 13}}), Paint::Solid(kSilverDark));
        p.Fill(Path::Polygon({{2, 3}, {12, 8}, {2, 13}, {6, 8}}), Paint::Solid(Rgba8::Hex(0xf5f0e6)));
    };
    eng::SpriteFactory::Draw("Bullet/Arrow", 64, 16, [&](VectorPainter& p) { drawArrow(p, 50); }, arrow);
    eng::SpriteFactory::Draw("Bullet/ArrowStuck", 64, 16, [&](VectorPainter& p) {
        // Half of it sunk in: only the shaft and the fletching show.
        p.Stroke(Path::Line({4, 8}, {58, 8}), 3.5f, Paint::Solid(kOutline));
        p.Stroke(Path::Line({4, 8}, {58, 8}), 2.0f, Paint::Solid(kWoodDark));
        p.Fill(Path::Polygon({{2, 3}, {12, 8}, {2, 13}, {6, 8}}), Paint::Solid(Rgba8::Hex(0xf5f0e6)));
    }, arrow);
    eng::SpriteFactory::Draw("Bullet/Bomb", 36, 40, [](VectorPainter& p) {
        p.Fill(Path::Circle(17, 24, 13), Paint::Radial({13, 20}, 14, Rgba8::Hex(0x6a7080), kIronDark));
        p.Stroke(Path::Circle(17, 24, 13), 2.0f, Paint::Solid(kOutline));
        p.Stroke(Path::Line({24, 13}, {29, 6}), 2.2f, Paint::Solid(kWood));
        p.Fill(Path::Star(30, 5, 5, 2, 6), Paint::Solid(Rgba8::Hex(0xffb02e)));
    }, o);
    eng::SpriteFactory::Draw("Bullet/Cannon", 26, 26, [](VectorPainter& p) {
        p.Fill(Path::Circle(13, 13, 10), Paint::Radial({10, 10}, 11, Rgba8::Hex(0x7a8090), kIronDark));
        p.Stroke(Path::Circle(13, 13, 10), 2.0f, Paint::Solid(kOutline));
        p.Fill(Path::Ellipse(9.5f, 9.0f, 3.0f, 2.0f), Paint::Solid(kHighlight));
    }, o);
}

const char* KindName(BrevantGUnitArt::Kind kind) {
    switch (kind) {
        case BrevantGUnitArt::Kind::Bow: return "Bow";
        case BrevantGUnitArt::Kind::Bomb: return "Bomb";
        case BrevantGUnitArt::Kind::Cannon: return "Cannon";
        default: return "Sword";
    }
}

const char* SideName(BrevantGUnitArt::Side side) {
    switch (side) {
        case BrevantGUnitArt::Side::Opp: return "Opp";
        case BrevantGUnitArt::Side::Boss: return "Boss";
        default: return "Player";
    }
}

// ---- Skeleton ------------------------------------------------------------------------------

using Json = nlohmann::ordered_json;

Json Key(float time, float value, const char* curve = "easeInOut") {
    return Json{{"time", time}, {"value", value}, {"curve", curve}};
}

Json Key2(float time, float x, float y, const char* curve = "easeInOut") {
    return Json{{"time", time}, {"x", x}, {"y", y}, {"curve", curve}};
}

} // namespace

std::string BrevantGUnitArt::UnitName(Kind kind, Side side, int lvl) {
    return std::string("Unit/") + KindName(kind) + "/" + SideName(side) + std::to_string(std::clamp(lvl, 0, 2));
}

float BrevantGUnitArt::UnitScale(Side side, int lvl) {
    const float growth = 1.0f + 0.12f * static_cast<float>(std::clamp(lvl, 0, 2));
    return side == Side::Boss ? growth * 1.45f : growth;
}

float BrevantGUnitArt::UnitHeight() { return kUnitHeightWorld; }

std::string BrevantGUnitArt::CastleName(bool player) { return player ? "Castle/Player" : "Castle/Opp"; }

std::string BrevantGUnitArt::BulletName(Kind kind, bool stuck) {
    switch (kind) {
        case Kind::Bow: return stuck ? "Bullet/ArrowStuck" : "Bullet/Arrow";
        case Kind::Bomb: return "Bullet/Bomb";
        case Kind::Cannon: return "Bullet/Cannon";
        default: return "Bullet/Ball";
    }
}

void BrevantGUnitArt::RegisterAll() {
    if (eng::SpriteRegistry::Has("Bar/Back")) return;
    RegisterBars();
    RegisterBullets();
    RegisterCastle(true);
    RegisterCastle(false);
}

void BrevantGUnitArt::RegisterUnitLooks() {
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k)
        for (int s = 0; s < static_cast<int>(Side::Count); ++s)
            for (int lvl = 0; lvl < 3; ++lvl) RegisterLook({static_cast<Kind>(k), static_cast<Side>(s), lvl});
}

std::string BrevantGUnitArt::UnitSkeletonJson(Kind kind, Side side, int lvl) {
    const std::string name = UnitName(kind, side, lvl);
    const float k = kWorldPerDesign;
    // Skeleton space: x right, y up, origin at the feet.
    auto up = [&](glm::vec2 design) { return glm::vec2((design.x - kFeet.x) * k, (kFeet.y - design.y) * k); };
    const glm::vec2 hip = up(kHip);
    const glm::vec2 neck = up(kNeck) - hip;
    const glm::vec2 shoulder = up(kShoulder) - hip;

    Json bones = Json::array();
    bones.push_back({{"name", "root"}});
    bones.push_back({{"name", "body"}, {"parent", "root"}, {"x", hip.x}, {"y", hip.y}});
    bones.push_back({{"name", "head"}, {"parent", "body"}, {"x", neck.x}, {"y", neck.y}});
    bones.push_back({{"name", "arm"}, {"parent", "body"}, {"x", shoulder.x}, {"y", shoulder.y}});

    Json slots = Json::array();
    slots.push_back({{"name", "shadow"}, {"bone", "root"}, {"attachment", name + "/Shadow"}});
    slots.push_back({{"name", "body"}, {"bone", "body"}, {"attachment", name + "/Body"}});
    slots.push_back({{"name", "head"}, {"bone", "head"}, {"attachment", name + "/Head"}});
    slots.push_back({{"name", "weapon"}, {"bone", "arm"}, {"attachment", name + "/Weapon"}});

    const bool ranged = kind == Kind::Bow || kind == Kind::Cannon;
    Json anims = Json::array();
    // Walk: a bob and a sway, the arm swinging a little.
    anims.push_back({{"name", "Walk"}, {"duration", 0.6f},
                     {"bones", {{"body", {{"translate", {Key2(0, 0, 0), Key2(0.15f, 0, 0.025f), Key2(0.3f, 0, 0),
                                                          Key2(0.45f, 0, 0.025f), Key2(0.6f, 0, 0)}},
                                          {"rotate", {Key(0, -3), Key(0.3f, 3), Key(0.6f, -3)}}}},
                                {"arm", {{"rotate", {Key(0, 6), Key(0.3f, -6), Key(0.6f, 6)}}}}}}});
    // Idle: breathing.
    anims.push_back({{"name", "Idle"}, {"duration", 1.2f},
                     {"bones", {{"body", {{"scale", {Key2(0, 1, 1), Key2(0.6f, 1.02f, 1.04f), Key2(1.2f, 1, 1)}}}},
                                {"arm", {{"rotate", {Key(0, 0), Key(0.6f, 4), Key(1.2f, 0)}}}}}}});
    // Attack: wind up, the blow (or the shot's recoil) at the middle, back to rest.
    Json attackArm = ranged ? Json::array({Key(0, 0), Key(0.25f, 12), Key(0.32f, -10, "easeOut"), Key(0.6f, 0)})
                            : Json::array({Key(0, 0), Key(0.22f, 55), Key(0.32f, -70, "easeOut"), Key(0.6f, 0)});
    anims.push_back({{"name", "Attack"}, {"duration", 0.6f},
                     {"bones", {{"arm", {{"rotate", attackArm}}},
                                {"body", {{"rotate", {Key(0, 0), Key(0.22f, 6), Key(0.32f, -8), Key(0.6f, 0)}},
                                          {"translate", {Key2(0, 0, 0), Key2(0.32f, 0.02f, 0), Key2(0.6f, 0, 0)}}}}}}});
    // Death: topple backwards and fade.
    Json fade = Json::array({Json{{"time", 0.0f}, {"color", "#ffffffff"}}, Json{{"time", 0.25f}, {"color", "#ffffffff"}},
                             Json{{"time", 0.5f}, {"color", "#ffffff00"}}});
    anims.push_back({{"name", "Death"}, {"duration", 0.5f},
                     {"bones", {{"body", {{"rotate", {Key(0, 0), Key(0.3f, 80, "easeIn"), Key(0.5f, 90)}},
                                          {"translate", {Key2(0, 0, 0), Key2(0.3f, -0.05f, -0.04f), Key2(0.5f, -0.06f, -0.05f)}}}},
                                {"arm", {{"rotate", {Key(0, 0), Key(0.3f, -40)}}}}}},
                     {"slots", {{"shadow", {{"color", fade}}}, {"body", {{"color", fade}}},
                                {"head", {{"color", fade}}}, {"weapon", {{"color", fade}}}}}});

    Json doc = {{"bones", bones}, {"slots", slots}, {"animations", anims}};
    return doc.dump();
}

std::shared_ptr<const eng::SkeletonData> BrevantGUnitArt::UnitSkeleton(Kind kind, Side side, int lvl) {
    const std::string name = UnitName(kind, side, lvl);
    if (eng::SkeletonDataRegistry::Has(name)) return eng::SkeletonDataRegistry::Find(name);
    RegisterLook({kind, side, lvl});
    auto data = eng::SkeletonDataRegistry::LoadText(name, UnitSkeletonJson(kind, side, lvl));
    if (!data) eng::Log::Warning("BrevantGUnitArt: a unit skeleton failed to load");
    return data;
}

} // namespace Brevant
