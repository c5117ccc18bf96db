#include "engine/core/StaticReset.h"

#include <utility>

namespace eng {
namespace {

struct Entry {
    const char* name;
    StaticReset::Fn reset;
};

std::vector<Entry>& Entries() {
    // Built on first use, so statics of any translation unit may join during start-up.
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

StaticReset::StaticReset(const char* name, Fn reset) { Add(name, reset); }

void StaticReset::Add(const char* name, Fn reset) {
    if (reset) Entries().push_back({name ? name : "", reset});
}

void StaticReset::RunAll() {
    // By index: a reset may make another static join.
    for (std::size_t i = 0; i < Entries().size(); ++i) Entries()[i].reset();
}

std::vector<std::string> StaticReset::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.emplace_back(e.name);
    return names;
}

} // namespace eng
