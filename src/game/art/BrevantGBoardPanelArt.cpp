#include "game/art/BrevantGBoardPanelArt.h"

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

constexpr int kFrame = 128;
constexpr int kPlate = 64;

void Frame(VectorPainter& p) {
    const float s = static_cast<float>(kFrame);
    // Outer wooden rim: warm gradient, dark outline, a light line along the top edge.
    const Path rim = Path::RoundedRect(3, 3, s - 6, s - 6, 22);
    p.Fill(rim, Paint::Linear({0, 3}, {0, s - 3}, Rgba8::Hex(0x9a6a43), Rgba8::Hex(0x6b4426)));
    p.Stroke(rim, 3.0f, Paint::Solid(BrevantGArtStyle::OUTLINE));
    p.Fill(Path::RoundedRect(14, 8, s - 28, 4, 2), Paint::Solid(Rgba8::Hex(0xffffff, 70)));
    // Inset the grid sits on: darker and cooler so the tiles and shapes stand out.
    const Path inset = Path::RoundedRect(16, 18, s - 32, s - 34, 14);
    p.Fill(inset, Paint::Linear({0, 18}, {0, s - 16}, Rgba8::Hex(0x3b2a20), Rgba8::Hex(0x4c3628)));
    p.Stroke(inset, 2.5f, Paint::Solid(Rgba8::Hex(0x2a1b12)));
    // A soft lower lip on the inset reads as a bevel.
    p.Fill(Path::RoundedRect(22, s - 22, s - 44, 3, 1.5f), Paint::Solid(Rgba8::Hex(0xffffff, 40)));
}

void Plate(VectorPainter& p) {
    const float s = static_cast<float>(kPlate);
    const Path body = Path::RoundedRect(3, 3, s - 6, s - 8, 16);
    p.Shadow(body, 2.0f, {0.0f, 2.0f}, BrevantGArtStyle::SHADOW);
    p.Fill(body, Paint::Linear({0, 3}, {0, s - 5}, Rgba8::Hex(0x2c2f4a), Rgba8::Hex(0x1c1e33)));
    p.Stroke(body, 2.5f, Paint::Solid(Rgba8::Hex(0xe8c98a)));
    p.Fill(Path::RoundedRect(12, 8, s - 24, 3, 1.5f), Paint::Solid(Rgba8::Hex(0xffffff, 60)));
}

} // namespace

void BrevantGBoardPanelArt::RegisterAll() {
    BrevantGArt::RegisterAll();
    if (eng::SpriteRegistry::Has(BOARD_FRAME)) return;
    eng::SpriteOptions frame;
    frame.border = {36, 36, 36, 36};
    eng::SpriteFactory::Draw(BOARD_FRAME, kFrame, kFrame, Frame, frame);
    eng::SpriteOptions plate;
    plate.border = {20, 20, 20, 20};
    eng::SpriteFactory::Draw(STATUS_PLATE, kPlate, kPlate, Plate, plate);
}

} // namespace Brevant
