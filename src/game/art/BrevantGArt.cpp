#include "game/art/BrevantGArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/BrevantGArtStyle.h"

namespace Brevant {
namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;

constexpr int kIcon = 64;
const Rgba8 kOutline = BrevantGArtStyle::OUTLINE;
const Rgba8 kShadow = BrevantGArtStyle::SHADOW;
const Rgba8 kHighlight = BrevantGArtStyle::HIGHLIGHT;

void Coin(VectorPainter& p) {
    BrevantGArtStyle::Body(p, Path::Circle(32, 31, 24), Rgba8::Hex(0xffe066), Rgba8::Hex(0xf0a000));
    p.Stroke(Path::Circle(32, 31, 16), 2.5f, Paint::Solid(Rgba8::Hex(0xc27c00)));
    BrevantGArtStyle::Highlight(p, 24, 20, 7, 4);
}

void Diamond(VectorPainter& p) {
    Path gem = Path::Polygon({{14, 24}, {24, 12}, {40, 12}, {50, 24}, {32, 54}});
    BrevantGArtStyle::Body(p, gem, Rgba8::Hex(0x9ff6ff), Rgba8::Hex(0x1fb5d6));
    p.Stroke(Path::Line({14, 24}, {50, 24}), 2.0f, Paint::Solid(Rgba8::Hex(0x137a99)));
    BrevantGArtStyle::Highlight(p, 26, 18, 5, 3);
}

void SkinPart(VectorPainter& p) {
    // A helmet plume: the hero's equipment, in the skin parts' pink.
    Path helm = Path::Polygon({{16, 50}, {16, 30}, {22, 18}, {32, 13}, {42, 18}, {48, 30}, {48, 50}});
    BrevantGArtStyle::Body(p, helm, Rgba8::Hex(0xffa6d9), Rgba8::Hex(0xe0479e));
    p.Fill(Path::Rect(22, 32, 20, 5), Paint::Solid(kOutline));
    BrevantGArtStyle::Highlight(p, 26, 21, 5, 3);
}

void SkillPart(VectorPainter& p) {
    // A spell book's rune stone, in the skill parts' green.
    Path rune = Path::Polygon({{32, 8}, {52, 22}, {46, 50}, {18, 50}, {12, 22}});
    BrevantGArtStyle::Body(p, rune, Rgba8::Hex(0xa8f07a), Rgba8::Hex(0x35a83a));
    p.Stroke(Path::Line({32, 20}, {32, 40}), 4.0f, Paint::Solid(Rgba8::Hex(0x1d6b22)));
    p.Stroke(Path::Line({24, 28}, {40, 28}), 4.0f, Paint::Solid(Rgba8::Hex(0x1d6b22)));
}

void Star(VectorPainter& p) {
    BrevantGArtStyle::Body(p, Path::Star(32, 33, 26, 12, 5), Rgba8::Hex(0xfff27a), Rgba8::Hex(0xffb300));
    BrevantGArtStyle::Highlight(p, 27, 24, 5, 3);
}

void Health(VectorPainter& p) {
    Path heart = Path::Polygon(
        {{32, 54}, {12, 34}, {10, 22}, {16, 13}, {25, 12}, {32, 19}, {39, 12}, {48, 13}, {54, 22}, {52, 34}});
    BrevantGArtStyle::Body(p, heart, Rgba8::Hex(0xff8080), Rgba8::Hex(0xd92b3a));
    BrevantGArtStyle::Highlight(p, 21, 21, 5, 3);
}

void Soldier(VectorPainter& p) {
    // A sword: blade, guard and grip.
    Path blade = Path::Polygon({{30, 8}, {34, 8}, {36, 40}, {28, 40}});
    BrevantGArtStyle::Body(p, blade, Rgba8::Hex(0xf4f7ff), Rgba8::Hex(0x9aa6c2), 2.5f);
    BrevantGArtStyle::Body(p, Path::RoundedRect(18, 39, 28, 6, 3), Rgba8::Hex(0xffd34d), Rgba8::Hex(0xc98a00),
                           2.5f);
    BrevantGArtStyle::Body(p, Path::RoundedRect(29, 45, 6, 12, 2), Rgba8::Hex(0x8a5a3c), Rgba8::Hex(0x5e3a24),
                           2.5f);
}

void ShieldIcon(VectorPainter& p) {
    Path shield = Path::Polygon({{32, 8}, {52, 15}, {50, 36}, {32, 56}, {14, 36}, {12, 15}});
    BrevantGArtStyle::Body(p, shield, Rgba8::Hex(0x7ec8ff), Rgba8::Hex(0x2b6fd6));
    p.Stroke(Path::Polygon({{32, 14}, {46, 19}, {45, 34}, {32, 49}, {19, 34}, {18, 19}}), 2.0f,
             Paint::Solid(Rgba8::Hex(0xd6ecff)));
}

void Panel(VectorPainter& p, int w, int h, Rgba8 top, Rgba8 bottom, float radius) {
    Path body = Path::RoundedRect(4, 3, static_cast<float>(w) - 8, static_cast<float>(h) - 9, radius);
    p.Shadow(body, 3.0f, {0.0f, 3.0f}, kShadow);
    p.Fill(body, Paint::Linear({0, 3}, {0, static_cast<float>(h) - 6}, top, bottom));
    p.Stroke(body, 3.0f, Paint::Solid(kOutline));
    p.Fill(Path::RoundedRect(10, 8, static_cast<float>(w) - 20, 6, 3), Paint::Solid(kHighlight));
}

} // namespace

void BrevantGArt::RegisterAll() {
    RegisterInlineIcons();
    RegisterUiSprites();
}

void BrevantGArt::RegisterInlineIcons() {
    if (eng::SpriteRegistry::Has("InlineIcon/0")) return;
    struct Icon {
        int index;
        void (*draw)(VectorPainter&);
    };
    const std::vector<Icon> icons = {{0, Coin}, {1, Diamond}, {2, SkinPart}, {3, SkillPart},
                                     {4, Star}, {8, Health},  {9, Soldier},  {10, ShieldIcon}};
    for (const Icon& icon : icons)
        eng::SpriteFactory::Draw("InlineIcon/" + std::to_string(icon.index), kIcon, kIcon, icon.draw);
}

void BrevantGArt::RegisterUiSprites() {
    if (eng::SpriteRegistry::Has("UI/Panel")) return;
    eng::SpriteOptions sliced;
    sliced.border = {24, 24, 24, 24};
    struct PanelArt {
        const char* name;
        Rgba8 top, bottom;
    };
    for (const PanelArt& art : {PanelArt{"UI/Panel", Rgba8::Hex(0xfff4dc), Rgba8::Hex(0xf2d9a8)},
                                PanelArt{"UI/ButtonGreen", Rgba8::Hex(0x8be36a), Rgba8::Hex(0x3fae3a)},
                                PanelArt{"UI/ButtonBlue", Rgba8::Hex(0x7cc8ff), Rgba8::Hex(0x2f7fe0)},
                                PanelArt{"UI/ButtonRed", Rgba8::Hex(0xff8a7a), Rgba8::Hex(0xd9402e)}}) {
        eng::SpriteFactory::Draw(
            art.name, 96, 96, [art](VectorPainter& p) { Panel(p, 96, 96, art.top, art.bottom, 18); }, sliced);
    }
    eng::SpriteFactory::Draw("UI/DarkPanel", 8, 8, [](VectorPainter& p) {
        p.Fill(Path::Rect(0, 0, 8, 8), Paint::Solid(Rgba8::Hex(0x000000, 150)));
    });
    eng::SpriteFactory::Draw("UI/White", 8, 8, [](VectorPainter& p) {
        p.Fill(Path::Rect(0, 0, 8, 8), Paint::Solid(Rgba8::Hex(0xffffff)));
    });
}

} // namespace Brevant
