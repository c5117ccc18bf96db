#pragma once
// A sprite: a named rectangle of a shared image plus how to place it in the world. Several
// sprites may share one image. Rect is in image pixels from the image's top-left (rows go down,
// as in PixelImage); pivot and nine-slice border are measured from the rect's bottom-left, y up,
// as the world and the UI measure.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"

namespace eng {

/// A rectangle of whole pixels.
struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const SpriteRect&) const = default;
};

/// Nine-slice border in pixels: these edges keep their size while the middle stretches.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    /// True when any side is set, i.e. the sprite is drawn sliced.
    bool Any() const { return left > 0.0f || bottom > 0.0f || right > 0.0f || top > 0.0f; }
    bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const PixelImage> image;
    SpriteRect rect;
    /// Point the sprite is placed and rotated about, as a fraction of its size (usually 0..1).
    glm::vec2 pivot{0.5f, 0.5f};
    /// Image pixels per world unit.
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    /// Free for the renderer backend to remember its GPU texture by; 0 means none yet. A cache,
    /// so it may be set through the const sprites the registry hands out.
    mutable std::uint64_t textureId = 0;

    /// A sprite showing all of an image.
    static Sprite WholeImage(std::shared_ptr<const PixelImage> source) {
        Sprite sprite;
        if (source) sprite.rect = {0, 0, source->Width(), source->Height()};
        sprite.image = std::move(source);
        return sprite;
    }

    /// True when it has an image and its rect is a non-empty part of it.
    bool Valid() const {
        return image && rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
               rect.width <= image->Width() - rect.x && rect.height <= image->Height() - rect.y;
    }
    /// Size in world units.
    glm::vec2 SizeInUnits() const {
        const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
        return glm::vec2(static_cast<float>(rect.width), static_cast<float>(rect.height)) / ppu;
    }
    /// The rect's texture coordinates at the quad corners lower-left, lower-right, upper-right,
    /// upper-left. Image rows run down from the top, so the rect's top edge has the smaller v.
    /// Needs an image.
    void CornerUvs(glm::vec2 (&uvs)[4]) const {
        const float iw = static_cast<float>(image->Width());
        const float ih = static_cast<float>(image->Height());
        const float u0 = static_cast<float>(rect.x) / iw;
        const float u1 = static_cast<float>(rect.x + rect.width) / iw;
        const float vTop = static_cast<float>(rect.y) / ih;
        const float vBottom = static_cast<float>(rect.y + rect.height) / ih;
        uvs[0] = {u0, vBottom};
        uvs[1] = {u1, vBottom};
        uvs[2] = {u1, vTop};
        uvs[3] = {u0, vTop};
    }
};

} // namespace eng
