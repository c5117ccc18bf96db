#pragma once
// When a kept layout answer is still good. A rect's size hangs on its anchors and size delta, on
// those of the rects above it, on the tree (parents, which components are where) and on the
// canvases (switched on or off, their render mode): LayoutVersion counts the first and the last,
// the entity tree and the component switches count the others.

#include <cstdint>

#include "engine/core/Entity.h"

namespace eng {

struct LayoutVersion {
    /// Moves when any rect's anchors or size delta, or any canvas's render mode, change.
    static inline std::uint64_t version = 0;
};

/// The versions an answer was worked out at; equal versions, equal answer.
struct LayoutStamp {
    std::uint64_t layout = ~std::uint64_t{0}; // matches no real count: nothing is known yet
    std::uint64_t tree = 0;
    std::uint64_t enabled = 0;

    static LayoutStamp Now() {
        return {LayoutVersion::version, Entity::AnyTreeVersion(), Component::AnyEnabledVersion()};
    }
    bool operator==(const LayoutStamp&) const = default;
};

} // namespace eng
