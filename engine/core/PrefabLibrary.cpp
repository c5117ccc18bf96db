#include "engine/core/PrefabLibrary.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace eng {
namespace {
// unique_ptr so an entry never moves: Find's answers stay valid while the map grows.
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Entries() {
    static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> entries;
    return entries;
}
} // namespace

const Prefab* PrefabLibrary::Register(const std::string& name, Prefab::Builder builder) {
    if (name.empty() || !builder) {
        Log::Error("PrefabLibrary: a template needs a name and a builder ('" + name + "' ignored)");
        return nullptr;
    }
    auto& entries = Entries();
    auto it = entries.find(name);
    if (it == entries.end()) {
        it = entries.emplace(name, std::make_unique<Prefab>(name, std::move(builder))).first;
    } else {
        *it->second = Prefab(name, std::move(builder));
    }
    return it->second.get();
}

const Prefab* PrefabLibrary::Find(std::string_view name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    return it == entries.end() || !it->second->Valid() ? nullptr : it->second.get();
}

bool PrefabLibrary::Has(std::string_view name) { return Find(name) != nullptr; }

void PrefabLibrary::Remove(std::string_view name) {
    auto& entries = Entries();
    if (auto it = entries.find(name); it != entries.end()) *it->second = Prefab();
}

std::vector<std::string> PrefabLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, prefab] : Entries())
        if (prefab->Valid()) names.push_back(name);
    return names;
}

} // namespace eng
