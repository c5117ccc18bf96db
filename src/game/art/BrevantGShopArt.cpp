/*
 * Draws the shop's tiles, marks, boards and pack pictures and registers them by name. RegisterAll
 * first has the general and catalogue art registered, then draws its own batch once, wrapping the
 * painters in lambdas where they need extra arguments. A pack picture is composed in two steps:
 * Pack arranges the pieces for a size, and Piece draws the chosen good at a given centre and
 * radius. Nothing is kept here between calls; the sprite registry alone tells whether the batch
 * exists.
 */
#include "game/art/BrevantGShopArt.h"

#include <string>
#include <vector>

#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/BrevantGArt.h"
#include "game/art/BrevantGArtStyle.h"
#include "game/art/BrevantGCatalogArt.h"

namespace Brevant {
namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;
using Art = BrevantGShopArt;
using Style = BrevantGArtStyle;

// ---- Tiles, marks, boards -----------------------------------------------------------------------

void Tile(VectorPainter& p, bool selected) {
    const float s = static_cast<float>(Art::TILE_SIZE);
    // The body stops at s - 6, leaving room below for the shadow, which is shifted down by 3. Its
    // corners end 20 pixels in from the left, within the 24 pixel slice border.
    const Path tile = Path::RoundedRect(4, 3, s - 8, s - 9, 16);
    p.Shadow(tile, 3.0f, {0.0f, 3.0f}, Style::SHADOW);
    p.Fill(tile, Paint::Linear({0, 3}, {0, s - 6}, Rgba8::Hex(0xe8eefc), Rgba8::Hex(0x9fb0d6)));
    if (selected) {
        p.Fill(tile, Paint::Radial({s * 0.5f, s * 0.45f}, s * 0.55f, Rgba8::Hex(0xfff2a8, 220),
                                   Rgba8::Hex(0xfff2a8, 0)));
        // The gold stroke and the dark outline below follow the same edge. The outline is half as
        // wide and comes later, so 1.5 pixels of gold remain on either side of it; the pale line
        // sits 5 pixels further in.
        p.Stroke(tile, 6.0f, Paint::Solid(Style::GOLD));
        p.Stroke(Path::RoundedRect(9, 8, s - 18, s - 19, 12), 2.0f, Paint::Solid(Rgba8::Hex(0xfff6c8)));
    }
    p.Stroke(tile, 3.0f, Paint::Solid(Style::OUTLINE));
    p.Fill(Path::RoundedRect(14, 8, s - 28, 5, 2.5f), Paint::Solid(Style::HIGHLIGHT));
}

// The disc and the arrow's x positions follow MARK_SIZE, but the arrow's heights, 7 to 31, are
// fixed pixels. A new mark size means adjusting them by hand.
void UpgradeMark(VectorPainter& p) {
    const float c = Art::MARK_SIZE * 0.5f;
    Style::Body(p, Path::Circle(c, c, c - 3.0f), Rgba8::Hex(0x9cf574), Rgba8::Hex(0x2fa83a), 2.5f);
    const Path arrow = Path::Polygon(
        {{c, 7}, {c + 10, 19}, {c + 4, 19}, {c + 4, 31}, {c - 4, 31}, {c - 4, 19}, {c - 10, 19}});
    p.Fill(arrow, Paint::Solid(Style::WHITE));
    p.Stroke(arrow, 1.5f, Paint::Solid(Rgba8::Hex(0x1d6b22)));
}

void Tick(VectorPainter& p) {
    const float c = Art::MARK_SIZE * 0.5f;
    Style::Body(p, Path::Circle(c, c, c - 3.0f), Rgba8::Hex(0x7ee0ff), Rgba8::Hex(0x1f8fd6), 2.5f);
    Path check;
    // These points are fixed pixels too and do not move with MARK_SIZE.
    check.MoveTo({11, 21}).LineTo({18, 28}).LineTo({30, 13});
    p.Stroke(check, 7.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(check, 4.0f, Paint::Solid(Style::WHITE));
}

// The size must equal the canvas given to the factory, since the body is measured from it: for 64
// it spans 3 to 61 across and 3 to 59 down, with the rest left for the shadow.
void Board(VectorPainter& p, int size, Rgba8 top, Rgba8 bottom) {
    const float s = static_cast<float>(size);
    const Path body = Path::RoundedRect(3, 3, s - 6, s - 8, 16);
    p.Shadow(body, 3.0f, {0.0f, 3.0f}, Style::SHADOW);
    p.Fill(body, Paint::Linear({0, 3}, {0, s - 5}, top, bottom));
    p.Stroke(body, 3.0f, Paint::Solid(Style::OUTLINE));
}

// ---- Pack pictures ------------------------------------------------------------------------------

enum class Good { Coin, Skill, Material, Star };

// One piece of the pack's currency centred at c, r its radius.
void Piece(VectorPainter& p, Good good, glm::vec2 c, float r) {
    // Shapes scale with r while line widths stay fixed, so small pieces look bolder. A new Good
    // without a case here would draw nothing.
    switch (good) {
    case Good::Coin:
        Style::Body(p, Path::Circle(c.x, c.y, r), Rgba8::Hex(0xffe066), Rgba8::Hex(0xf0a000), 2.5f);
        // The inner ring sits at 0.62 of the radius, about 17.4 pixels for the single coin of
        // radius 28.
        p.Stroke(Path::Circle(c.x, c.y, r * 0.62f), 2.0f, Paint::Solid(Rgba8::Hex(0xc27c00)));
        Style::Highlight(p, c.x - r * 0.35f, c.y - r * 0.45f, r * 0.28f, r * 0.16f);
        break;
    case Good::Skill: {
        const Path rune = Path::Polygon({{c.x, c.y - r},
                                         {c.x + r * 0.95f, c.y - r * 0.3f},
                                         {c.x + r * 0.6f, c.y + r},
                                         {c.x - r * 0.6f, c.y + r},
                                         {c.x - r * 0.95f, c.y - r * 0.3f}});
        Style::Body(p, rune, Rgba8::Hex(0xa8f07a), Rgba8::Hex(0x35a83a), 2.5f);
        p.Stroke(Path::Line({c.x, c.y - r * 0.45f}, {c.x, c.y + r * 0.55f}), 3.0f,
                 Paint::Solid(Rgba8::Hex(0x1d6b22)));
        p.Stroke(Path::Line({c.x - r * 0.4f, c.y}, {c.x + r * 0.4f, c.y}), 3.0f,
                 Paint::Solid(Rgba8::Hex(0x1d6b22)));
        break;
    }
    case Good::Material: {
        const Path helm = Path::Polygon({{c.x - r * 0.8f, c.y + r},
                                         {c.x - r * 0.8f, c.y},
                                         {c.x - r * 0.45f, c.y - r * 0.7f},
                                         {c.x, c.y - r},
                                         {c.x + r * 0.45f, c.y - r * 0.7f},
                                         {c.x + r * 0.8f, c.y},
                                         {c.x + r * 0.8f, c.y + r}});
        Style::Body(p, helm, Rgba8::Hex(0xffa6d9), Rgba8::Hex(0xe0479e), 2.5f);
        // The dark slit is as wide as r and centred, so it stays inside the helmet, which reaches
        // 0.8 r to each side.
        p.Fill(Path::Rect(c.x - r * 0.5f, c.y + r * 0.05f, r, r * 0.22f), Paint::Solid(Style::OUTLINE));
        break;
    }
    case Good::Star:
        Style::Body(p, Path::Star(c.x, c.y, r, r * 0.46f, 5), Rgba8::Hex(0xfff27a), Rgba8::Hex(0xffb300),
                    2.5f);
        break;
    }
}

// A small pack is one piece, a medium one a heap of three, a large one a chest spilling five.
void Pack(VectorPainter& p, Good good, int size) {
    const float s = static_cast<float>(Art::PACK_SIZE);
    // The ground shadow comes first so that the pieces or the chest stand on top of it.
    p.Fill(Path::Ellipse(s * 0.5f, s - 12.0f, s * 0.36f, 7.0f), Paint::Solid(Rgba8::Hex(0x000000, 60)));
    // Sizes 0 and 1 return early; any other value falls through to the chest.
    if (size == 0) {
        Piece(p, good, {s * 0.5f, s * 0.5f}, 28.0f);
        return;
    }
    if (size == 1) {
        Piece(p, good, {s * 0.33f, s * 0.62f}, 21.0f);
        Piece(p, good, {s * 0.67f, s * 0.62f}, 21.0f);
        // Drawn last so the upper, slightly larger piece overlaps the two below.
        Piece(p, good, {s * 0.5f, s * 0.36f}, 23.0f);
        return;
    }
    // The chest: lid open behind, the heap in front.
    Style::Body(p, Path::RoundedRect(14, 20, s - 28, 26, 8), Rgba8::Hex(0xb07a48), Rgba8::Hex(0x6b4a36));
    // The front begins at y 46, where the lid ends (20 + 26), so the two boxes meet without a gap.
    Style::Body(p, Path::RoundedRect(12, 46, s - 24, 38, 6), Rgba8::Hex(0xc58a52), Rgba8::Hex(0x7a5230));
    p.Fill(Path::Rect(12, 56, s - 24, 6), Paint::Solid(Style::GOLD_DARK));
    Style::Body(p, Path::RoundedRect(s * 0.5f - 7, 52, 14, 16, 3), Style::GOLD, Style::GOLD_DARK, 2.0f);
    // The heap follows the chest so it lies over lid and front. The outer pieces reach down to 40
    // + 15 = 55, just short of the gold band at 56, which keeps band and lock readable. The two
    // smallest come last and overlap the middle one.
    Piece(p, good, {28, 40}, 15.0f);
    Piece(p, good, {s - 28, 40}, 15.0f);
    Piece(p, good, {s * 0.5f, 30}, 17.0f);
    Piece(p, good, {s * 0.5f - 16, 22}, 12.0f);
    Piece(p, good, {s * 0.5f + 16, 22}, 12.0f);
}

} // namespace

void BrevantGShopArt::RegisterAll() {
    // Both calls stand before the early return, so they run on each call, even when the shop's own
    // sprites exist.
    BrevantGArt::RegisterAll();
    BrevantGCatalogArt::RegisterAll();
    // TILE is the first sprite drawn and stands for the whole batch, packs included.
    if (eng::SpriteRegistry::Has(TILE)) return;
    eng::SpriteOptions tile;
    tile.border = {24, 24, 24, 24};
    eng::SpriteFactory::Draw(
        TILE, TILE_SIZE, TILE_SIZE, [](VectorPainter& p) { Tile(p, false); }, tile);
    eng::SpriteFactory::Draw(
        TILE_SELECTED, TILE_SIZE, TILE_SIZE, [](VectorPainter& p) { Tile(p, true); }, tile);
    eng::SpriteFactory::Draw(UPGRADE_MARK, MARK_SIZE, MARK_SIZE, UpgradeMark);
    eng::SpriteFactory::Draw(TICK, MARK_SIZE, MARK_SIZE, Tick);
    eng::SpriteOptions board;
    // The board's corners end at 3 + 16 = 19, so a border of 22 keeps them unstretched.
    board.border = {22, 22, 22, 22};
    eng::SpriteFactory::Draw(
        ROW_BOARD, 64, 64, [](VectorPainter& p) { Board(p, 64, Rgba8::Hex(0x3c4a8a), Rgba8::Hex(0x232a58)); },
        board);
    eng::SpriteFactory::Draw(
        PACK_CARD, 64, 64, [](VectorPainter& p) { Board(p, 64, Rgba8::Hex(0xfff4dc), Rgba8::Hex(0xe8c98e)); },
        board);

    // Pairs a good with the word used for it in the sprite name; changing the word changes the
    // name the picture is registered under.
    struct PackArt {
        const char* name;
        Good good;
    };
    // The order must match Pack's size argument: 0 is one piece, 1 the heap, 2 the chest.
    constexpr const char* kSizes[] = {"small", "medium", "large"};
    for (const PackArt& art : {PackArt{"coin", Good::Coin}, PackArt{"skill", Good::Skill},
                               PackArt{"material", Good::Material}, PackArt{"star", Good::Star}}) {
        for (int size = 0; size < 3; ++size) {
            // A plain capture takes local variables, not a member such as art.good, hence the
            // copy. Good and size are then captured by value, so the painter does not depend on
            // the loop variables.
            const Good good = art.good;
            // Four goods in three sizes give twelve sprites, from "shop_coin_pack_small" to
            // "shop_star_pack_large".
            eng::SpriteFactory::Draw(std::string("shop_") + art.name + "_pack_" + kSizes[size], PACK_SIZE,
                                     PACK_SIZE, [good, size](VectorPainter& p) { Pack(p, good, size); });
        }
    }
}

} // namespace Brevant
