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

// Bold block: a bright face over a darker rim, one gloss strip, a heavy outline. Higher levels
// get brighter faces and a gold rim so a merged card stands out.
void Block(VectorPainter& p, const KindColours& c, int lvl) {
    const Rgba8 rim = lvl >= 2 ? Rgba8::Hex(0xffd34d) : c.dark;
    p.Shadow(Path::RoundedRect(4, 6, kCell - 8, kCell - 8, 14), 4.0f, {0.0f, 3.0f}, Rgba8::Hex(0x000000, 90));
    p.Fill(Path::RoundedRect(3, 3, kCell - 6, kCell - 6, 14), Paint::Solid(rim));
    const float inset = 10.0f + static_cast<float>(lvl) * 2.0f;
    p.Fill(Path::RoundedRect(inset, inset, kCell - 2 * inset, kCell - 2 * inset, 10),
           Paint::Linear({0, inset}, {0, kCell - inset}, c.light, c.dark));
    p.Fill(Path::RoundedRect(inset + 6, inset + 4, kCell - 2 * inset - 12, 10, 5),
           Paint::Solid(Rgba8::Hex(0xffffff, 120)));
    p.Stroke(Path::RoundedRect(3, 3, kCell - 6, kCell - 6, 14), 3.0f, Paint::Solid(Rgba8::Hex(0x2a1f3d)));
    for (int i = 0; i < lvl; ++i) // one pip per level above the first
        p.Fill(Path::Circle(kCell * 0.5f + (static_cast<float>(i) - (lvl - 1) * 0.5f) * 16.0f, kCell - 20.0f,
                            5.0f),
               Paint::Solid(Rgba8::Hex(0xffffff, 220)));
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

void BrevantGBoardArt::RegisterBoardSprites() {
    if (eng::SpriteRegistry::Has(TILE)) return;
    eng::SpriteFactory::Draw(TILE, CELL_PIXELS, CELL_PIXELS, Tile);
    eng::SpriteFactory::Draw(GLOW_HALO, HALO_PIXELS, HALO_PIXELS, Halo);
    for (int k = 0; k < 3; ++k) {
        for (int lvl = 0; lvl < 3; ++lvl) {
            const KindColours c = kKinds[k];
            eng::SpriteFactory::Draw(ShapeSprite(static_cast<ShapeInfoType>(k), lvl), CELL_PIXELS,
                                     CELL_PIXELS, [c, lvl](VectorPainter& p) { Block(p, c, lvl); });
        }
    }
}

} // namespace Brevant
