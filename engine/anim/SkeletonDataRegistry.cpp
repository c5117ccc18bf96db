#include "engine/anim/SkeletonDataRegistry.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct Store {
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> entries;
    std::set<std::string, std::less<>> reported;
};

Store& St() {
    static Store store;
    return store;
}

} // namespace

std::shared_ptr<const SkeletonData> SkeletonDataRegistry::Register(const std::string& name,
                                                                   std::shared_ptr<const SkeletonData> data) {
    if (name.empty()) {
        Log::Error("SkeletonDataRegistry: a skeleton needs a name; not stored");
        return nullptr;
    }
    if (!data) {
        Log::Error("SkeletonDataRegistry: no data for '" + name + "'; not stored");
        return nullptr;
    }
    Store& s = St();
    s.entries[name] = data;
    s.reported.erase(name);
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonDataRegistry::LoadText(const std::string& name,
                                                                   std::string_view json) {
    std::shared_ptr<SkeletonData> data = SkeletonData::FromJson(json, name);
    return data ? Register(name, std::move(data)) : nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonDataRegistry::LoadFile(const std::string& path,
                                                                   const std::string& name) {
    std::shared_ptr<SkeletonData> data = SkeletonData::FromFile(path, name);
    if (!data) return nullptr;
    const std::string key = name.empty() ? data->name : name;
    return Register(key, std::move(data));
}

int SkeletonDataRegistry::LoadDirectory(const std::string& directory) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        Log::Error("SkeletonDataRegistry: cannot list '" + directory + "': " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end()); // the same order, and the same log, on every machine
    int loaded = 0;
    for (const auto& f : files)
        if (LoadFile(f.string())) ++loaded;
    return loaded;
}

std::shared_ptr<const SkeletonData> SkeletonDataRegistry::Find(std::string_view name) {
    Store& s = St();
    if (auto it = s.entries.find(name); it != s.entries.end()) return it->second;
    if (s.reported.insert(std::string(name)).second)
        Log::Warning("SkeletonDataRegistry: no skeleton named '" + std::string(name) + "'");
    return nullptr;
}

bool SkeletonDataRegistry::Has(std::string_view name) {
    return St().entries.find(name) != St().entries.end();
}

void SkeletonDataRegistry::Clear() {
    St().entries.clear();
    St().reported.clear();
}

std::vector<std::string> SkeletonDataRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, data] : St().entries) names.push_back(name);
    return names;
}

} // namespace eng
