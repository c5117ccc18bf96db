#pragma once
// The enabled components of one kind, kept by their OnEnable/OnDisable, so a per-frame "all of
// type T" look-up reads a short list instead of casting every component of the scene. Entries
// stay in scene order (the order the components were added), the order a scan would find them.

#include <algorithm>
#include <vector>

namespace eng {

template <class T>
class EnabledRegistry {
public:
    /// Adds a component (once) at its place in scene order.
    void Add(T* item) {
        if (std::find(m_items.begin(), m_items.end(), item) != m_items.end()) return;
        auto at = std::upper_bound(m_items.begin(), m_items.end(), item,
                                   [](const T* a, const T* b) { return a->SceneOrder() < b->SceneOrder(); });
        m_items.insert(at, item);
    }
    /// Removes a component; nothing happens when it is not listed.
    void Remove(T* item) { std::erase(m_items, item); }
    /// The listed components in scene order.
    const std::vector<T*>& Items() const { return m_items; }

private:
    std::vector<T*> m_items;
};

} // namespace eng
