#include "engine/render/Silhouette.h"

#include <unordered_map>
#include <utility>

namespace eng {
namespace {

struct Entry {
    std::weak_ptr<const PixelImage> source;
    std::shared_ptr<const PixelImage> white;
};

std::unordered_map<const PixelImage*, Entry>& Cache() {
    static std::unordered_map<const PixelImage*, Entry> cache;
    return cache;
}

} // namespace

std::shared_ptr<const PixelImage> Silhouette::Of(const std::shared_ptr<const PixelImage>& image) {
    if (!image) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(image.get());
    // A different image may have been made at the address of a dead one: check it is the same.
    if (it != cache.end() && !it->second.source.owner_before(image) && !image.owner_before(it->second.source))
        return it->second.white;
    // A source not painted yet keeps its copy unpainted too, until something reads either.
    auto whiten = [source = image](PixelImage& white) {
        for (int y = 0; y < source->Height(); ++y)
            for (int x = 0; x < source->Width(); ++x)
                white.Set(x, y, Rgba8{255, 255, 255, source->Get(x, y).a});
    };
    std::shared_ptr<PixelImage> white;
    if (image->PaintPending()) {
        white = std::make_shared<PixelImage>(PixelImage::Deferred(image->Width(), image->Height(), whiten));
    } else {
        white = std::make_shared<PixelImage>(image->Width(), image->Height());
        whiten(*white);
    }
    // Drop copies of images that are gone before adding one.
    for (auto e = cache.begin(); e != cache.end();)
        e = e->second.source.expired() ? cache.erase(e) : std::next(e);
    cache[image.get()] = Entry{image, white};
    return white;
}

void Silhouette::ClearCache() { Cache().clear(); }

} // namespace eng
