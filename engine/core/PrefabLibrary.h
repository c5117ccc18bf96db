#pragma once
// Templates by name, for code that must create an entity tree it does not know how to build
// (a framework piece whose look the game authors). The game registers its templates at
// start-up; entries live for the process, like sprites, and are not cleared by Engine::Reset.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"

namespace eng {

class PrefabLibrary {
public:
    /// Stores a template under a name, replacing one of that name in place (pointers handed
    /// out stay valid and see the new builder). An empty name or builder is logged and ignored;
    /// null then.
    static const Prefab* Register(const std::string& name, Prefab::Builder builder);
    /// The template of that name, or null (never logs: the caller knows what it was for).
    static const Prefab* Find(std::string_view name);
    static bool Has(std::string_view name);
    /// Forgets one template; pointers handed out stay valid but build nothing (Valid() false).
    static void Remove(std::string_view name);
    /// All names, sorted.
    static std::vector<std::string> Names();
};

} // namespace eng
