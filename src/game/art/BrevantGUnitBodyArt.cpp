#include "game/art/BrevantGUnitBodyArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"

namespace Brevant {
namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;

const Rgba8 kOutline = Rgba8::Hex(0x2a1f3d);
const Rgba8 kShadow = Rgba8::Hex(0x000000, 70);
const Rgba8 kHighlight = Rgba8::Hex(0xffffff, 100);
const Rgba8 kSkin = Rgba8::Hex(0xffd6a8);
const Rgba8 kSkinDark = Rgba8::Hex(0xe8a878);
const Rgba8 kWood = Rgba8::Hex(0x9a6a44);
const Rgba8 kWoodDark = Rgba8::Hex(0x5e3a24);
const Rgba8 kGold = Rgba8::Hex(0xffd34d);
const Rgba8 kGoldDark = Rgba8::Hex(0xc98a00);

struct Palette {
    const char* name;
    Rgba8 top;
    Rgba8 bottom;
};

// Player blue and teal, opponent red and orange, bosses purple.
const Palette kPalettes[] = {
    {"Blue", Rgba8::Hex(0x7cc4ff), Rgba8::Hex(0x2d6bd8)},
    {"Teal", Rgba8::Hex(0x6fe8d6), Rgba8::Hex(0x1c9a94)},
    {"Red", Rgba8::Hex(0xff8474), Rgba8::Hex(0xc9342a)},
    {"Orange", Rgba8::Hex(0xffbd66), Rgba8::Hex(0xdd6a1c)},
    {"Purple", Rgba8::Hex(0xc995ff), Rgba8::Hex(0x7039cc)},
};

// Level trims: 1 silver, 2 gold.
Rgba8 TrimColour(int trim) { return trim == 2 ? kGold : Rgba8::Hex(0xeef3fb); }

// Draws in a part's own pixel space, placed into the image by an affine map (identity for the
// parts themselves, a fit into the badge for icons).
class Pen {
public:
    explicit Pen(VectorPainter& painter, glm::mat3 map = glm::mat3(1.0f), float scale = 1.0f)
        : m_p(painter), m_map(map), m_scale(scale) {}

    // The house look: soft shadow, top-to-bottom gradient, dark outline.
    void Body(Path shape, Rgba8 top, Rgba8 bottom, float y0, float y1, float outline = 2.5f) {
        shape.Transform(m_map);
        m_p.Shadow(shape, 2.0f * m_scale, {0.0f, 1.5f * m_scale}, kShadow);
        m_p.Fill(shape, Paint::Linear(Map({0.0f, y0}), Map({0.0f, y1}), top, bottom));
        m_p.Stroke(shape, outline * m_scale, Paint::Solid(kOutline));
    }
    void Flat(Path shape, Rgba8 colour, float outline = 2.0f) {
        shape.Transform(m_map);
        m_p.Fill(shape, Paint::Solid(colour));
        if (outline > 0.0f) m_p.Stroke(shape, outline * m_scale, Paint::Solid(kOutline));
    }
    void Fill(Path shape, Rgba8 colour) {
        shape.Transform(m_map);
        m_p.Fill(shape, Paint::Solid(colour));
    }
    void Stroke(Path shape, float width, Rgba8 colour) {
        shape.Transform(m_map);
        m_p.Stroke(shape, width * m_scale, Paint::Solid(colour));
    }

private:
    glm::vec2 Map(glm::vec2 point) const { return glm::vec2(m_map * glm::vec3(point, 1.0f)); }

    VectorPainter& m_p;
    glm::mat3 m_map;
    float m_scale;
};

eng::SpriteOptions Pivot(float x, float y) {
    eng::SpriteOptions options;
    options.pivot = {x, y};
    options.pixelsPerUnit = BrevantGUnitBodyArt::PARTS_PPU;
    return options;
}

// ---- Body parts -------------------------------------------------------------------------

void Torso(Pen& p, const Palette& pal, int trim) {
    p.Body(Path::RoundedRect(6, 4, 28, 37, 9), pal.top, pal.bottom, 4, 41);
    p.Fill(Path::Rect(7, 30, 26, 4), Rgba8::Hex(0x5a3a22));
    if (trim > 0) {
        p.Flat(Path::RoundedRect(7, 5, 26, 6, 3), TrimColour(trim), 1.5f);
        if (trim == 2) p.Flat(Path::Circle(20, 19, 4.5f), TrimColour(trim), 1.5f);
    }
    p.Fill(Path::Ellipse(14, 15, 3, 5), kHighlight);
}

void Head(Pen& p, const Palette& pal, int trim) {
    p.Body(Path::Circle(18, 24, 11), kSkin, kSkinDark, 13, 35);
    p.Fill(Path::Circle(23, 24, 1.8f), kOutline);
    // The helmet over the top of the head.
    p.Body(Path::RoundedRect(5, 9, 26, 11, 5.5f), pal.top, pal.bottom, 9, 20);
    if (trim > 0) p.Flat(Path::RoundedRect(14, 2, 8, 9, 3), TrimColour(trim), 1.5f);
    p.Fill(Path::Ellipse(12, 12, 4, 2), kHighlight);
}

void Arm(Pen& p, const Palette& pal, int trim) {
    p.Body(Path::RoundedRect(3, 1, 8, 20, 4), pal.top, pal.bottom, 1, 21, 2.0f);
    if (trim > 0) p.Fill(Path::Rect(3.5f, 15, 7, 3), TrimColour(trim));
    p.Body(Path::Circle(7, 24, 4.5f), kSkin, kSkinDark, 19, 29, 2.0f);
}

void Leg(Pen& p) {
    p.Body(Path::RoundedRect(3, 1, 8, 22, 3), Rgba8::Hex(0x6a5a86), Rgba8::Hex(0x463a5e), 1, 23, 2.0f);
    p.Body(Path::RoundedRect(1, 20, 13, 8, 3), Rgba8::Hex(0x6b4a36), Rgba8::Hex(0x3b2a22), 20, 28, 2.0f);
}

// ---- Weapons (also drawn on the icons) ----------------------------------------------------

void Sword(Pen& p) {
    p.Body(Path::Polygon({{6, 3}, {10, 3}, {11, 40}, {5, 40}}), Rgba8::Hex(0xf4f7ff), Rgba8::Hex(0x9aa6c2), 3,
           40, 2.0f);
    p.Body(Path::RoundedRect(1, 39, 14, 5, 2), kGold, kGoldDark, 39, 44, 2.0f);
    p.Body(Path::RoundedRect(6, 44, 4, 10, 1.5f), kWood, kWoodDark, 44, 54, 1.5f);
    p.Body(Path::Circle(8, 56, 3), kGold, kGoldDark, 53, 59, 1.5f);
}

void Axe(Pen& p) {
    p.Body(Path::RoundedRect(10, 6, 5, 50, 2), kWood, kWoodDark, 6, 56, 2.0f);
    p.Body(Path::Polygon({{14, 6}, {24, 1}, {24, 25}, {14, 20}}), Rgba8::Hex(0xe6ebf5), Rgba8::Hex(0x8a96ae),
           1, 25, 2.0f);
}

void Bow(Pen& p) {
    Path limb;
    limb.MoveTo({6, 3}).QuadTo({28, 30}, {6, 57});
    p.Stroke(limb, 7.0f, kOutline);
    p.Stroke(limb, 4.0f, Rgba8::Hex(0xb07a48));
    p.Stroke(Path::Line({6, 4}, {6, 56}), 1.5f, Rgba8::Hex(0xf4f0e6));
    p.Flat(Path::RoundedRect(13, 26, 6, 8, 2), Rgba8::Hex(0x6b4a36), 1.5f);
}

void Bomb(Pen& p) {
    p.Body(Path::Circle(15, 18, 11), Rgba8::Hex(0x5a5e78), Rgba8::Hex(0x25263a), 7, 29, 2.5f);
    p.Stroke(Path::Line({20, 9}, {25, 4}), 2.5f, kWoodDark);
    p.Fill(Path::Star(26, 4, 3.5f, 1.5f, 5), kGold);
    p.Fill(Path::Ellipse(11, 13, 3.5f, 2.5f), kHighlight);
}

void Cannon(Pen& p) {
    p.Body(Path::RoundedRect(14, 7, 47, 15, 7), Rgba8::Hex(0x70768a), Rgba8::Hex(0x383c4c), 7, 22, 2.5f);
    p.Flat(Path::Rect(56, 6, 5, 17), Rgba8::Hex(0x2c2f3c), 1.5f);
    p.Body(Path::Circle(22, 23, 9), kWood, kWoodDark, 14, 32, 2.5f);
    p.Fill(Path::Circle(22, 23, 2.5f), kOutline);
}

void Crown(Pen& p) {
    p.Body(Path::Polygon({{3, 16}, {3, 4}, {9, 10}, {14, 2}, {19, 10}, {25, 4}, {25, 16}}),
           Rgba8::Hex(0xffe27a), Rgba8::Hex(0xd99a00), 2, 16, 2.0f);
    p.Fill(Path::Circle(14, 12, 2), Rgba8::Hex(0xe0479e));
}

void Horns(Pen& p) {
    Path left;
    left.MoveTo({15, 20}).QuadTo({4, 18}, {3, 3}).QuadTo({10, 12}, {18, 14}).Close();
    Path right;
    right.MoveTo({25, 20}).QuadTo({36, 18}, {37, 3}).QuadTo({30, 12}, {22, 14}).Close();
    p.Body(left, Rgba8::Hex(0xfff6e0), Rgba8::Hex(0xc9b48a), 3, 20, 2.0f);
    p.Body(right, Rgba8::Hex(0xfff6e0), Rgba8::Hex(0xc9b48a), 3, 20, 2.0f);
}

// ---- Projectiles (pointing along +x) ------------------------------------------------------

void ArrowShot(Pen& p, bool withHead) {
    const float shaftEnd = withHead ? 34.0f : 27.0f;
    p.Flat(Path::Rect(4, 3.75f, shaftEnd - 4, 2.5f), kWood, 1.0f);
    p.Flat(Path::Polygon({{2, 1}, {9, 4}, {9, 6}, {2, 9}}), Rgba8::Hex(0xf4f0e6), 1.0f);
    if (withHead) p.Flat(Path::Polygon({{33, 1}, {44, 5}, {33, 9}}), Rgba8::Hex(0xdfe5f0), 1.0f);
}

void BombShot(Pen& p) {
    p.Body(Path::Circle(11, 13, 9), Rgba8::Hex(0x5a5e78), Rgba8::Hex(0x25263a), 4, 22, 2.0f);
    p.Fill(Path::Star(18, 4, 3.5f, 1.5f, 5), Rgba8::Hex(0xffb300));
}

void CannonShot(Pen& p) {
    p.Body(Path::Circle(9, 9, 7), Rgba8::Hex(0x6a6e80), Rgba8::Hex(0x1e1f2c), 2, 16, 2.0f);
    p.Fill(Path::Circle(7, 6, 2), kHighlight);
}

void BulletShot(Pen& p) { p.Flat(Path::Ellipse(6, 3, 5, 2.2f), kGold, 1.0f); }

// ---- Icons --------------------------------------------------------------------------------

struct WeaponArt {
    const char* name;
    void (*draw)(Pen&);
    float width;
    float height;
    float tilt; // degrees, so long weapons lie across the badge
};

const WeaponArt kWeapons[] = {
    {"Sword", Sword, 16, 60, -35}, {"Axe", Axe, 26, 60, -35},       {"Bow", Bow, 26, 60, -20},
    {"Bomb", Bomb, 30, 32, 0},     {"Cannon", Cannon, 64, 34, -15},
};

// A round badge in the side's colour with the weapon across it, ringed by the level's trim.
void Icon(VectorPainter& painter, const Palette& pal, int trim, const WeaponArt& weapon) {
    Pen flat(painter);
    const Path badge = Path::Circle(32, 32, 27);
    flat.Body(badge, pal.top, pal.bottom, 5, 59, 3.0f);
    if (trim > 0) flat.Stroke(Path::Circle(32, 32, 23.5f), 3.5f, TrimColour(trim));
    flat.Fill(Path::Ellipse(23, 18, 8, 4), kHighlight);
    // Fit the weapon into a 42-pixel box at the badge's centre, turned by its tilt.
    const float fit = 42.0f / std::max(weapon.width, weapon.height);
    // Move to the origin, scale, turn, then out to the badge's centre.
    glm::mat3 map(1.0f);
    const float radians = glm::radians(weapon.tilt);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Image space has y down, so a positive angle here turns clockwise on screen.
    const glm::mat3 toOrigin(1, 0, 0, 0, 1, 0, -weapon.width * 0.5f, -weapon.height * 0.5f, 1);
    const glm::mat3 scale(fit, 0, 0, 0, fit, 0, 0, 0, 1);
    const glm::mat3 rotate(c, s, 0, -s, c, 0, 0, 0, 1);
    const glm::mat3 toCentre(1, 0, 0, 0, 1, 0, 32, 32, 1);
    map = toCentre * rotate * scale * toOrigin;
    Pen pen(painter, map, fit);
    weapon.draw(pen);
}

void Draw(const std::string& name, int width, int height, void (*draw)(Pen&),
          const eng::SpriteOptions& options) {
    eng::SpriteFactory::Draw(
        name, width, height,
        [draw](VectorPainter& painter) {
            Pen pen(painter);
            draw(pen);
        },
        options);
}

} // namespace

std::string BrevantGUnitBodyArt::IconName(const std::string& weapon, const std::string& palette, int trim) {
    return eng::Format("UnitIcon/{0}_{1}{2}", weapon, palette, trim);
}

void BrevantGUnitBodyArt::RegisterAll() {
    if (eng::SpriteRegistry::Has("Unit/Leg")) return;

    for (const Palette& pal : kPalettes) {
        for (int trim = 0; trim <= 2; ++trim) {
            const std::string tag = eng::Format("{0}{1}", pal.name, trim);
            eng::SpriteFactory::Draw(
                "Unit/Torso_" + tag, 40, 44,
                [&pal, trim](VectorPainter& v) {
                    Pen p(v);
                    Torso(p, pal, trim);
                },
                Pivot(0.5f, 0.06f));
            eng::SpriteFactory::Draw(
                "Unit/Head_" + tag, 36, 38,
                [&pal, trim](VectorPainter& v) {
                    Pen p(v);
                    Head(p, pal, trim);
                },
                Pivot(0.5f, 0.08f));
            eng::SpriteFactory::Draw(
                "Unit/Arm_" + tag, 14, 30,
                [&pal, trim](VectorPainter& v) {
                    Pen p(v);
                    Arm(p, pal, trim);
                },
                Pivot(0.5f, 0.9f));
            for (const WeaponArt& weapon : kWeapons)
                eng::SpriteFactory::Draw(
                    IconName(weapon.name, pal.name, trim), 64, 64,
                    [&pal, trim, &weapon](VectorPainter& v) { Icon(v, pal, trim, weapon); });
        }
    }
    // The skeletons' setup attachments: the plain blue soldier, and no head decoration.
    const Palette& blue = kPalettes[0];
    eng::SpriteFactory::Draw(
        "Unit/Torso", 40, 44,
        [&blue](VectorPainter& v) {
            Pen p(v);
            Torso(p, blue, 0);
        },
        Pivot(0.5f, 0.06f));
    eng::SpriteFactory::Draw(
        "Unit/Head", 36, 38,
        [&blue](VectorPainter& v) {
            Pen p(v);
            Head(p, blue, 0);
        },
        Pivot(0.5f, 0.08f));
    eng::SpriteFactory::Draw(
        "Unit/Arm", 14, 30,
        [&blue](VectorPainter& v) {
            Pen p(v);
            Arm(p, blue, 0);
        },
        Pivot(0.5f, 0.9f));
    eng::SpriteFactory::Draw(
        "Unit/Deco", 2, 2, [](VectorPainter&) {}, Pivot(0.5f, 0.0f));

    Draw("Unit/Leg", 14, 30, Leg, Pivot(0.5f, 0.92f));
    Draw("Unit/Sword", 16, 60, Sword, Pivot(0.5f, 0.2f));
    Draw("Unit/Axe", 26, 60, Axe, Pivot(0.48f, 0.2f));
    Draw("Unit/Bow", 26, 60, Bow, Pivot(0.55f, 0.5f));
    Draw("Unit/Bomb", 30, 32, Bomb, Pivot(0.5f, 0.45f));
    Draw("Unit/Cannon", 64, 34, Cannon, Pivot(0.3f, 0.45f));
    Draw("Unit/Crown", 28, 18, Crown, Pivot(0.5f, 0.0f));
    Draw("Unit/Horns", 40, 22, Horns, Pivot(0.5f, 0.0f));

    Draw(
        SHOT_ARROW, 46, 10, [](Pen& p) { ArrowShot(p, true); }, Pivot(0.8f, 0.5f));
    Draw(
        SHOT_ARROW_STUCK, 30, 10, [](Pen& p) { ArrowShot(p, false); }, Pivot(0.95f, 0.5f));
    Draw(SHOT_BOMB, 24, 24, BombShot, Pivot(0.45f, 0.45f));
    Draw(SHOT_CANNON, 18, 18, CannonShot, Pivot(0.5f, 0.5f));
    Draw(SHOT_BULLET, 12, 6, BulletShot, Pivot(0.5f, 0.5f));
}

} // namespace Brevant
