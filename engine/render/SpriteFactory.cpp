#include "engine/render/SpriteFactory.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/render/SpriteRegistry.h"

namespace eng {
namespace {

bool s_deferred = false;
const StaticReset s_reset("SpriteFactory", [] { s_deferred = false; });

// Paints into an image; false (with a log line) when the draw function throws.
bool PaintInto(PixelImage& image, const SpriteFactory::DrawFunction& draw, const std::string& what) {
    VectorPainter painter(image);
    // Art code is ours, but a throw must not escape the engine: the sprite is left out instead.
    try {
        draw(painter);
        return true;
    } catch (const std::exception& e) {
        Log::Error("SpriteFactory: drawing " + what + " failed: " + e.what());
    } catch (...) {
        Log::Error("SpriteFactory: drawing " + what + " failed");
    }
    return false;
}

// Size and function checks shared by eager and deferred drawing.
bool Drawable(int width, int height, const SpriteFactory::DrawFunction& draw, const std::string& what) {
    if (width < 1 || height < 1 || width > PixelImage::kMaxSide || height > PixelImage::kMaxSide) {
        Log::Error("SpriteFactory: " + what + " size " + std::to_string(width) + "x" +
                   std::to_string(height) + " is outside 1.." + std::to_string(PixelImage::kMaxSide) +
                   "; not drawn");
        return false;
    }
    if (!draw) {
        Log::Error("SpriteFactory: " + what + " has no draw function; not drawn");
        return false;
    }
    return true;
}

} // namespace

void SpriteFactory::SetDeferred(bool deferred) { s_deferred = deferred; }

bool SpriteFactory::Deferred() { return s_deferred; }

std::shared_ptr<PixelImage> SpriteFactory::Render(int width, int height, const DrawFunction& draw,
                                                  const std::string& what) {
    if (!Drawable(width, height, draw, what)) return nullptr;
    auto image = std::make_shared<PixelImage>(width, height);
    return PaintInto(*image, draw, what) ? image : nullptr;
}

const Sprite* SpriteFactory::Draw(const std::string& name, int width, int height, const DrawFunction& draw,
                                  const SpriteOptions& options) {
    std::string what = "sprite '" + name + "'";
    std::shared_ptr<PixelImage> image;
    if (!s_deferred) {
        image = Render(width, height, draw, what);
    } else if (Drawable(width, height, draw, what)) {
        image = std::make_shared<PixelImage>(
            PixelImage::Deferred(width, height, [draw, what = std::move(what)](PixelImage& target) {
                if (!PaintInto(target, draw, what)) target.Fill(Rgba8::Transparent());
            }));
    }
    if (!image) return nullptr;
    Sprite sprite = Sprite::WholeImage(std::move(image));
    sprite.pivot = options.pivot;
    sprite.pixelsPerUnit = options.pixelsPerUnit;
    sprite.border = options.border;
    return SpriteRegistry::Register(name, std::move(sprite));
}

} // namespace eng
