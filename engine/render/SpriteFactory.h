#pragma once
// Builds sprites by drawing them: each gets an image of its own, painted by a function and
// registered under its name. The game's art is made this way at start-up.

#include <functional>
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorPainter.h"

namespace eng {

/// How a drawn sprite is placed: pivot, pixels per world unit and nine-slice border.
struct SpriteOptions {
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
};

class SpriteFactory {
public:
    using DrawFunction = std::function<void(VectorPainter&)>;

    /// Draws a width × height sprite on a transparent image and registers it under the name;
    /// returns the registered sprite, or null (with a log line) for a bad size, a missing
    /// function or one that throws.
    static const Sprite* Draw(const std::string& name, int width, int height, const DrawFunction& draw,
                              const SpriteOptions& options = {});
    /// Draws a width × height transparent image without registering anything; null (with a log
    /// line) when Draw would fail.
    static std::shared_ptr<PixelImage> Render(int width, int height, const DrawFunction& draw,
                                              const std::string& what = "image");

    /// When on, Draw registers each sprite at once but paints its image only when something
    /// first reads the pixels (PixelImage::Deferred), for runs that never show a picture. The
    /// draw function is kept until then, so it must capture nothing that goes away; one that
    /// fails then leaves the image transparent, with the same log line. Off by default.
    static void SetDeferred(bool deferred);
    static bool Deferred();
};

} // namespace eng
