#pragma once
// Member names of the game's enumerations, for logs, records and debugging. An enumeration that
// runs from Invalid = -1 to Count lists its names once in an EnumNameTable specialisation;
// ToString and EnumFromString work from that table.

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace Brevant {

/// Specialise with `static std::span<const char* const> Names();` giving the member names in
/// value order, from Invalid (-1) up to and including Count.
template <class E>
struct EnumNameTable {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNameTable<E>::Names() } -> std::same_as<std::span<const char* const>>;
};

/// The member's name ("Coin", "KillEnemy"); "Invalid" for a value outside the enumeration.
template <NamedEnum E>
const char* ToString(E value) {
    const std::span<const char* const> names = EnumNameTable<E>::Names();
    const long long index = static_cast<long long>(value) + 1; // Invalid = -1 sits first
    if (index < 0 || index >= static_cast<long long>(names.size())) return "Invalid";
    return names[static_cast<std::size_t>(index)];
}

/// The member with exactly this name (case matters), or nullopt.
template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view name) {
    const std::span<const char* const> names = EnumNameTable<E>::Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<E>(static_cast<int>(i) - 1);
    return std::nullopt;
}

} // namespace Brevant
