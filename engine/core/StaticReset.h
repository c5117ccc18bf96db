#pragma once
// Process-wide state that belongs to one run of the engine (instances, caches of stored values,
// switches). Each static joins the reset where it is defined:
//
//     const eng::StaticReset Foo::s_reset("Foo", [] { s_instance.Reset(); s_count = 0; });
//
// and Engine::Reset puts them all back once the scene's entities are gone, so tests start clean
// without lists of resets to keep by hand. Resets run in the order they joined and must not
// depend on one another. Content loaded for the whole process (templates, sprites) stays.

#include <string>
#include <vector>

namespace eng {

class StaticReset {
public:
    using Fn = void (*)();

    /// Joins a reset; a static of this type joins at start-up, where it is defined.
    StaticReset(const char* name, Fn reset);
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;

    /// Joins a reset at run time (state that comes into being later, such as a template's).
    static void Add(const char* name, Fn reset);
    /// Runs every joined reset.
    static void RunAll();
    /// Names of the joined resets, in joining order.
    static std::vector<std::string> Names();
};

} // namespace eng
