#include "engine/render/SpriteRegistry.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct Store {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> reportedMissing;
};

// Never destroyed, so sprites looked up by late static destructors are still there.
Store& TheStore() {
    static Store* store = new Store;
    return *store;
}

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

bool FiniteNonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

// Keeps a pair of opposite borders inside the extent they slice.
void FitBorders(float& low, float& high, int extent) {
    const float sum = low + high;
    if (sum > static_cast<float>(extent)) {
        const float scale = static_cast<float>(extent) / sum;
        low *= scale;
        high *= scale;
    }
}

void Sanitise(const std::string& name, Sprite& sprite) {
    if (!std::isfinite(sprite.pixelsPerUnit) || sprite.pixelsPerUnit <= 0.0f) {
        Log::Warning("SpriteRegistry: sprite " + Quoted(name) + " has pixels-per-unit " +
                     std::to_string(sprite.pixelsPerUnit) + "; using 100");
        sprite.pixelsPerUnit = 100.0f;
    }
    if (!std::isfinite(sprite.pivot.x) || !std::isfinite(sprite.pivot.y)) {
        Log::Warning("SpriteRegistry: sprite " + Quoted(name) + " has a non-finite pivot; using the centre");
        sprite.pivot = glm::vec2(0.5f);
    }
    SpriteBorder& b = sprite.border;
    if (!FiniteNonNegative(b.left) || !FiniteNonNegative(b.bottom) || !FiniteNonNegative(b.right) ||
        !FiniteNonNegative(b.top)) {
        Log::Warning("SpriteRegistry: sprite " + Quoted(name) +
                     " has a negative or non-finite border; using no border");
        b = SpriteBorder{};
    }
    const SpriteBorder before = b;
    FitBorders(b.left, b.right, sprite.rect.width);
    FitBorders(b.bottom, b.top, sprite.rect.height);
    if (!(b == before))
        Log::Warning("SpriteRegistry: sprite " + Quoted(name) +
                     " has a border wider than itself; scaled to fit");
}

} // namespace

const Sprite* SpriteRegistry::Register(const std::string& name, Sprite sprite) {
    if (name.empty()) {
        Log::Error("SpriteRegistry::Register: a sprite needs a name; not registered");
        return nullptr;
    }
    if (!sprite.Valid()) {
        Log::Error("SpriteRegistry::Register: sprite " + Quoted(name) +
                   (sprite.image ? " has a rect that is empty or not inside its image" : " has no image") +
                   "; not registered");
        return nullptr;
    }
    Sanitise(name, sprite);
    sprite.name = name;

    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto it = store.sprites.find(name);
    if (it != store.sprites.end()) {
        Log::Info("SpriteRegistry: sprite " + Quoted(name) + " replaced");
        *it->second = std::move(sprite);
        return it->second.get();
    }
    store.reportedMissing.erase(name);
    auto& slot = store.sprites[name];
    slot = std::make_unique<Sprite>(std::move(sprite));
    return slot.get();
}

const Sprite* SpriteRegistry::Find(std::string_view name) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto it = store.sprites.find(name);
    if (it != store.sprites.end()) return it->second.get();
    // Reported once: a missing sprite is looked up every frame by whoever draws it.
    if (store.reportedMissing.insert(std::string(name)).second)
        Log::Warning("SpriteRegistry: no sprite named " + Quoted(name));
    return nullptr;
}

bool SpriteRegistry::Has(std::string_view name) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.sprites.find(name) != store.sprites.end();
}

void SpriteRegistry::Clear() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.sprites.clear();
    store.reportedMissing.clear();
}

std::vector<std::string> SpriteRegistry::Names() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    std::vector<std::string> names;
    names.reserve(store.sprites.size());
    for (const auto& entry : store.sprites) names.push_back(entry.first);
    return names;
}

std::size_t SpriteRegistry::Count() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.sprites.size();
}

} // namespace eng
