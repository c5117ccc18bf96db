#include "game/art/BrevantGTopBarArt.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Mathf.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/BrevantGArtStyle.h"
#include "game/art/BrevantGBoardPanelArt.h"

namespace Brevant {

namespace {

constexpr int kBarW = 64;
constexpr int kBarH = 24;
constexpr int kIcon = 64;
constexpr int kDots = 8;

void MeterBack(eng::VectorPainter& p) {
    const float w = static_cast<float>(kBarW), h = static_cast<float>(kBarH);
    const eng::Path body = eng::Path::RoundedRect(2, 2, w - 4, h - 4, (h - 4) * 0.5f);
    p.Fill(body, eng::Paint::Solid(eng::Rgba8::Hex(0x1b1830, 220)));
    p.Stroke(body, 2.5f, eng::Paint::Solid(BrevantGArtStyle::OUTLINE));
}

void MeterFill(eng::VectorPainter& p) {
    const float w = static_cast<float>(kBarW), h = static_cast<float>(kBarH);
    const eng::Path body = eng::Path::RoundedRect(4, 4, w - 8, h - 8, (h - 8) * 0.5f);
    p.Fill(body,
           eng::Paint::Linear({0, 4}, {0, h - 4}, eng::Rgba8::Hex(0xffa050), eng::Rgba8::Hex(0xd9402e)));
    p.Fill(eng::Path::RoundedRect(9, 6, w - 18, 3, 1.5f), eng::Paint::Solid(eng::Rgba8::Hex(0xffffff, 90)));
}

void Castle(eng::VectorPainter& p) {
    // A keep with three merlons and a dark gate, in the opponent's red.
    const eng::Path keep = eng::Path::Polygon({{12, 56},
                                               {12, 18},
                                               {20, 18},
                                               {20, 24},
                                               {28, 24},
                                               {28, 18},
                                               {36, 18},
                                               {36, 24},
                                               {44, 24},
                                               {44, 18},
                                               {52, 18},
                                               {52, 56}});
    BrevantGArtStyle::Body(p, keep, eng::Rgba8::Hex(0xff8a6a), eng::Rgba8::Hex(0xc2362a));
    p.Fill(eng::Path::RoundedRect(26, 40, 12, 16, 6), eng::Paint::Solid(BrevantGArtStyle::OUTLINE));
    p.Stroke(eng::Path::Line({32, 18}, {32, 6}), 2.5f, eng::Paint::Solid(BrevantGArtStyle::OUTLINE));
    p.Fill(eng::Path::Polygon({{33, 6}, {46, 10}, {33, 14}}), eng::Paint::Solid(eng::Rgba8::Hex(0xffd34d)));
}

void Chest(eng::VectorPainter& p) {
    BrevantGArtStyle::Body(p, eng::Path::RoundedRect(10, 20, 44, 34, 6), eng::Rgba8::Hex(0xc9874f),
                           eng::Rgba8::Hex(0x8a5230));
    p.Stroke(eng::Path::Line({10, 32}, {54, 32}), 3.0f, eng::Paint::Solid(BrevantGArtStyle::OUTLINE));
    p.Fill(eng::Path::Rect(14, 20, 5, 34), eng::Paint::Solid(BrevantGArtStyle::GOLD_DARK));
    p.Fill(eng::Path::Rect(45, 20, 5, 34), eng::Paint::Solid(BrevantGArtStyle::GOLD_DARK));
    BrevantGArtStyle::Body(p, eng::Path::RoundedRect(27, 28, 10, 12, 2), BrevantGArtStyle::GOLD,
                           BrevantGArtStyle::GOLD_DARK, 2.0f);
    BrevantGArtStyle::Highlight(p, 22, 24, 6, 2);
}

void Spinner(eng::VectorPainter& p) {
    const float c = kIcon * 0.5f;
    for (int i = 0; i < kDots; ++i) {
        // The lead dot is largest and brightest; the tail fades behind it.
        const float share = 1.0f - static_cast<float>(i) / kDots;
        const float angle = 2.0f * eng::kPi * static_cast<float>(i) / kDots;
        const float x = c + std::sin(angle) * 21.0f;
        const float y = c - std::cos(angle) * 21.0f;
        const auto alpha = static_cast<std::uint8_t>(70 + 185 * share);
        const eng::Path dot = eng::Path::Circle(x, y, 3.0f + 3.5f * share);
        p.Fill(dot, eng::Paint::Solid(eng::Rgba8::Hex(0xffd34d, alpha)));
        p.Stroke(dot, 1.5f, eng::Paint::Solid(eng::Rgba8::Hex(0x2a1f3d, alpha)));
    }
}

void SpinnerBack(eng::VectorPainter& p) {
    const eng::Path disc = eng::Path::Circle(kIcon * 0.5f, kIcon * 0.5f, kIcon * 0.5f - 4.0f);
    p.Shadow(disc, 3.0f, {0.0f, 2.0f}, BrevantGArtStyle::SHADOW);
    p.Fill(disc, eng::Paint::Solid(eng::Rgba8::Hex(0x1d1f38, 220)));
    p.Stroke(disc, 2.5f, eng::Paint::Solid(eng::Rgba8::Hex(0xe8c98a)));
}

} // namespace

void BrevantGTopBarArt::RegisterAll() {
    BrevantGBoardPanelArt::RegisterAll();
    if (eng::SpriteRegistry::Has(METER_BACK)) return;
    eng::SpriteOptions bar;
    bar.border = {11, 11, 11, 11};
    eng::SpriteFactory::Draw(METER_BACK, kBarW, kBarH, MeterBack, bar);
    eng::SpriteFactory::Draw(METER_FILL, kBarW, kBarH, MeterFill, bar);
    eng::SpriteFactory::Draw(CASTLE, kIcon, kIcon, Castle);
    eng::SpriteFactory::Draw(CHEST, kIcon, kIcon, Chest);
    eng::SpriteFactory::Draw(SPINNER, kIcon, kIcon, Spinner);
    eng::SpriteFactory::Draw(SPINNER_BACK, kIcon, kIcon, SpinnerBack);
}

} // namespace Brevant
