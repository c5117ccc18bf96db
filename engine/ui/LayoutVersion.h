#pragma once
// When a kept layout answer is still good. A rect's size hangs on its anchors and size delta, on
// those of the rects above it, on the tree (parents, which components are where) and on the
// canvases (switched on or off, their render mode): LayoutVersion counts the first and the last,
// the entity tree and the component switches count the others. A stamp of the three (and of
// other such counters) tells when a kept answer is still good.

#include <cstdint>

#include "engine/core/Entity.h"

namespace eng {

struct LayoutVersion {
    /// Moves when any rect's anchors or size delta, or any canvas's render mode, change.
    static inline std::uint64_t version = 0;
};

/// The versions an answer was worked out at (Tag's counter, the entity tree and the component
/// switches); equal versions, equal answer.
template <class Tag>
struct VersionStamp {
    std::uint64_t tagged = ~std::uint64_t{0}; // matches no real count: nothing is known yet
    std::uint64_t tree = 0;
    std::uint64_t enabled = 0;

    static VersionStamp Now() {
        return {Tag::version, Entity::AnyTreeVersion(), Component::AnyEnabledVersion()};
    }
    bool operator==(const VersionStamp&) const = default;
};

using LayoutStamp = VersionStamp<LayoutVersion>;

} // namespace eng
