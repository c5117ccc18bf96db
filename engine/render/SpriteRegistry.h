#pragma once
// Every sprite the game draws at start-up, by name. Pointers handed out stay valid until Clear;
// registering a name again replaces the sprite in place, so holders see the new one.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {

class SpriteRegistry {
public:
    /// Stores a sprite under a name (replacing one of that name) and returns it; an empty name or
    /// a sprite whose rect is not inside its image is logged and not stored (null). A bad
    /// pixels-per-unit, pivot or border is logged and set to a safe value.
    static const Sprite* Register(const std::string& name, Sprite sprite);
    /// The sprite of that name; null for an unknown name, with one warning per name.
    static const Sprite* Find(std::string_view name);
    /// True when a sprite of that name exists (never logs).
    static bool Has(std::string_view name);
    /// Forgets every sprite (and which unknown names were already reported).
    static void Clear();
    /// All names, sorted.
    static std::vector<std::string> Names();
    static std::size_t Count();
};

} // namespace eng
