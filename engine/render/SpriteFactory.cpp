#include "engine/render/SpriteFactory.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"

namespace eng {

std::shared_ptr<PixelImage> SpriteFactory::Render(int width, int height, const DrawFunction& draw,
                                                  const std::string& what) {
    if (width < 1 || height < 1 || width > PixelImage::kMaxSide || height > PixelImage::kMaxSide) {
        Log::Error("SpriteFactory: " + what + " size " + std::to_string(width) + "x" +
                   std::to_string(height) + " is outside 1.." + std::to_string(PixelImage::kMaxSide) +
                   "; not drawn");
        return nullptr;
    }
    if (!draw) {
        Log::Error("SpriteFactory: " + what + " has no draw function; not drawn");
        return nullptr;
    }
    auto image = std::make_shared<PixelImage>(width, height);
    VectorPainter painter(*image);
    // Art code is ours, but a throw must not escape the engine: the sprite is left out instead.
    try {
        draw(painter);
    } catch (const std::exception& e) {
        Log::Error("SpriteFactory: drawing " + what + " failed: " + e.what());
        return nullptr;
    } catch (...) {
        Log::Error("SpriteFactory: drawing " + what + " failed");
        return nullptr;
    }
    return image;
}

const Sprite* SpriteFactory::Draw(const std::string& name, int width, int height, const DrawFunction& draw,
                                  const SpriteOptions& options) {
    std::shared_ptr<PixelImage> image = Render(width, height, draw, "sprite '" + name + "'");
    if (!image) return nullptr;
    Sprite sprite = Sprite::WholeImage(std::move(image));
    sprite.pivot = options.pivot;
    sprite.pixelsPerUnit = options.pixelsPerUnit;
    sprite.border = options.border;
    return SpriteRegistry::Register(name, std::move(sprite));
}

} // namespace eng
