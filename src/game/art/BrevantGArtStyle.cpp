#include "game/art/BrevantGArtStyle.h"

#include "engine/render/Paint.h"

namespace Brevant {

void BrevantGArtStyle::Body(eng::VectorPainter& p, const eng::Path& shape, eng::Rgba8 top, eng::Rgba8 bottom,
                            float outline) {
    const glm::vec4 b = shape.Bounds();
    p.Shadow(shape, 3.0f, {0.0f, 2.5f}, SHADOW);
    p.Fill(shape, eng::Paint::Linear({0.0f, b.y}, {0.0f, b.w}, top, bottom));
    p.Stroke(shape, outline, eng::Paint::Solid(OUTLINE));
}

void BrevantGArtStyle::Highlight(eng::VectorPainter& p, float cx, float cy, float rx, float ry) {
    p.Fill(eng::Path::Ellipse(cx, cy, rx, ry), eng::Paint::Solid(HIGHLIGHT));
}

} // namespace Brevant
