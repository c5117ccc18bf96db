#include "game/art/BrevantGBoardArt.h"

#include <algorithm>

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

constexpr float kCell = static_cast<float>(BrevantGBoardArt::CELL_PIXELS);

// A quiet slot: dark body with a thin light rim on one edge and a dark one on the other, so the
// empty board reads as recessed without competing with the shapes.
void Tile(VectorPainter& p) {
    p.Fill(Path::RoundedRect(2, 2, kCell - 4, kCell - 4, 12), Paint::Solid(Rgba8::Hex(0x3b3350)));
    p.Fill(Path::RoundedRect(2, 2, kCell - 4, 8, 4), Paint::Solid(Rgba8::Hex(0x564c72, 160)));
    p.Fill(Path::RoundedRect(2, kCell - 10, kCell - 4, 8, 4), Paint::Solid(Rgba8::Hex(0x211b30, 160)));
    p.Fill(Path::RoundedRect(8, 8, kCell - 16, kCell - 16, 9),
           Paint::Linear({0, 8}, {0, kCell - 8}, Rgba8::Hex(0x4a4163), Rgba8::Hex(0x40385a)));
}

// White light that fades out past the cell's edge; the glow image tints it.
void Halo(VectorPainter& p) {
    constexpr float h = static_cast<float>(BrevantGBoardArt::HALO_PIXELS);
    constexpr float margin = (h - kCell) * 0.5f;
    p.Shadow(Path::RoundedRect(margin - 4, margin - 4, kCell + 8, kCell + 8, 22), 16.0f, {0.0f, 0.0f},
             Rgba8::Hex(0xffffff, 255));
    p.Fill(Path::RoundedRect(margin - 8, margin - 8, kCell + 16, kCell + 16, 24),
           Paint::Solid(Rgba8::Hex(0xffffff, 235)));
}

struct KindColours {
    const char* name;
    Rgba8 light, dark;
};

constexpr Rgba8 kSilver = Rgba8::Hex(0xeef3ff);
constexpr Rgba8 kGold = Rgba8::Hex(0xffcf3a);
constexpr Rgba8 kOutline = Rgba8::Hex(0x2a1f3d);

// Bold block: a bright face over a rim, one gloss strip, a heavy outline. The rim says the level
// on every cell: the kind's dark colour, then a broad silver frame, then a broad gold one.
void Block(VectorPainter& p, const KindColours& c, int lvl) {
    const Rgba8 rim = lvl >= 2 ? kGold : lvl == 1 ? kSilver : c.dark;
    p.Shadow(Path::RoundedRect(4, 6, kCell - 8, kCell - 8, 14), 4.0f, {0.0f, 3.0f}, Rgba8::Hex(0x000000, 90));
    p.Fill(Path::RoundedRect(3, 3, kCell - 6, kCell - 6, 14), Paint::Solid(rim));
    const float inset = lvl == 0 ? 10.0f : 14.0f;
    if (lvl > 0) // a dark line between frame and face keeps the frame from melting into a pale face
        p.Stroke(Path::RoundedRect(inset, inset, kCell - 2 * inset, kCell - 2 * inset, 10), 3.0f,
                 Paint::Solid(kOutline));
    p.Fill(Path::RoundedRect(inset, inset, kCell - 2 * inset, kCell - 2 * inset, 10),
           Paint::Linear({0, inset}, {0, kCell - inset}, c.light, c.dark));
    p.Fill(Path::RoundedRect(inset + 6, inset + 4, kCell - 2 * inset - 12, 10, 5),
           Paint::Solid(Rgba8::Hex(0xffffff, 120)));
    p.Stroke(Path::RoundedRect(3, 3, kCell - 6, kCell - 6, 14), 3.0f, Paint::Solid(kOutline));
}

// The card's level badge: a pill in the frame's colour with one dark star per merge.
void Badge(VectorPainter& p, int lvl) {
    constexpr float w = static_cast<float>(BrevantGBoardArt::BADGE_WIDTH);
    constexpr float h = static_cast<float>(BrevantGBoardArt::BADGE_HEIGHT);
    p.Shadow(Path::RoundedRect(4, 5, w - 8, h - 8, (h - 8) * 0.5f), 3.0f, {0.0f, 2.0f},
             Rgba8::Hex(0x000000, 110));
    p.Fill(Path::RoundedRect(3, 3, w - 6, h - 6, (h - 6) * 0.5f), Paint::Solid(lvl >= 2 ? kGold : kSilver));
    p.Stroke(Path::RoundedRect(3, 3, w - 6, h - 6, (h - 6) * 0.5f), 4.0f, Paint::Solid(kOutline));
    const int stars = std::clamp(lvl, 1, 2);
    for (int i = 0; i < stars; ++i) {
        const float cx = w * 0.5f + (static_cast<float>(i) - (stars - 1) * 0.5f) * 26.0f;
        p.Fill(Path::Star(cx, h * 0.5f + 1.0f, 14.0f, 6.0f, 5), Paint::Solid(kOutline));
    }
}

const KindColours kKinds[] = {
    {"Soldier", Rgba8::Hex(0xff7a5c), Rgba8::Hex(0xc2362a)},
    {"Health", Rgba8::Hex(0x7be06a), Rgba8::Hex(0x2f9a3a)},
    {"Shield", Rgba8::Hex(0x6ab8ff), Rgba8::Hex(0x2a62c9)},
};

} // namespace

std::string BrevantGBoardArt::ShapeSprite(ShapeInfoType kind, int lvl) {
    const int k = static_cast<int>(kind);
    const KindColours& c = kKinds[k >= 0 && k < 3 ? k : 0];
    return std::string("Shapes/") + c.name + std::to_string(std::clamp(lvl, 0, 2) + 1);
}

std::string BrevantGBoardArt::LevelBadgeSprite(int lvl) {
    if (lvl <= 0) return std::string();
    return "Board/Level" + std::to_string(std::min(lvl, 2) + 1);
}

void BrevantGBoardArt::RegisterBoardSprites() {
    if (eng::SpriteRegistry::Has(TILE)) return;
    eng::SpriteFactory::Draw(TILE, CELL_PIXELS, CELL_PIXELS, Tile);
    eng::SpriteFactory::Draw(GLOW_HALO, HALO_PIXELS, HALO_PIXELS, Halo);
    for (int lvl = 1; lvl < 3; ++lvl)
        eng::SpriteFactory::Draw(LevelBadgeSprite(lvl), BADGE_WIDTH, BADGE_HEIGHT,
                                 [lvl](VectorPainter& p) { Badge(p, lvl); });
    for (int k = 0; k < 3; ++k) {
        for (int lvl = 0; lvl < 3; ++lvl) {
            const KindColours c = kKinds[k];
            eng::SpriteFactory::Draw(ShapeSprite(static_cast<ShapeInfoType>(k), lvl), CELL_PIXELS,
                                     CELL_PIXELS, [c, lvl](VectorPainter& p) { Block(p, c, lvl); });
        }
    }
}

} // namespace Brevant
