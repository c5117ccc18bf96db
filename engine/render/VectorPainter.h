#pragma once
// Draws anti-aliased vector shapes into a PixelImage: fills (exact area coverage per pixel),
// strokes centred on a shape's outline with round joins and caps, and soft shadows. Coordinates
// are the image's pixels (x right, y down). Shapes and paints are values, so art code composes
// them freely:
//     painter.Shadow(body, 6.0f, {0.0f, 4.0f}, Rgba8::Hex(0x000000, 90));
//     painter.Fill(body, Paint::Linear({0, 8}, {0, 120}, top, bottom));
//     painter.Stroke(body, 3.0f, outline);

#include <glm/glm.hpp>

#include "engine/render/Paint.h"
#include "engine/render/Path.h"
#include "engine/render/PixelImage.h"

namespace eng {

class VectorPainter {
public:
    /// Paints into the image, which must outlive the painter.
    explicit VectorPainter(PixelImage& target) : m_target(&target) { target.PaintNow(); }

    /// Fills the inside of a shape (open contours count as closed) by its fill rule.
    void Fill(const Path& shape, const Paint& paint);
    /// Strokes a band of the given width centred on the shape's outline; open contours get round
    /// caps, so a stroked Path::Line is a thick line.
    void Stroke(const Path& shape, float width, const Paint& paint);
    /// Draws the shape's filled silhouette, moved by an offset and blurred so its edge fades out
    /// over about blurRadius pixels on each side, in one colour.
    void Shadow(const Path& shape, float blurRadius, glm::vec2 offset, Rgba8 colour);

    PixelImage& Target() const { return *m_target; }

private:
    PixelImage* m_target;
};

} // namespace eng
