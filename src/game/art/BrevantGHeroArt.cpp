#include "game/art/BrevantGHeroArt.h"

#include <vector>

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/render/Paint.h"
#include "engine/render/Path.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/VectorPainter.h"

namespace Brevant {
namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;

// Drawn at twice the screen's density so the small figure stays crisp.
constexpr float kPpu = 200.0f;
constexpr float kOutlineWidth = 4.0f;

const Rgba8 kOutline = Rgba8::Hex(0x1c2636);
const Rgba8 kArmourLight = Rgba8::Hex(0x5aa2ee);
const Rgba8 kArmourDark = Rgba8::Hex(0x2b5fae);
const Rgba8 kTrim = Rgba8::Hex(0xf4c54a);
const Rgba8 kSteelLight = Rgba8::Hex(0xf2f5f8);
const Rgba8 kSteelDark = Rgba8::Hex(0x9aa7b6);
const Rgba8 kSkin = Rgba8::Hex(0xf3c9a2);
const Rgba8 kBoot = Rgba8::Hex(0x5a3b28);
const Rgba8 kPlume = Rgba8::Hex(0xe2484a);

void Part(VectorPainter& p, const Path& shape, const Paint& fill) {
    p.Shadow(shape, 3.0f, {0.0f, 2.0f}, Rgba8::Hex(0x000000, 70));
    p.Fill(shape, fill);
    p.Stroke(shape, kOutlineWidth, kOutline);
}

Paint Armour(float top, float bottom) {
    return Paint::Linear({0.0f, top}, {0.0f, bottom}, kArmourLight, kArmourDark);
}

// One leg, hip at the top centre, boot at the bottom (28 x 60).
void DrawLeg(VectorPainter& p) {
    Part(p, Path::RoundedRect(6, 3, 16, 40, 6), Armour(3, 43));
    Part(p, Path::RoundedRect(3, 38, 24, 19, 7), Paint::Solid(kBoot));
}

// Breastplate and belt, hips at the bottom centre (72 x 76).
void DrawTorso(VectorPainter& p) {
    const Path chest = Path::RoundedRect(8, 4, 56, 60, 18);
    Part(p, chest, Armour(4, 64));
    p.Fill(Path::RoundedRect(20, 14, 10, 30, 5), Rgba8::Hex(0xffffff, 70)); // highlight
    Part(p, Path::RoundedRect(6, 56, 60, 14, 6), Paint::Solid(kTrim));
    p.Fill(Path::Star(36, 30, 11, 5, 5), kTrim);
}

// Helmet with an open visor and a plume, neck at the bottom centre (72 x 80).
void DrawHead(VectorPainter& p) {
    Path plume;
    plume.MoveTo({30, 18}).QuadTo({34, 0}, {58, 4}).QuadTo({48, 14}, {44, 22}).Close();
    Part(p, plume, Paint::Solid(kPlume));
    const Path helmet = Path::Circle(36, 46, 27);
    Part(p, helmet, Paint::Linear({0, 19}, {0, 73}, kSteelLight, kSteelDark));
    Part(p, Path::RoundedRect(36, 38, 26, 20, 8), Paint::Solid(kSkin)); // the face in the visor
    p.Fill(Path::Circle(52, 46, 3.2f), kOutline);                       // the eye
    Part(p, Path::RoundedRect(10, 64, 52, 10, 5), Paint::Solid(kTrim));
}

// Arm with the sword held forward, shoulder at the left middle (150 x 48).
void DrawSwordArm(VectorPainter& p) {
    Path blade;
    blade.MoveTo({70, 18}).LineTo({136, 14}).LineTo({148, 24}).LineTo({136, 34}).LineTo({70, 30}).Close();
    Part(p, blade, Paint::Linear({0, 14}, {0, 34}, kSteelLight, kSteelDark));
    Part(p, Path::RoundedRect(60, 8, 10, 32, 4), Paint::Solid(kTrim)); // cross guard
    Part(p, Path::RoundedRect(6, 14, 52, 20, 10), Armour(14, 34));
    Part(p, Path::Circle(58, 24, 9), Paint::Solid(kSkin)); // the hand
}

// Round shield on the back arm, centred (64 x 64).
void DrawShield(VectorPainter& p) {
    const Path shield = Path::Circle(32, 32, 26);
    Part(p, shield, Armour(6, 58));
    p.Stroke(Path::Circle(32, 32, 18), 5.0f, kTrim);
    p.Fill(Path::Circle(32, 32, 6), kTrim);
}

// The whole figure in its setup pose, feet at the bottom centre (160 x 200).
void DrawStill(VectorPainter& p) {
    // Shield, legs, body, head and sword arm, back to front.
    Part(p, Path::Circle(48, 104, 22), Armour(82, 126));
    Part(p, Path::RoundedRect(60, 140, 16, 44, 6), Armour(140, 184));
    Part(p, Path::RoundedRect(84, 140, 16, 44, 6), Armour(140, 184));
    Part(p, Path::RoundedRect(56, 178, 24, 18, 7), Paint::Solid(kBoot));
    Part(p, Path::RoundedRect(80, 178, 24, 18, 7), Paint::Solid(kBoot));
    Part(p, Path::RoundedRect(48, 84, 62, 60, 18), Armour(84, 144));
    Part(p, Path::RoundedRect(46, 134, 66, 13, 6), Paint::Solid(kTrim));
    Part(p, Path::Circle(80, 58, 26), Paint::Linear({0, 32}, {0, 84}, kSteelLight, kSteelDark));
    Part(p, Path::RoundedRect(80, 50, 24, 20, 8), Paint::Solid(kSkin));
    p.Fill(Path::Circle(96, 58, 3.2f), kOutline);
    Path blade;
    blade.MoveTo({112, 96}).LineTo({150, 60}).LineTo({156, 66}).LineTo({120, 104}).Close();
    Part(p, blade, Paint::Linear({0, 60}, {0, 104}, kSteelLight, kSteelDark));
    Part(p, Path::Circle(112, 102, 9), Paint::Solid(kSkin));
}

eng::SpriteOptions Pivot(float x, float y) {
    eng::SpriteOptions options;
    options.pivot = {x, y};
    options.pixelsPerUnit = kPpu;
    return options;
}

} // namespace

void BrevantGHeroArt::RegisterAll() {
    if (!eng::SpriteRegistry::Has(SPRITE)) {
        eng::SpriteFactory::Draw("Hero/Leg", 28, 60, DrawLeg, Pivot(0.5f, 0.95f));
        eng::SpriteFactory::Draw("Hero/Torso", 72, 76, DrawTorso, Pivot(0.5f, 0.05f));
        eng::SpriteFactory::Draw("Hero/Head", 72, 80, DrawHead, Pivot(0.5f, 0.05f));
        eng::SpriteFactory::Draw("Hero/SwordArm", 150, 48, DrawSwordArm, Pivot(0.04f, 0.5f));
        eng::SpriteFactory::Draw("Hero/Shield", 64, 64, DrawShield, Pivot(0.5f, 0.5f));
        eng::SpriteFactory::Draw(SPRITE, 160, 200, DrawStill, Pivot(0.5f, 0.0f));
    }
    // Authored as data: bones over the part sprites and the hero's animations. A missing file is
    // logged by the loader and the hero falls back to its still picture.
    if (!eng::SkeletonDataRegistry::Has(SKELETON))
        eng::SkeletonDataRegistry::LoadFile(SkeletonPath(), SKELETON);
}

std::string BrevantGHeroArt::SkeletonPath() {
    return std::string(BASTION_CONTENT_DIR) + "/skeletons/hero_knight.json";
}

} // namespace Brevant
