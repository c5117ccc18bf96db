#include "game/art/BrevantGCastleArt.h"

#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/BrevantGArtStyle.h"

namespace Brevant {
namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;

const Rgba8 kOutline = BrevantGArtStyle::OUTLINE;
const Rgba8 kShadow = BrevantGArtStyle::SHADOW;
const Rgba8 kHighlight = BrevantGArtStyle::HIGHLIGHT;

void RegisterCastle(bool player) {
    const Rgba8 stoneTop = player ? Rgba8::Hex(0xc9d6e8) : Rgba8::Hex(0xe8d2c0);
    const Rgba8 stoneBottom = player ? Rgba8::Hex(0x8096b8) : Rgba8::Hex(0xb08a72);
    const Rgba8 roofTop = player ? Rgba8::Hex(0x6fd3ff) : Rgba8::Hex(0xff9a5c);
    const Rgba8 roofBottom = player ? Rgba8::Hex(0x2a7fd6) : Rgba8::Hex(0xd63a2a);
    eng::SpriteOptions o;
    o.pivot = {0.5f, 0.0f};
    o.pixelsPerUnit = 100.0f;
    eng::SpriteFactory::Draw(
        BrevantGCastleArt::CastleName(player), 180, 250,
        [=](VectorPainter& p) {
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
            for (int i = 0; i < 4; ++i)
                body(Path::Rect(48.0f + 22.0f * static_cast<float>(i), 108, 14, 14), stoneTop, stoneBottom);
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
        },
        o);
}

void RegisterBars() {
    eng::SpriteOptions bar;
    bar.pivot = {0.0f, 0.5f};
    bar.pixelsPerUnit = 100.0f;
    eng::SpriteFactory::Draw(
        "Bar/Back", 100, 22,
        [](VectorPainter& p) {
            p.Fill(Path::RoundedRect(0.5f, 0.5f, 99.0f, 21.0f, 6.0f),
                   Paint::Solid(Rgba8::Hex(0x2a1f3d, 230)));
        },
        bar);
    struct Fill {
        const char* name;
        Rgba8 top, bottom;
    };
    for (const Fill& f : {Fill{"Bar/Player", Rgba8::Hex(0x8ff07a), Rgba8::Hex(0x2fb34a)},
                          Fill{"Bar/Opp", Rgba8::Hex(0xff8a7a), Rgba8::Hex(0xd9302e)},
                          Fill{"Bar/Under", Rgba8::Hex(0xfff6c8), Rgba8::Hex(0xffd66b)}}) {
        eng::SpriteFactory::Draw(
            f.name, 100, 22,
            [f](VectorPainter& p) {
                p.Fill(Path::Rect(0, 3, 100, 16), Paint::Linear({0, 3}, {0, 19}, f.top, f.bottom));
                p.Fill(Path::Rect(0, 5, 100, 4), Paint::Solid(kHighlight));
            },
            bar);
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

} // namespace

std::string BrevantGCastleArt::CastleName(bool player) { return player ? "Castle/Player" : "Castle/Opp"; }

void BrevantGCastleArt::RegisterAll() {
    if (eng::SpriteRegistry::Has("Bar/Back")) return;
    RegisterBars();
    RegisterCastle(true);
    RegisterCastle(false);
}

} // namespace Brevant
