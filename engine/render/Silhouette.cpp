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
    auto white = std::make_shared<PixelImage>(image->Width(), image->Height());
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x) white->Set(x, y, Rgba8{255, 255, 255, image->Get(x, y).a});
    // Drop copies of images that are gone before adding one.
    for (auto e = cache.begin(); e != cache.end();)
        e = e->second.source.expired() ? cache.erase(e) : std::next(e);
    cache[image.get()] = Entry{image, white};
    return white;
}

void Silhouette::ClearCache() { Cache().clear(); }

} // namespace eng
