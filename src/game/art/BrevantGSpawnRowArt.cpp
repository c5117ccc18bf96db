#include "game/art/BrevantGSpawnRowArt.h"

#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/BrevantGArt.h"
#include "game/art/BrevantGArtStyle.h"

namespace Brevant {

namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;

constexpr int kCard = 96;
constexpr int kPlateW = 64;
constexpr int kPlateH = 32;
constexpr int kBarW = 128;
constexpr int kBarH = 64;

void Card(VectorPainter& p) {
    const float s = static_cast<float>(kCard);
    const Path body = Path::RoundedRect(4, 3, s - 8, s - 9, 16);
    p.Shadow(body, 3.0f, {0.0f, 3.0f}, BrevantGArtStyle::SHADOW);
    p.Fill(body, Paint::Linear({0, 3}, {0, s - 6}, Rgba8::Hex(0x86d8ff), Rgba8::Hex(0x2f7fd6)));
    p.Stroke(body, 3.0f, Paint::Solid(BrevantGArtStyle::OUTLINE));
    // A lighter window the unit stands in, and the one highlight along the top.
    const Path window = Path::RoundedRect(12, 11, s - 24, s - 30, 10);
    p.Fill(window, Paint::Linear({0, 11}, {0, s - 19}, Rgba8::Hex(0xd9f3ff), Rgba8::Hex(0x9fd4f5)));
    p.Stroke(window, 2.0f, Paint::Solid(Rgba8::Hex(0x1f5f9e)));
    p.Fill(Path::RoundedRect(16, 14, s - 32, 4, 2), Paint::Solid(BrevantGArtStyle::HIGHLIGHT));
}

void CostPlate(VectorPainter& p) {
    const float w = static_cast<float>(kPlateW);
    const float h = static_cast<float>(kPlateH);
    const Path body = Path::RoundedRect(2, 2, w - 4, h - 4, 12);
    p.Fill(body, Paint::Linear({0, 2}, {0, h - 2}, Rgba8::Hex(0x3a2f52), Rgba8::Hex(0x221a35)));
    p.Stroke(body, 2.0f, Paint::Solid(Rgba8::Hex(0x120c1f)));
}

void MissionBar(VectorPainter& p) {
    const float w = static_cast<float>(kBarW);
    const float h = static_cast<float>(kBarH);
    const Path body = Path::RoundedRect(4, 3, w - 8, h - 9, 18);
    p.Shadow(body, 3.0f, {0.0f, 3.0f}, BrevantGArtStyle::SHADOW);
    p.Fill(body, Paint::Linear({0, 3}, {0, h - 6}, Rgba8::Hex(0xffffff), Rgba8::Hex(0xe4e4e4)));
    p.Stroke(body, 3.0f, Paint::Solid(BrevantGArtStyle::OUTLINE));
    p.Fill(Path::RoundedRect(14, 8, w - 28, 5, 2.5f), Paint::Solid(BrevantGArtStyle::HIGHLIGHT));
}

} // namespace

void BrevantGSpawnRowArt::RegisterAll() {
    BrevantGArt::RegisterAll();
    if (eng::SpriteRegistry::Has(SPAWN_CARD)) return;
    eng::SpriteOptions card;
    card.border = {26, 26, 26, 26};
    eng::SpriteFactory::Draw(SPAWN_CARD, kCard, kCard, Card, card);
    eng::SpriteOptions plate;
    plate.border = {14, 14, 14, 14};
    eng::SpriteFactory::Draw(COST_PLATE, kPlateW, kPlateH, CostPlate, plate);
    eng::SpriteOptions bar;
    bar.border = {24, 24, 24, 24};
    eng::SpriteFactory::Draw(MISSION_BAR, kBarW, kBarH, MissionBar, bar);
}

} // namespace Brevant
