#include "game/art/BrevantGTutorialArt.h"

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

const Rgba8 kSkinLight = Rgba8::Hex(0xffe3c8);
const Rgba8 kSkinDark = Rgba8::Hex(0xf0b48a);
const Rgba8 kCuffLight = Rgba8::Hex(0x5cc8ff);
const Rgba8 kCuffDark = Rgba8::Hex(0x2a7fd6);

// A cartoon hand pointing up: cuff, palm with three folded fingers, thumb, and the raised index
// finger drawn last so its outline reads on top.
void Hand(VectorPainter& p) {
    const float tx = BrevantGTutorialArt::TIP_X;
    const float ty = BrevantGTutorialArt::TIP_Y;
    Style::Body(p, Path::RoundedRect(34, 124, 66, 22, 6), kCuffLight, kCuffDark);
    Style::Highlight(p, 52, 130, 10, 3);
    Style::Body(p, Path::RoundedRect(30, 62, 72, 68, 22), kSkinLight, kSkinDark);
    for (int i = 0; i < 3; ++i) {
        const float x = 58.0f + static_cast<float>(i) * 15.0f;
        Style::Body(p, Path::RoundedRect(x, 60, 17, 36, 8.5f), kSkinLight, kSkinDark, 2.5f);
    }
    // Thumb across the palm's left side.
    Path thumb;
    thumb.MoveTo({32, 84}).QuadTo({14, 80}, {14, 98}).QuadTo({18, 112}, {46, 106}).Close();
    Style::Body(p, thumb, kSkinLight, kSkinDark, 2.5f);
    Style::Body(p, Path::RoundedRect(tx - 12, ty, 24, 86, 12), kSkinLight, kSkinDark);
    // Nail and a gloss line on the finger.
    p.Fill(Path::RoundedRect(tx - 6, ty + 5, 12, 11, 5), Paint::Solid(Rgba8::Hex(0xfff4ea)));
    Style::Highlight(p, tx - 5, ty + 40, 2.5f, 14);
}

// A fat down arrow in warm gold, so it reads against the battlefield and the board alike.
void Arrow(VectorPainter& p) {
    const float w = static_cast<float>(BrevantGTutorialArt::ARROW_WIDTH);
    const float h = static_cast<float>(BrevantGTutorialArt::ARROW_HEIGHT);
    const Path arrow = Path::Polygon({{w * 0.32f, 6},
                                      {w * 0.68f, 6},
                                      {w * 0.68f, h * 0.48f},
                                      {w - 6, h * 0.48f},
                                      {w * 0.5f, h - 6},
                                      {6, h * 0.48f},
                                      {w * 0.32f, h * 0.48f}});
    Style::Body(p, arrow, Rgba8::Hex(0xffe066), Rgba8::Hex(0xff9a1f), 3.0f);
    Style::Highlight(p, w * 0.42f, h * 0.25f, 3.0f, 12.0f);
}

} // namespace

void BrevantGTutorialArt::RegisterAll() {
    if (eng::SpriteRegistry::Has(HAND)) return;
    eng::SpriteFactory::Draw(HAND, HAND_WIDTH, HAND_HEIGHT, Hand);
    eng::SpriteFactory::Draw(ARROW, ARROW_WIDTH, ARROW_HEIGHT, Arrow);
}

} // namespace Brevant
