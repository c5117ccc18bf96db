#pragma once
// The house look every drawn sprite shares: dark outline, soft drop shadow, a gradient body and
// one highlight, in one palette.

#include "engine/render/Path.h"
#include "engine/render/PixelImage.h"
#include "engine/render/VectorPainter.h"

namespace Brevant {

class BrevantGArtStyle {
public:
    static constexpr eng::Rgba8 WHITE = eng::Rgba8::Hex(0xffffff);
    static constexpr eng::Rgba8 OUTLINE = eng::Rgba8::Hex(0x2a1f3d);
    static constexpr eng::Rgba8 SHADOW = eng::Rgba8::Hex(0x000000, 80);
    static constexpr eng::Rgba8 HIGHLIGHT = eng::Rgba8::Hex(0xffffff, 110);
    static constexpr eng::Rgba8 GOLD = eng::Rgba8::Hex(0xffd34d);
    static constexpr eng::Rgba8 GOLD_DARK = eng::Rgba8::Hex(0xc98a00);

    /// Soft shadow, a top-to-bottom gradient over the shape's own height, dark outline.
    static void Body(eng::VectorPainter& p, const eng::Path& shape, eng::Rgba8 top, eng::Rgba8 bottom,
                     float outline = 3.0f);
    /// The one highlight: a small white ellipse.
    static void Highlight(eng::VectorPainter& p, float cx, float cy, float rx, float ry);
};

} // namespace Brevant
