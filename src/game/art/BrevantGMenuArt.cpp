/*
 * Paints the menu sprites from vector shapes and registers them by name, then loads the two banner
 * skeletons. RegisterAll hands each painter function to the sprite factory with a canvas size, so
 * the numbers inside a painter are pixels of that canvas, with y growing downwards. Shapes stack
 * in call order, later ones over earlier ones, which is how outline, face and highlight are built
 * up. The painters share only colours; the registries hold the results and decide whether a
 * repeated call has anything left to do.
 */
#include "game/art/BrevantGMenuArt.h"
#include "engine/core/Mathf.h"

#include <cmath>
#include <vector>

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/render/Paint.h"
#include "engine/render/Path.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/VectorPainter.h"
#include "game/art/BrevantGArtStyle.h"

namespace Brevant {
namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;
using Style = BrevantGArtStyle;

using eng::kPi;
// The lower gradient colour of the white icons. Speaker, Note, Phone and Video pair it with
// Style::WHITE, so a change here shades them together.
const Rgba8 kPaper = Rgba8::Hex(0xe9eef7);

// A ribbon: a wide band over two darker folded tails. The middle stretches (nine-sliced), so
// the tails keep their shape at any title length.
void Ribbon(VectorPainter& p, float w, float h, Rgba8 top, Rgba8 bottom, Rgba8 tail) {
    // The tails hang lower than the band by a share of the height. For h = 88, t is 19.36: the
    // tails run from y 27.36 to 84 while the band ends at 68.64, and the notch point at (16,
    // 55.68) lies halfway down the tail.
    const float t = h * 0.22f;
    Path left = Path::Polygon({{2, t + 8}, {46, t + 8}, {46, h - 4}, {2, h - 4}, {16, (t + h) * 0.5f + 2}});
    Path right = Path::Polygon(
        {{w - 2, t + 8}, {w - 46, t + 8}, {w - 46, h - 4}, {w - 2, h - 4}, {w - 16, (t + h) * 0.5f + 2}});
    Style::Body(p, left, tail, tail);
    Style::Body(p, right, tail, tail);
    // Painted after the tails, because the band starts at x 26 and they reach in to 46; covering
    // those 20 pixels makes them look folded behind it.
    Path band = Path::RoundedRect(26, 4, w - 52, h - t - 4, 8);
    Style::Body(p, band, top, bottom);
    p.Fill(Path::RoundedRect(36, 10, w - 72, 6, 3), Paint::Solid(Style::HIGHLIGHT));
}

// Twelve wedges stand 30 degrees apart. With da at 10 degrees to either side of a, a ray is 20
// degrees wide and a gap of 10 stays open before the next.
void Rays(VectorPainter& p) {
    const glm::vec2 c{128, 128};
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6.0f;
        const float da = kPi / 18.0f;
        Path ray = Path::Polygon({c,
                                  {c.x + std::cos(a - da) * 126, c.y + std::sin(a - da) * 126},
                                  {c.x + std::cos(a + da) * 126, c.y + std::sin(a + da) * 126}});
        // The gradient reaches zero alpha at 126, the distance of the wedge's outer corners, so
        // the straight end of the triangle fades out instead of showing as an edge.
        p.Fill(ray, Paint::Radial(c, 126, Rgba8::Hex(0xfff4b0, 200), Rgba8::Hex(0xfff4b0, 0)));
    }
    // The glow goes on last to cover the centre, where the wedge tips meet.
    p.Fill(Path::Circle(128, 128, 60),
           Paint::Radial(c, 60, Rgba8::Hex(0xffffff, 170), Rgba8::Hex(0xffffff, 0)));
}

// The round well a reward icon sits in.
void Slot(VectorPainter& p) {
    Style::Body(p, Path::Circle(48, 46, 40), Rgba8::Hex(0x6b4fa0), Rgba8::Hex(0x3b2a66));
    // The gradient is centred 8 pixels above the circle, which puts the lighter tone in the upper
    // part of the well.
    p.Fill(Path::Circle(48, 48, 32), Paint::Radial({48, 40}, 34, Rgba8::Hex(0x8f76c8), Rgba8::Hex(0x4a3680)));
    Style::Highlight(p, 36, 22, 10, 4);
}

// Both colours are translucent, so the panel underneath tints the box. The rounded corner ends at
// 2 + 14 = 16, exactly the slice border set in RegisterAll; a larger radius would be stretched.
void Holder(VectorPainter& p) {
    Path box = Path::RoundedRect(2, 2, 44, 44, 14);
    p.Fill(box, Paint::Solid(Rgba8::Hex(0x7a5230, 60)));
    p.Stroke(box, 2.5f, Paint::Solid(Rgba8::Hex(0x7a5230, 120)));
}

void Speaker(VectorPainter& p) {
    Path body = Path::Polygon({{10, 24}, {22, 24}, {36, 10}, {36, 54}, {22, 40}, {10, 40}});
    Style::Body(p, body, Style::WHITE, kPaper, 3.0f);
    for (int i = 0; i < 2; ++i) {
        Path wave;
        // The radii are 10 and 19, and the sweep runs from -45 to 45 degrees, so the waves open to
        // the right of the speaker.
        wave.Arc({36, 32}, 10.0f + 9.0f * static_cast<float>(i), -45.0f, 90.0f);
        // An open line gets its outline from two strokes: the wide dark one first, then the white
        // one, leaving (7 - 3.5) / 2 = 1.75 pixels of dark on each side.
        p.Stroke(wave, 7.0f, Paint::Solid(Style::OUTLINE));
        p.Stroke(wave, 3.5f, Paint::Solid(Style::WHITE));
    }
}

void Note(VectorPainter& p) {
    Path stems =
        Path::Polygon({{22, 44}, {22, 14}, {50, 8}, {50, 40}, {46, 40}, {46, 16}, {26, 20}, {26, 44}});
    Style::Body(p, stems, Style::WHITE, kPaper, 3.0f);
    // The heads come after the stems to cover their feet. Their right edges, 17 + 9 = 26 and 41 +
    // 9 = 50, line up with the right edges of the two stems.
    Style::Body(p, Path::Ellipse(17, 46, 9, 7), Style::WHITE, kPaper, 3.0f);
    Style::Body(p, Path::Ellipse(41, 42, 9, 7), Style::WHITE, kPaper, 3.0f);
}

void Phone(VectorPainter& p) {
    Style::Body(p, Path::RoundedRect(20, 8, 24, 48, 5), Style::WHITE, kPaper, 3.0f);
    p.Fill(Path::RoundedRect(24, 14, 16, 32, 2), Paint::Solid(Rgba8::Hex(0x5aa2ee)));
    for (const float side : {-1.0f, 1.0f}) {
        // Mirrors the zigzag around the phone's centre line at x 32: it starts at x 11 on the left
        // and 53 on the right, and multiplying the offsets by side flips its bends too.
        const float x = 32.0f + side * 21.0f;
        Path zig;
        zig.MoveTo({x, 18}).LineTo({x + side * 5, 26}).LineTo({x - side * 1, 34}).LineTo({x + side * 5, 42});
        p.Stroke(zig, 6.0f, Paint::Solid(Style::OUTLINE));
        p.Stroke(zig, 2.5f, Paint::Solid(Style::WHITE));
    }
}

// The middle stays transparent so the icon below remains visible. Radius 26 plus half the 11 pixel
// stroke gives 31.5, which just fits the 64 pixel canvas; a thicker ring would be cut off.
void Off(VectorPainter& p) {
    const Rgba8 red = Rgba8::Hex(0xf0443a);
    Path ring = Path::Circle(32, 32, 26);
    p.Stroke(ring, 11.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(ring, 6.0f, Paint::Solid(red));
    Path slash = Path::Line({14, 50}, {50, 14});
    p.Stroke(slash, 11.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(slash, 6.0f, Paint::Solid(red));
}

void Cross(VectorPainter& p) {
    // Each bar gets its outline and its white before the next begins, so the second bar lies
    // across the first.
    for (const Path& bar : {Path::Line({12, 12}, {36, 36}), Path::Line({36, 12}, {12, 36})}) {
        p.Stroke(bar, 12.0f, Paint::Solid(Style::OUTLINE));
        p.Stroke(bar, 6.5f, Paint::Solid(Style::WHITE));
    }
}

// A film camera: the mark every button that plays a rewarded video carries.
void Video(VectorPainter& p) {
    Style::Body(p, Path::RoundedRect(4, 12, 28, 24, 5), Style::WHITE, kPaper, 3.0f);
    Style::Body(p, Path::Polygon({{32, 24}, {44, 14}, {44, 34}}), Style::WHITE, kPaper, 3.0f);
    p.Fill(Path::Polygon({{14, 18}, {24, 24}, {14, 30}}), Paint::Solid(Rgba8::Hex(0xe2484a)));
}

// The tip at (20, 44) is centred on the 40 pixel wide canvas, so the sprite's horizontal middle is
// the point it indicates.
void MeterArrow(VectorPainter& p) {
    Path arrow = Path::Polygon({{4, 6}, {36, 6}, {36, 22}, {20, 44}, {4, 22}});
    Style::Body(p, arrow, Style::WHITE, Rgba8::Hex(0xffd34d), 3.0f);
}

// Only the rim and a highlight are drawn, so whatever lies behind shows through the centre. The
// corners end at 3 + 12 = 15, inside the 16 pixel slice border.
void MeterFrame(VectorPainter& p) {
    Path frame = Path::RoundedRect(3, 3, 42, 42, 12);
    p.Stroke(frame, 5.0f, Paint::Solid(Style::OUTLINE));
    p.Fill(Path::RoundedRect(9, 7, 30, 4, 2), Paint::Solid(Style::HIGHLIGHT));
}

void Star(VectorPainter& p) {
    Style::Body(p, Path::Star(36, 38, 32, 15, 5), Rgba8::Hex(0xfff27a), Rgba8::Hex(0xffb300));
    Style::Highlight(p, 29, 26, 6, 4);
}

// A knight's shield with a gold rim: the emblem of a won battle.
void Crest(VectorPainter& p) {
    Path shield = Path::Polygon({{60, 6}, {112, 20}, {108, 70}, {60, 126}, {12, 70}, {8, 20}});
    Style::Body(p, shield, Style::GOLD, Style::GOLD_DARK, 4.0f);
    Path inner = Path::Polygon({{60, 18}, {100, 29}, {97, 67}, {60, 110}, {23, 67}, {20, 29}});
    p.Fill(inner, Paint::Linear({0, 18}, {0, 110}, Rgba8::Hex(0x5aa2ee), Rgba8::Hex(0x2b5fae)));
    // The blades mirror each other around x 60: one runs from (84, 88) to (38, 34), the other from
    // (36, 88) to (82, 34), and they cross near y 60.
    for (const float side : {-1.0f, 1.0f}) {
        Path blade = Path::Line({60 - side * 24, 88}, {60 + side * 22, 34});
        p.Stroke(blade, 10.0f, Paint::Solid(Style::OUTLINE));
        p.Stroke(blade, 5.0f, Paint::Solid(Rgba8::Hex(0xf2f5f8)));
    }
    Style::Highlight(p, 44, 30, 10, 5);
}

// The same shield, grey and split by a crack: the emblem of a lost battle.
void CrestBroken(VectorPainter& p) {
    // Both outlines repeat the points of Crest, and the canvas size is the same, so the two
    // emblems are interchangeable in place; change them together.
    Path shield = Path::Polygon({{60, 6}, {112, 20}, {108, 70}, {60, 126}, {12, 70}, {8, 20}});
    Style::Body(p, shield, Rgba8::Hex(0xb7b2c4), Rgba8::Hex(0x6f6a80), 4.0f);
    Path inner = Path::Polygon({{60, 18}, {100, 29}, {97, 67}, {60, 110}, {23, 67}, {20, 29}});
    p.Fill(inner, Paint::Linear({0, 18}, {0, 110}, Rgba8::Hex(0xc0544e), Rgba8::Hex(0x7a2a2a)));
    Path crack;
    crack.MoveTo({62, 8}).LineTo({52, 40}).LineTo({68, 62}).LineTo({54, 92}).LineTo({60, 124});
    p.Stroke(crack, 7.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(crack, 2.5f, Paint::Solid(Rgba8::Hex(0xe7e3ee)));
}

// Builds the nine-slice options. The order is left, bottom, right, top, not clockwise from the
// top, which matters as soon as the sides differ, as they do for the ribbon.
eng::SpriteOptions Sliced(float left, float bottom, float right, float top) {
    eng::SpriteOptions options;
    options.border = {left, bottom, right, top};
    return options;
}

} // namespace

// The ribbon is drawn first and its name stands for the whole batch: once it is registered, no
// sprite in this block is drawn again. A new sprite belongs inside the block.
void BrevantGMenuArt::RegisterAll() {
    if (!eng::SpriteRegistry::Has(RIBBON)) {
        eng::SpriteFactory::Draw(
            RIBBON, 320, 88,
            [](VectorPainter& p) {
                Ribbon(p, 320, 88, Rgba8::Hex(0xff7a5c), Rgba8::Hex(0xd9402e), Rgba8::Hex(0xa32a22));
            },
            Sliced(72, 0, 72, 0));
        eng::SpriteFactory::Draw(RAYS, 256, 256, Rays);
        eng::SpriteFactory::Draw(SLOT, 96, 96, Slot);
        eng::SpriteFactory::Draw(HOLDER, 48, 48, Holder, Sliced(16, 16, 16, 16));
        eng::SpriteFactory::Draw(ICON_SOUND, 64, 64, Speaker);
        eng::SpriteFactory::Draw(ICON_MUSIC, 64, 64, Note);
        eng::SpriteFactory::Draw(ICON_VIBRATE, 64, 64, Phone);
        eng::SpriteFactory::Draw(ICON_OFF, 64, 64, Off);
        eng::SpriteFactory::Draw(ICON_CLOSE, 48, 48, Cross);
        eng::SpriteFactory::Draw(ICON_VIDEO, 48, 48, Video);
        eng::SpriteFactory::Draw(METER_ARROW, 40, 48, MeterArrow);
        eng::SpriteFactory::Draw(METER_FRAME, 48, 48, MeterFrame, Sliced(16, 16, 16, 16));
        // The banners reuse the ribbon's shape but carry no slice border, so scaling one scales
        // its tails as well.
        eng::SpriteFactory::Draw(BANNER_GOLD, 360, 96, [](VectorPainter& p) {
            Ribbon(p, 360, 96, Rgba8::Hex(0xffe066), Rgba8::Hex(0xf0a000), Rgba8::Hex(0xc27c00));
        });
        eng::SpriteFactory::Draw(BANNER_GREY, 360, 96, [](VectorPainter& p) {
            Ribbon(p, 360, 96, Rgba8::Hex(0x9a95ab), Rgba8::Hex(0x5f5a70), Rgba8::Hex(0x47425a));
        });
        eng::SpriteFactory::Draw(BANNER_STAR, 72, 72, Star);
        eng::SpriteFactory::Draw(CREST, 120, 132, Crest);
        eng::SpriteFactory::Draw(CREST_BROKEN, 120, 132, CrestBroken);
    }
    // The banners are authored as data over these parts; a missing file is logged by the loader
    // and the menus then show their titles without a banner.
    if (!eng::SkeletonDataRegistry::Has(VICTORY_SKELETON))
        eng::SkeletonDataRegistry::LoadFile(VictoryPath(), VICTORY_SKELETON);
    // Each skeleton has its own check, apart from the sprites', so a call that finds the sprites
    // present still loads a skeleton that is not registered.
    if (!eng::SkeletonDataRegistry::Has(DEFEAT_SKELETON))
        eng::SkeletonDataRegistry::LoadFile(DefeatPath(), DEFEAT_SKELETON);
}

// Starting from a std::string makes the plus signs join text; two plain C strings cannot be added.
std::string BrevantGMenuArt::VictoryPath() {
    return std::string(BASTION_CONTENT_DIR) + "/skeletons/menu_victory.json";
}

std::string BrevantGMenuArt::DefeatPath() {
    return std::string(BASTION_CONTENT_DIR) + "/skeletons/menu_defeat.json";
}

} // namespace Brevant
