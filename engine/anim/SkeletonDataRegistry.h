#pragma once
// Every loaded skeleton, by name. Entries are shared: a SkeletonAnimation keeps its data alive
// even when the name is replaced or the registry cleared.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace eng {

class SkeletonDataRegistry {
public:
    /// Stores data under a name (replacing one of that name) and returns it; an empty name or
    /// null data is logged and not stored (null).
    static std::shared_ptr<const SkeletonData> Register(const std::string& name,
                                                        std::shared_ptr<const SkeletonData> data);
    /// Parses JSON text and registers it; null (logged, nothing stored) when it does not load.
    static std::shared_ptr<const SkeletonData> LoadText(const std::string& name, std::string_view json);
    /// Reads a file and registers it under the name (the file's stem when empty).
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path,
                                                        const std::string& name = "");
    /// Registers every *.json file of a directory under its stem; returns how many loaded.
    static int LoadDirectory(const std::string& directory);
    /// The data of that name; null for an unknown name, with one warning per name.
    static std::shared_ptr<const SkeletonData> Find(std::string_view name);
    /// True when data of that name exists (never logs).
    static bool Has(std::string_view name);
    /// Forgets every entry (and which unknown names were already reported).
    static void Clear();
    /// All names, sorted.
    static std::vector<std::string> Names();
};

} // namespace eng
