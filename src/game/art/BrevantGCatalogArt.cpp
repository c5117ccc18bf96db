#include "game/art/BrevantGCatalogArt.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/BrevantGArtStyle.h"

namespace Brevant {
namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;

constexpr int kSize = 64;
const Rgba8 kOutline = BrevantGArtStyle::OUTLINE;
const Rgba8 kShadow = BrevantGArtStyle::SHADOW;
const Rgba8 kHighlight = BrevantGArtStyle::HIGHLIGHT;
const Rgba8 kSteel = Rgba8::Hex(0xf4f7ff);
const Rgba8 kSteelDark = Rgba8::Hex(0x9aa6c2);
const Rgba8 kGold = BrevantGArtStyle::GOLD;
const Rgba8 kGoldDark = BrevantGArtStyle::GOLD_DARK;
const Rgba8 kLeather = Rgba8::Hex(0xb07a48);
const Rgba8 kLeatherDark = Rgba8::Hex(0x6b4a36);

// A rounded tile behind the glyph.
void Tile(VectorPainter& p, Rgba8 top, Rgba8 bottom) {
    BrevantGArtStyle::Body(p, Path::RoundedRect(3, 3, 58, 58, 14), top, bottom);
    p.Fill(Path::RoundedRect(9, 7, 46, 6, 3), Paint::Solid(kHighlight));
}

// ---- Glyphs ---------------------------------------------------------------------------------

void Heart(VectorPainter& p) {
    BrevantGArtStyle::Body(p,
                           Path::Polygon({{32, 52},
                                          {14, 34},
                                          {12, 23},
                                          {17, 15},
                                          {25, 14},
                                          {32, 20},
                                          {39, 14},
                                          {47, 15},
                                          {52, 23},
                                          {50, 34}}),
                           Rgba8::Hex(0xff8080), Rgba8::Hex(0xd92b3a));
}

void Sword(VectorPainter& p) {
    BrevantGArtStyle::Body(p, Path::Polygon({{30, 9}, {34, 9}, {36, 40}, {28, 40}}), kSteel, kSteelDark,
                           2.5f);
    BrevantGArtStyle::Body(p, Path::RoundedRect(19, 39, 26, 6, 3), kGold, kGoldDark, 2.5f);
    BrevantGArtStyle::Body(p, Path::RoundedRect(29, 45, 6, 11, 2), kLeather, kLeatherDark, 2.5f);
}

void ShieldGlyph(VectorPainter& p) {
    BrevantGArtStyle::Body(p, Path::Polygon({{32, 9}, {51, 16}, {49, 36}, {32, 55}, {15, 36}, {13, 16}}),
                           Rgba8::Hex(0x7ec8ff), Rgba8::Hex(0x2b6fd6));
    p.Stroke(Path::Polygon({{32, 15}, {45, 20}, {44, 34}, {32, 48}, {20, 34}, {19, 20}}), 2.0f,
             Paint::Solid(Rgba8::Hex(0xd6ecff)));
}

void Boot(VectorPainter& p) {
    BrevantGArtStyle::Body(
        p, Path::Polygon({{22, 12}, {36, 12}, {36, 38}, {50, 42}, {52, 52}, {18, 52}, {20, 38}}), kLeather,
        kLeatherDark);
}

void Speed(VectorPainter& p) {
    Boot(p);
    for (int i = 0; i < 3; ++i) {
        const float y = 20.0f + 9.0f * static_cast<float>(i);
        p.Stroke(Path::Line({8, y}, {17, y}), 3.0f, Paint::Solid(Rgba8::Hex(0xffffff)));
    }
}

void Glove(VectorPainter& p) {
    BrevantGArtStyle::Body(p, Path::RoundedRect(18, 22, 26, 28, 8), kLeather, kLeatherDark);
    for (int i = 0; i < 3; ++i)
        BrevantGArtStyle::Body(p, Path::RoundedRect(19.0f + 8.5f * static_cast<float>(i), 10, 7, 16, 3.5f),
                               kLeather, kLeatherDark, 2.5f);
    BrevantGArtStyle::Body(p, Path::RoundedRect(40, 26, 10, 7, 3.5f), kLeather, kLeatherDark, 2.5f);
}

void Necklace(VectorPainter& p) {
    Path chain;
    chain.MoveTo({14, 12}).QuadTo({32, 44}, {50, 12});
    p.Stroke(chain, 5.0f, Paint::Solid(kOutline));
    p.Stroke(chain, 3.0f, Paint::Solid(kGold));
    BrevantGArtStyle::Body(p, Path::Polygon({{32, 30}, {42, 40}, {32, 54}, {22, 40}}), Rgba8::Hex(0xff9ad5),
                           Rgba8::Hex(0xd0307f));
}

void Hat(VectorPainter& p) {
    BrevantGArtStyle::Body(p, Path::RoundedRect(10, 40, 44, 9, 4.5f), kSteel, kSteelDark);
    BrevantGArtStyle::Body(p, Path::Polygon({{18, 41}, {22, 18}, {32, 11}, {42, 18}, {46, 41}}), kSteel,
                           kSteelDark);
    p.Fill(Path::Rect(30, 12, 4, 28), Paint::Solid(Rgba8::Hex(0xe0479e)));
}

void Grid(VectorPainter& p) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            BrevantGArtStyle::Body(p,
                                   Path::RoundedRect(12.0f + 14.0f * static_cast<float>(c),
                                                     12.0f + 14.0f * static_cast<float>(r), 12, 12, 3),
                                   (r + c) % 2 == 0 ? Rgba8::Hex(0xa8f07a) : Rgba8::Hex(0xffe066),
                                   (r + c) % 2 == 0 ? Rgba8::Hex(0x35a83a) : Rgba8::Hex(0xf0a000), 2.0f);
}

void Reroll(VectorPainter& p) {
    Path arc;
    arc.Arc({32, 32}, 16, 200, 250);
    p.Stroke(arc, 9.0f, Paint::Solid(kOutline));
    p.Stroke(arc, 5.0f, Paint::Solid(Rgba8::Hex(0x7cc8ff)));
    BrevantGArtStyle::Body(p, Path::Polygon({{40, 8}, {52, 16}, {40, 24}}), Rgba8::Hex(0x7cc8ff),
                           Rgba8::Hex(0x2f7fe0), 2.5f);
}

void Hourglass(VectorPainter& p) {
    BrevantGArtStyle::Body(p, Path::RoundedRect(16, 8, 32, 6, 3), kLeather, kLeatherDark, 2.5f);
    BrevantGArtStyle::Body(p, Path::RoundedRect(16, 50, 32, 6, 3), kLeather, kLeatherDark, 2.5f);
    BrevantGArtStyle::Body(p, Path::Polygon({{20, 14}, {44, 14}, {34, 32}, {44, 50}, {20, 50}, {30, 32}}),
                           Rgba8::Hex(0xe8f6ff), Rgba8::Hex(0xa8c8e8), 2.5f);
    p.Fill(Path::Polygon({{24, 48}, {40, 48}, {32, 38}}), Paint::Solid(Rgba8::Hex(0xffc94d)));
}

// World emblems for the map screen.
void Sun(VectorPainter& p) {
    BrevantGArtStyle::Body(p, Path::Star(32, 32, 22, 15, 10), Rgba8::Hex(0xfff27a), Rgba8::Hex(0xffb300));
    BrevantGArtStyle::Body(p, Path::Circle(32, 32, 11), Rgba8::Hex(0xffffff), Rgba8::Hex(0xffe066), 2.0f);
}
void Cactus(VectorPainter& p) {
    BrevantGArtStyle::Body(p, Path::RoundedRect(27, 12, 10, 42, 5), Rgba8::Hex(0x8be36a),
                           Rgba8::Hex(0x2f8f3a));
    BrevantGArtStyle::Body(p, Path::RoundedRect(15, 22, 8, 18, 4), Rgba8::Hex(0x8be36a), Rgba8::Hex(0x2f8f3a),
                           2.5f);
    BrevantGArtStyle::Body(p, Path::RoundedRect(41, 18, 8, 16, 4), Rgba8::Hex(0x8be36a), Rgba8::Hex(0x2f8f3a),
                           2.5f);
}
void Snowflake(VectorPainter& p) {
    for (int i = 0; i < 3; ++i) {
        Path bar = Path::RoundedRect(29, 10, 6, 44, 3);
        bar.Rotate(60.0f * static_cast<float>(i), {32, 32});
        BrevantGArtStyle::Body(p, bar, Rgba8::Hex(0xffffff), Rgba8::Hex(0xbfe6ff), 2.5f);
    }
}
void Flame(VectorPainter& p) {
    Path flame;
    flame.MoveTo({32, 8})
        .QuadTo({52, 30}, {44, 48})
        .QuadTo({32, 58}, {20, 48})
        .QuadTo({12, 30}, {32, 8})
        .Close();
    BrevantGArtStyle::Body(p, flame, Rgba8::Hex(0xffd34d), Rgba8::Hex(0xe0401f));
}
void Moon(VectorPainter& p) {
    Path moon = Path::Circle(32, 32, 20);
    moon.Add(Path::Circle(42, 26, 16)).SetFillRule(eng::FillRule::EvenOdd);
    BrevantGArtStyle::Body(p, moon, Rgba8::Hex(0xfff6c8), Rgba8::Hex(0xe0c060));
}

void Draw(const std::string& name, Rgba8 top, Rgba8 bottom, void (*glyph)(VectorPainter&)) {
    eng::SpriteFactory::Draw(name, kSize, kSize, [top, bottom, glyph](VectorPainter& p) {
        Tile(p, top, bottom);
        glyph(p);
    });
}

} // namespace

void BrevantGCatalogArt::RegisterAll() {
    if (eng::SpriteRegistry::Has("Card/Health")) return;
    const Rgba8 cream = Rgba8::Hex(0xfff4dc);
    const Rgba8 sand = Rgba8::Hex(0xf2d9a8);
    Draw("Card/Health", cream, sand, Heart);
    Draw("Card/Damage", cream, sand, Sword);
    Draw("Card/Shield", cream, sand, ShieldGlyph);
    Draw("Card/Speed", cream, sand, Speed);

    // Equipment tiles warm up with the level: grey, green, blue, purple, orange, gold.
    struct Step {
        Rgba8 top, bottom;
    };
    const Step levels[] = {
        {Rgba8::Hex(0xd8dce6), Rgba8::Hex(0x9aa2b4)}, {Rgba8::Hex(0xb4f08c), Rgba8::Hex(0x4cae3c)},
        {Rgba8::Hex(0x9fd4ff), Rgba8::Hex(0x3c82e0)}, {Rgba8::Hex(0xd8a8ff), Rgba8::Hex(0x8048d8)},
        {Rgba8::Hex(0xffc880), Rgba8::Hex(0xe07a20)}, {Rgba8::Hex(0xfff08a), Rgba8::Hex(0xe0a800)}};
    struct Slot {
        const char* name;
        void (*glyph)(VectorPainter&);
    };
    const Slot slots[] = {{"Weapon", Sword}, {"Glove", Glove},        {"Necklate", Necklace},
                          {"Hat", Hat},      {"Shield", ShieldGlyph}, {"Boot", Boot}};
    for (const Slot& slot : slots)
        for (int lvl = 0; lvl < 6; ++lvl)
            Draw(eng::Format("Skin/{0}/{1}", slot.name, lvl), levels[lvl].top, levels[lvl].bottom,
                 slot.glyph);

    const Rgba8 mint = Rgba8::Hex(0xd8f8c8);
    const Rgba8 leaf = Rgba8::Hex(0x8ed06a);
    Draw("Skill/Board", mint, leaf, Grid);
    Draw("Skill/Reroll", mint, leaf, Reroll);
    Draw("Skill/CountDown", mint, leaf, Hourglass);
    Draw("Skill/Shield", mint, leaf, ShieldGlyph);
    Draw("Skill/Attack", mint, leaf, Sword);
    Draw("Skill/HP", mint, leaf, Heart);

    Draw("Map/Meadow", Rgba8::Hex(0xbff0a8), Rgba8::Hex(0x5cb848), Sun);
    Draw("Map/Desert", Rgba8::Hex(0xffe6a8), Rgba8::Hex(0xe0a850), Cactus);
    Draw("Map/Snowfield", Rgba8::Hex(0xe8f6ff), Rgba8::Hex(0x8cc0e8), Snowflake);
    Draw("Map/Volcano", Rgba8::Hex(0xff9a7a), Rgba8::Hex(0x8a2a24), Flame);
    Draw("Map/NightCastle", Rgba8::Hex(0x7a7ad0), Rgba8::Hex(0x2a2a6a), Moon);
}

} // namespace Brevant
