#include "game/art/BrevantGMapArt.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Paint.h"
#include "engine/render/Path.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/VectorPainter.h"
#include "game/art/BrevantGArtStyle.h"
#include "game/art/BrevantGBattleArt.h"

namespace Brevant {
namespace {

using eng::GradientStop;
using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;
using Art = BrevantGMapArt;
using Style = BrevantGArtStyle;

const Rgba8 kCream = Rgba8::Hex(0xfff4dc);

// ---- Fixed sprites --------------------------------------------------------------------------

void CardFrame(VectorPainter& p) {
    const Path outer = Path::RoundedRect(4, 3, 88, 88, 24);
    p.Shadow(outer, 4.0f, {0.0f, 3.0f}, Style::SHADOW);
    p.Fill(outer, Paint::Linear({0, 3}, {0, 91}, Style::GOLD, Style::GOLD_DARK));
    p.Stroke(outer, 3.0f, Paint::Solid(Style::OUTLINE));
    const Path inner = Path::RoundedRect(12, 11, 72, 72, 16);
    p.Fill(inner, Paint::Solid(kCream));
    p.Stroke(inner, 2.0f, Paint::Solid(Rgba8::Hex(0xc98a00, 160)));
    p.Fill(Path::RoundedRect(20, 6, 56, 3, 1.5f), Paint::Solid(Style::HIGHLIGHT));
}

// Cream all round a rounded hole; its corners hide the picture's square ones.
void Window(VectorPainter& p) {
    Path ring = Path::Rect(0, 0, 64, 64);
    ring.Add(Path::RoundedRect(4, 4, 56, 56, 16)).SetFillRule(eng::FillRule::EvenOdd);
    p.Fill(ring, Paint::Solid(kCream));
    p.Stroke(Path::RoundedRect(4, 4, 56, 56, 16), 3.0f, Paint::Solid(Style::OUTLINE));
}

void Medallion(VectorPainter& p) {
    Style::Body(p, Path::Circle(48, 47, 42), Style::GOLD, Style::GOLD_DARK);
    p.Fill(Path::Circle(48, 47, 33), Paint::Solid(Rgba8::Hex(0xfff8e6)));
    p.Stroke(Path::Circle(48, 47, 33), 2.0f, Paint::Solid(Style::OUTLINE));
    Style::Highlight(p, 34, 16, 10, 4);
}

void Lock(VectorPainter& p) {
    const Path shackle = Path::RoundedRect(26, 8, 44, 58, 22);
    p.Stroke(shackle, 16.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(shackle, 10.0f, Paint::Solid(Rgba8::Hex(0xc9d1e6)));
    Style::Body(p, Path::RoundedRect(8, 44, 80, 60, 12), Style::GOLD, Style::GOLD_DARK, 4.0f);
    p.Fill(Path::Circle(48, 68, 8), Paint::Solid(Style::OUTLINE));
    p.Fill(Path::Polygon({{44, 70}, {52, 70}, {54, 88}, {42, 88}}), Paint::Solid(Style::OUTLINE));
    Style::Highlight(p, 24, 52, 10, 4);
}

void Tick(VectorPainter& p) {
    Style::Body(p, Path::Circle(36, 35, 30), Rgba8::Hex(0x8be36a), Rgba8::Hex(0x2f9a3a));
    Path check;
    check.MoveTo({19, 36}).LineTo({31, 48}).LineTo({53, 23});
    p.Stroke(check, 12.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(check, 7.0f, Paint::Solid(Style::WHITE));
    Style::Highlight(p, 26, 16, 9, 4);
}

// A blue key with a white arrowhead, pointing right (dir 1) or left (dir -1).
void Arrow(VectorPainter& p, float dir) {
    Style::Body(p, Path::RoundedRect(4, 4, 64, 78, 20), Rgba8::Hex(0x7cc8ff), Rgba8::Hex(0x2f7fe0));
    const float tip = 36.0f + dir * 14.0f;
    const float back = 36.0f - dir * 10.0f;
    const Path arrow = Path::Polygon({{back, 22}, {tip, 43}, {back, 64}});
    p.Fill(arrow, Paint::Solid(Style::WHITE));
    p.Stroke(arrow, 3.0f, Paint::Solid(Style::OUTLINE));
    p.Fill(Path::RoundedRect(14, 9, 44, 5, 2.5f), Paint::Solid(Style::HIGHLIGHT));
}

void Stage(VectorPainter& p) {
    Style::Body(p, Path::Circle(48, 46, 42), Rgba8::Hex(0xffe7a8), Rgba8::Hex(0xd99a3a));
    const Path inner = Path::Circle(48, 46, 33);
    p.Fill(inner, Paint::Linear({0, 13}, {0, 79}, Rgba8::Hex(0x8a5a3a), Rgba8::Hex(0x5e3a24)));
    p.Stroke(inner, 2.5f, Paint::Solid(Style::OUTLINE));
    Style::Highlight(p, 32, 14, 11, 4);
}

void Trophy(VectorPainter& p) {
    Path handles;
    handles.Arc({24, 30}, 11, 90, 180);
    handles.MoveTo({56, 19}).Arc({56, 30}, 11, 270, 180);
    p.Stroke(handles, 9.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(handles, 5.0f, Paint::Solid(Style::GOLD_DARK));
    Path cup;
    cup.MoveTo({20, 12}).LineTo({60, 12}).QuadTo({60, 46}, {40, 50}).QuadTo({20, 46}, {20, 12}).Close();
    Style::Body(p, cup, Rgba8::Hex(0xfff27a), Style::GOLD_DARK);
    Style::Body(p, Path::RoundedRect(35, 48, 10, 12, 2), Style::GOLD, Style::GOLD_DARK, 2.5f);
    Style::Body(p, Path::RoundedRect(22, 60, 36, 10, 3), Rgba8::Hex(0xb07a48), Rgba8::Hex(0x6b4a36), 2.5f);
    p.Fill(Path::Star(40, 28, 9, 4, 5), Paint::Solid(Style::WHITE));
    Style::Highlight(p, 28, 18, 5, 3);
}

void Track(VectorPainter& p) {
    const Path bar = Path::RoundedRect(2, 3, 44, 18, 9);
    p.Fill(bar, Paint::Solid(Rgba8::Hex(0x2a1f3d, 120)));
    p.Stroke(bar, 2.0f, Paint::Solid(Rgba8::Hex(0x2a1f3d, 200)));
    p.Fill(Path::RoundedRect(8, 16, 32, 2, 1), Paint::Solid(Rgba8::Hex(0xffffff, 60)));
}

void Bubble(VectorPainter& p) {
    const Path box = Path::RoundedRect(4, 3, 56, 56, 16);
    p.Shadow(box, 4.0f, {0.0f, 3.0f}, Style::SHADOW);
    p.Fill(box, Paint::Solid(Rgba8::Hex(0xfffaf0)));
    p.Stroke(box, 3.0f, Paint::Solid(Style::OUTLINE));
}

// Drawn over the bubble's bottom edge, so its top covers that stretch of outline.
void BubbleTail(VectorPainter& p) {
    p.Fill(Path::Polygon({{2, 0}, {30, 0}, {16, 18}}), Paint::Solid(Rgba8::Hex(0xfffaf0)));
    Path sides;
    sides.MoveTo({3, 4}).LineTo({16, 18}).LineTo({29, 4});
    p.Stroke(sides, 3.0f, Paint::Solid(Style::OUTLINE));
}

// ---- World pictures -------------------------------------------------------------------------

// A picture in canvas units (x right, y down from the top-left), drawn at `k` pixels per unit.
struct Scene {
    VectorPainter& p;
    float k;
    float W = Art::CARD_PICTURE_WIDTH;
    float H = Art::CARD_PICTURE_HEIGHT;

    glm::vec2 Pt(float x, float y) const { return {x * k, y * k}; }
    float Px(float units) const { return units * k; }

    // A skyline of rounded humps over a base line: each hump (x, width, height) lifts the line
    // by up to `height` around `x`, falling off over about `width` on either side.
    using Hump = glm::vec3;
    float SkylineY(float x, float base, const std::vector<Hump>& humps) const {
        float y = base;
        for (const Hump& h : humps) {
            const float d = (x - h.x) / h.y;
            y -= h.z * std::exp(-d * d);
        }
        return y;
    }
    std::vector<glm::vec2> Skyline(float base, const std::vector<Hump>& humps) const {
        std::vector<glm::vec2> pts;
        for (float x = -4.0f; x <= W + 4.0f; x += 2.0f) pts.push_back(Pt(x, SkylineY(x, base, humps)));
        return pts;
    }
    Path Area(float base, const std::vector<Hump>& humps) const {
        std::vector<glm::vec2> pts = Skyline(base, humps);
        pts.push_back(Pt(W + 4, H + 4));
        pts.push_back(Pt(-4, H + 4));
        return Path::Polygon(pts);
    }
    Path Edge(float base, const std::vector<Hump>& humps) const {
        const std::vector<glm::vec2> pts = Skyline(base, humps);
        Path line;
        line.MoveTo(pts.front());
        for (std::size_t i = 1; i < pts.size(); ++i) line.LineTo(pts[i]);
        return line;
    }
    Paint Vertical(float yTop, float yBottom, Rgba8 top, Rgba8 bottom) const {
        return Paint::Linear(Pt(0, yTop), Pt(0, yBottom), top, bottom);
    }
    Path Box(float x, float y, float w, float h, float r = 0.0f) const {
        return r > 0.0f ? Path::RoundedRect(x * k, y * k, w * k, h * k, r * k)
                        : Path::Rect(x * k, y * k, w * k, h * k);
    }
    Path Dot(float x, float y, float r) const { return Path::Circle(x * k, y * k, r * k); }
    void Outline(const Path& path, float width = 1.25f) const {
        p.Stroke(path, Px(width), Paint::Solid(Style::OUTLINE));
    }
};

void Sky(const Scene& s, Rgba8 top, Rgba8 middle, Rgba8 horizon) {
    s.p.Fill(s.Box(0, 0, s.W, s.H), Paint::Linear(s.Pt(0, 0), s.Pt(0, 150),
                                                  {GradientStop{0.0f, top}, GradientStop{0.6f, middle},
                                                   GradientStop{1.0f, horizon}}));
}

void Glow(const Scene& s, float x, float y, float r, Rgba8 core, Rgba8 glow) {
    s.p.Fill(s.Dot(x, y, r * 2.2f), Paint::Radial(s.Pt(x, y), s.Px(r * 2.2f), glow, glow.WithAlpha(0)));
    s.p.Fill(s.Dot(x, y, r), Paint::Solid(core));
}

void Cloud(const Scene& s, float x, float y, float size, Rgba8 colour) {
    Path cloud = s.Dot(x - 0.35f * size, y, 0.3f * size);
    cloud.Add(s.Dot(x + 0.05f * size, y - 0.18f * size, 0.38f * size));
    cloud.Add(s.Dot(x + 0.45f * size, y, 0.28f * size));
    cloud.Add(s.Box(x - 0.65f * size, y, 1.38f * size, 0.3f * size, 0.15f * size));
    s.p.Fill(cloud, Paint::Solid(colour));
}

void Hills(const Scene& s, float base, const std::vector<Scene::Hump>& humps, Rgba8 top, Rgba8 bottom,
           Rgba8 edge) {
    s.p.Fill(s.Area(base, humps), s.Vertical(base - 20.0f, s.H, top, bottom));
    s.p.Stroke(s.Edge(base, humps), s.Px(1.25f), Paint::Solid(edge));
}

void RoundTree(const Scene& s, float x, float g, float size, Rgba8 leafTop, Rgba8 leafBottom) {
    const Path trunk = s.Box(x - 2.0f * size, g - 14.0f * size, 4.0f * size, 14.0f * size, 1.0f);
    s.p.Fill(trunk, Paint::Solid(Rgba8::Hex(0x7a4e2d)));
    s.Outline(trunk, 1.0f);
    const Path crown = s.Dot(x, g - 19.0f * size, 10.0f * size);
    s.p.Fill(crown, s.Vertical(g - 29.0f * size, g - 9.0f * size, leafTop, leafBottom));
    s.Outline(crown, 1.0f);
    s.p.Fill(s.Dot(x - 3.5f * size, g - 23.0f * size, 3.0f * size), Paint::Solid(Style::HIGHLIGHT));
}

void Pine(const Scene& s, float x, float g, float size) {
    const Path tree = Path::Polygon({s.Pt(x, g - 34 * size), s.Pt(x + 9 * size, g - 18 * size),
                                     s.Pt(x + 4 * size, g - 18 * size), s.Pt(x + 12 * size, g - 4 * size),
                                     s.Pt(x - 12 * size, g - 4 * size), s.Pt(x - 4 * size, g - 18 * size),
                                     s.Pt(x - 9 * size, g - 18 * size)});
    s.p.Fill(s.Box(x - 1.5f * size, g - 5 * size, 3 * size, 5 * size), Paint::Solid(Rgba8::Hex(0x5e3a24)));
    s.p.Fill(tree, Paint::Solid(Rgba8::Hex(0x4f8a7e)));
    s.Outline(tree, 1.0f);
    s.p.Fill(Path::Polygon({s.Pt(x, g - 34 * size), s.Pt(x + 5 * size, g - 26 * size),
                            s.Pt(x - 5 * size, g - 26 * size)}),
             Paint::Solid(Style::WHITE));
}

void Cactus(const Scene& s, float x, float g, float size) {
    const Rgba8 left = Rgba8::Hex(0x7ccf5a);
    const Rgba8 right = Rgba8::Hex(0x3f8f3a);
    const auto part = [&](float px, float py, float w, float h) {
        const Path shape = s.Box(px, py, w, h, w * 0.5f);
        s.p.Fill(shape, Paint::Linear(s.Pt(px, 0), s.Pt(px + w, 0), left, right));
        s.Outline(shape, 1.0f);
    };
    part(x - 3.5f * size, g - 30 * size, 7 * size, 30 * size);
    part(x - 11 * size, g - 22 * size, 5 * size, 12 * size);
    part(x + 6 * size, g - 25 * size, 5 * size, 11 * size);
}

// A small keep on the road: stone walls, battlements, a door and its side's flag.
void Castle(const Scene& s, float x, float g, Rgba8 flagTop, Rgba8 flagBottom, bool flagRight) {
    const Rgba8 stoneTop = Rgba8::Hex(0xeee8dc);
    const Rgba8 stoneBottom = Rgba8::Hex(0xb4aa9a);
    const Path pole = s.Box(x - 1.0f, g - 66, 2.0f, 22);
    s.p.Fill(pole, Paint::Solid(Rgba8::Hex(0x6b4a36)));
    const float dir = flagRight ? 1.0f : -1.0f;
    const Path flag = Path::Polygon({s.Pt(x, g - 66), s.Pt(x + dir * 16, g - 61), s.Pt(x, g - 55)});
    s.p.Fill(flag, s.Vertical(g - 66, g - 55, flagTop, flagBottom));
    s.Outline(flag, 1.0f);
    Path wall = s.Box(x - 20, g - 36, 40, 36);
    for (float bx : {-20.0f, -5.0f, 10.0f}) wall.Add(s.Box(x + bx, g - 44, 10, 9));
    const Path tower = s.Box(x - 9, g - 48, 18, 16);
    s.p.Fill(wall, s.Vertical(g - 44, g, stoneTop, stoneBottom));
    s.Outline(wall);
    s.p.Fill(tower, s.Vertical(g - 48, g - 32, stoneTop, stoneBottom));
    s.Outline(tower);
    const Path door = s.Box(x - 6, g - 16, 12, 16, 5);
    s.p.Fill(door, Paint::Solid(Rgba8::Hex(0x5e3a24)));
    s.Outline(door, 1.0f);
    const Path band = s.Box(x - 20, g - 30, 40, 5);
    s.p.Fill(band, Paint::Solid(flagBottom));
    s.Outline(band, 0.75f);
}

// The ground, the road between the two castles and the castles themselves: what every world
// shares, in its own colours.
struct Field {
    Rgba8 groundTop, groundBottom, lip;
    Rgba8 roadTop, roadBottom;
};
constexpr float kGroundY = 168.0f;
constexpr float kRoadY = 186.0f;

void FieldAndCastles(const Scene& s, const Field& f) {
    const std::vector<Scene::Hump> rim = {{60, 50, 2}, {200, 80, 3}, {320, 40, 2}};
    s.p.Fill(s.Area(kGroundY, rim), s.Vertical(kGroundY, s.H, f.groundTop, f.groundBottom));
    s.p.Stroke(s.Edge(kGroundY + 2.0f, rim), s.Px(1.5f), Paint::Solid(f.lip));
    s.p.Stroke(s.Edge(kGroundY, rim), s.Px(1.25f), Paint::Solid(Style::OUTLINE));
    const Path road = s.Box(-4, kRoadY - 6, s.W + 8, 18, 6);
    s.p.Fill(road, s.Vertical(kRoadY - 6, kRoadY + 12, f.roadTop, f.roadBottom));
    s.Outline(road, 1.0f);
    Castle(s, 44, kRoadY + 4, Rgba8::Hex(0x7cc8ff), Rgba8::Hex(0x2f7fe0), true);
    Castle(s, s.W - 44, kRoadY + 4, Rgba8::Hex(0xff8a7a), Rgba8::Hex(0xd9402e), false);
}

void Meadow(const Scene& s) {
    Sky(s, Rgba8::Hex(0x5db8f5), Rgba8::Hex(0x94d4ff), Rgba8::Hex(0xe4f6ff));
    Glow(s, 272, 42, 16, Rgba8::Hex(0xfff3a0), Rgba8::Hex(0xfff6c8, 150));
    Cloud(s, 70, 44, 44, Rgba8::Hex(0xffffff, 235));
    Cloud(s, 180, 30, 30, Rgba8::Hex(0xffffff, 220));
    Hills(s, 130, {{40, 60, 14}, {150, 70, 24}, {280, 60, 16}}, Rgba8::Hex(0xa6d8c0), Rgba8::Hex(0x7fbf9f),
          Rgba8::Hex(0x5f9c80));
    const std::vector<Scene::Hump> mid = {{90, 40, 10}, {190, 55, 14}, {300, 45, 8}};
    Hills(s, 152, mid, Rgba8::Hex(0x8fdc6a), Rgba8::Hex(0x5fb44a), Rgba8::Hex(0x3f8a35));
    for (float x : {108.0f, 136.0f, 214.0f, 240.0f})
        RoundTree(s, x, s.SkylineY(x, 152, mid) + 4.0f, 1.0f, Rgba8::Hex(0x6fd05a), Rgba8::Hex(0x2f8f3a));
    FieldAndCastles(s, {Rgba8::Hex(0x86d957), Rgba8::Hex(0x3f8f2a), Rgba8::Hex(0xb6f07a),
                        Rgba8::Hex(0xd9b27a), Rgba8::Hex(0xb98a55)});
    for (int i = 0; i < 14; ++i) {
        const float x = 14.0f + 24.0f * static_cast<float>(i);
        const float y = (i % 2 == 0) ? 176.0f : 212.0f;
        s.p.Fill(s.Dot(x, y, 2.0f), Paint::Solid(i % 3 == 0 ? Rgba8::Hex(0xfff07a) : Rgba8::Hex(0xff9ad0)));
    }
}

void Desert(const Scene& s) {
    Sky(s, Rgba8::Hex(0xffb766), Rgba8::Hex(0xffd89a), Rgba8::Hex(0xfff3d6));
    Glow(s, 74, 48, 24, Rgba8::Hex(0xfff0b0), Rgba8::Hex(0xffe08a, 170));
    Cloud(s, 236, 34, 34, Rgba8::Hex(0xfff8ec, 170));
    for (float x : {150.0f, 270.0f}) {
        const Path mesa =
            Path::Polygon({s.Pt(x - 46, 140), s.Pt(x - 28, 92), s.Pt(x + 24, 90), s.Pt(x + 42, 140)});
        s.p.Fill(mesa, s.Vertical(90, 140, Rgba8::Hex(0xf0a872), Rgba8::Hex(0xc7784a)));
        s.p.Stroke(mesa, s.Px(1.25f), Paint::Solid(Rgba8::Hex(0x9c5a38)));
    }
    const std::vector<Scene::Hump> dunes = {{70, 60, 10}, {210, 70, 14}, {330, 50, 8}};
    Hills(s, 152, dunes, Rgba8::Hex(0xffd88e), Rgba8::Hex(0xe9b465), Rgba8::Hex(0xbf8a45));
    for (float x : {112.0f, 226.0f}) Cactus(s, x, s.SkylineY(x, 152, dunes) + 6.0f, 0.9f);
    FieldAndCastles(s, {Rgba8::Hex(0xffdc96), Rgba8::Hex(0xd9a158), Rgba8::Hex(0xfff0c4),
                        Rgba8::Hex(0xe8bc80), Rgba8::Hex(0xc08850)});
}

void Snowfield(const Scene& s) {
    Sky(s, Rgba8::Hex(0x8fb8e8), Rgba8::Hex(0xc0dcf5), Rgba8::Hex(0xf2f9ff));
    Glow(s, 250, 40, 13, Style::WHITE, Rgba8::Hex(0xffffff, 120));
    Cloud(s, 90, 36, 46, Rgba8::Hex(0xffffff, 200));
    // Sharp peaks: rock below, a snow cap over the top third of each.
    struct Peak {
        float x, halfWidth, top;
    };
    for (const Peak& k : {Peak{60, 70, 70}, Peak{170, 80, 52}, Peak{290, 75, 78}}) {
        const float foot = 150.0f;
        const Path rock =
            Path::Polygon({s.Pt(k.x - k.halfWidth, foot), s.Pt(k.x, k.top), s.Pt(k.x + k.halfWidth, foot)});
        s.p.Fill(rock, s.Vertical(k.top, foot, Rgba8::Hex(0xa9c3dd), Rgba8::Hex(0x7f9fc2)));
        const float capY = k.top + (foot - k.top) * 0.35f;
        const float capW = k.halfWidth * 0.35f;
        s.p.Fill(Path::Polygon({s.Pt(k.x - capW, capY), s.Pt(k.x, k.top), s.Pt(k.x + capW, capY),
                                s.Pt(k.x + capW * 0.4f, capY - 4), s.Pt(k.x, capY + 3),
                                s.Pt(k.x - capW * 0.4f, capY - 4)}),
                 Paint::Solid(Rgba8::Hex(0xf4f9ff)));
        s.p.Stroke(rock, s.Px(1.25f), Paint::Solid(Rgba8::Hex(0x5c7ea4)));
    }
    const std::vector<Scene::Hump> drifts = {{60, 60, 6}, {180, 70, 8}, {300, 50, 6}};
    Hills(s, 154, drifts, Rgba8::Hex(0xf4faff), Rgba8::Hex(0xcfe2f3), Rgba8::Hex(0x9bb8d6));
    for (float x : {100.0f, 118.0f, 220.0f, 244.0f}) Pine(s, x, s.SkylineY(x, 154, drifts) + 5.0f, 0.9f);
    FieldAndCastles(s, {Style::WHITE, Rgba8::Hex(0xc7dcf0), Rgba8::Hex(0xe8f4ff), Rgba8::Hex(0xcfe8f8),
                        Rgba8::Hex(0x98c4e4)});
}

void Volcano(const Scene& s) {
    Sky(s, Rgba8::Hex(0x3a1a2e), Rgba8::Hex(0x8a3a3a), Rgba8::Hex(0xff9a55));
    Cloud(s, 64, 34, 50, Rgba8::Hex(0x2a1a22, 150));
    Cloud(s, 268, 26, 38, Rgba8::Hex(0x3a2228, 140));
    const float cx = 176.0f;
    const Path cone =
        Path::Polygon({s.Pt(cx - 92, 150), s.Pt(cx - 18, 62), s.Pt(cx + 18, 62), s.Pt(cx + 92, 150)});
    s.p.Fill(cone, s.Vertical(62, 150, Rgba8::Hex(0x5a3340), Rgba8::Hex(0x38202a)));
    s.Outline(cone);
    s.p.Fill(s.Dot(cx, 62, 30),
             Paint::Radial(s.Pt(cx, 62), s.Px(30), Rgba8::Hex(0xffb347, 210), Rgba8::Hex(0xff5a1a, 0)));
    Path lava;
    lava.MoveTo(s.Pt(cx - 2, 64));
    lava.CubicTo(s.Pt(cx + 10, 88), s.Pt(cx - 16, 110), s.Pt(cx + 4, 140));
    s.p.Stroke(lava, s.Px(4.0f), Paint::Solid(Rgba8::Hex(0xff7a1a)));
    const std::vector<Scene::Hump> crags = {
        {20, 14, 8}, {60, 18, 12}, {110, 12, 6}, {250, 16, 10}, {300, 14, 12}};
    Hills(s, 156, crags, Rgba8::Hex(0x4a3038), Rgba8::Hex(0x2e1e24), Rgba8::Hex(0x160c10));
    s.p.Stroke(s.Edge(158, crags), s.Px(1.0f), Paint::Solid(Rgba8::Hex(0xff8a3a, 160)));
    FieldAndCastles(s, {Rgba8::Hex(0x5a4448), Rgba8::Hex(0x2b2024), Rgba8::Hex(0x7a5a5a),
                        Rgba8::Hex(0x6e5454), Rgba8::Hex(0x44343a)});
    for (float x : {110.0f, 220.0f}) {
        Path crack;
        crack.MoveTo(s.Pt(x - 22, 210))
            .LineTo(s.Pt(x - 6, 216))
            .LineTo(s.Pt(x + 8, 208))
            .LineTo(s.Pt(x + 24, 214));
        s.p.Stroke(crack, s.Px(3.0f), Paint::Solid(Rgba8::Hex(0xff6a1a, 110)));
        s.p.Stroke(crack, s.Px(1.2f), Paint::Solid(Rgba8::Hex(0xffb347)));
    }
}

void NightCastle(const Scene& s) {
    Sky(s, Rgba8::Hex(0x0e1233), Rgba8::Hex(0x262b66), Rgba8::Hex(0x4a4a8a));
    for (int i = 0; i < 26; ++i) {
        const float x = std::fmod(11.0f + 97.3f * static_cast<float>(i), s.W);
        const float y = 8.0f + std::fmod(5.0f + 37.7f * static_cast<float>(i), 90.0f);
        s.p.Fill(s.Dot(x, y, 0.8f + 0.4f * static_cast<float>(i % 3)),
                 Paint::Solid(Rgba8::Hex(0xfff8d8, static_cast<std::uint8_t>(150 + 30 * (i % 3)))));
    }
    Glow(s, 270, 38, 16, Rgba8::Hex(0xfff4c8), Rgba8::Hex(0xc8c8ff, 90));
    s.p.Fill(s.Dot(276, 34, 13), Paint::Solid(Rgba8::Hex(0xe8dca8, 120)));
    Hills(s, 140, {{50, 60, 8}, {290, 60, 10}}, Rgba8::Hex(0x2c3266), Rgba8::Hex(0x1e2248),
          Rgba8::Hex(0x12142e));
    // The dark fortress the battle ends at, with lit windows.
    const Rgba8 stone = Rgba8::Hex(0x262a52);
    const float fx = 170.0f;
    Path keep = s.Box(fx - 50, 100, 100, 40);
    for (float tx : {-56.0f, -12.0f, 40.0f}) keep.Add(s.Box(fx + tx, tx == -12.0f ? 64.0f : 80.0f, 16, 60));
    s.p.Fill(keep, Paint::Solid(stone));
    s.p.Stroke(keep, s.Px(1.0f), Paint::Solid(Rgba8::Hex(0x12142e)));
    for (float tx : {-56.0f, -12.0f, 40.0f}) {
        const float top = tx == -12.0f ? 64.0f : 80.0f;
        const Path roof =
            Path::Polygon({s.Pt(fx + tx - 3, top), s.Pt(fx + tx + 8, top - 18), s.Pt(fx + tx + 19, top)});
        s.p.Fill(roof, Paint::Solid(Rgba8::Hex(0x3a2a5a)));
        s.p.Stroke(roof, s.Px(1.0f), Paint::Solid(Rgba8::Hex(0x12142e)));
        s.p.Fill(s.Box(fx + tx + 5, top + 10, 6, 9, 2), Paint::Solid(Rgba8::Hex(0xffd66b)));
    }
    for (float wx : {-30.0f, 18.0f})
        s.p.Fill(s.Box(fx + wx, 114, 6, 9, 2), Paint::Solid(Rgba8::Hex(0xffd66b)));
    Hills(s, 158, {{100, 50, 6}, {240, 60, 8}}, Rgba8::Hex(0x2a3260), Rgba8::Hex(0x1a1f40),
          Rgba8::Hex(0x0e1026));
    FieldAndCastles(s, {Rgba8::Hex(0x4a5a80), Rgba8::Hex(0x232b44), Rgba8::Hex(0x6a7aa8),
                        Rgba8::Hex(0x5a6a90), Rgba8::Hex(0x3a4668)});
}

using ScenePainter = void (*)(const Scene&);
constexpr ScenePainter kWorlds[BrevantGBattleArt::WORLD_COUNT] = {Meadow, Desert, Snowfield, Volcano,
                                                                  NightCastle};
// Pixels per canvas unit of the world pictures: sharp on a phone twice the reference size.
constexpr float kPictureScale = 2.0f;

eng::SpriteOptions Sliced(float border) {
    eng::SpriteOptions options;
    options.border = {border, border, border, border};
    return options;
}

} // namespace

void BrevantGMapArt::RegisterAll() {
    if (eng::SpriteRegistry::Has(CARD_FRAME)) return;
    eng::SpriteFactory::Draw(CARD_FRAME, 96, 96, CardFrame, Sliced(32));
    eng::SpriteFactory::Draw(WINDOW, 64, 64, Window, Sliced(22));
    eng::SpriteFactory::Draw(MEDALLION, 96, 96, Medallion);
    eng::SpriteFactory::Draw(LOCK, 96, 112, Lock);
    eng::SpriteFactory::Draw(TICK, 72, 72, Tick);
    eng::SpriteFactory::Draw(ARROW_LEFT, 72, 88, [](VectorPainter& p) { Arrow(p, -1.0f); });
    eng::SpriteFactory::Draw(ARROW_RIGHT, 72, 88, [](VectorPainter& p) { Arrow(p, 1.0f); });
    eng::SpriteFactory::Draw(STAGE, 96, 96, Stage);
    eng::SpriteFactory::Draw(TROPHY, 80, 80, Trophy);
    eng::SpriteFactory::Draw(TRACK, 48, 24, Track, Sliced(10));
    eng::SpriteFactory::Draw(BUBBLE, 64, 64, Bubble, Sliced(22));
    eng::SpriteFactory::Draw(BUBBLE_TAIL, 32, 20, BubbleTail);
}

std::string BrevantGMapArt::CardPicture(int world) {
    if (world < 0 || world >= BrevantGBattleArt::WORLD_COUNT) return {};
    return std::string("Map/Card/") + BrevantGBattleArt::WorldName(world);
}

void BrevantGMapArt::RegisterCardPicture(int world) {
    const std::string name = CardPicture(world);
    if (name.empty()) {
        eng::Log::Warning("BrevantGMapArt: no picture for world " + std::to_string(world));
        return;
    }
    if (eng::SpriteRegistry::Has(name)) return;
    eng::SpriteOptions options;
    options.pixelsPerUnit = 100.0f * kPictureScale;
    const ScenePainter paint = kWorlds[world];
    eng::SpriteFactory::Draw(
        name, static_cast<int>(CARD_PICTURE_WIDTH * kPictureScale),
        static_cast<int>(CARD_PICTURE_HEIGHT * kPictureScale),
        [paint](VectorPainter& p) {
            paint(Scene{p, kPictureScale});
        },
        options);
}

} // namespace Brevant
