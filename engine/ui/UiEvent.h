#pragma once
// A list of listeners (a button's onClick, a slider's onValueChanged). Listeners may add or
// remove listeners while it is invoked; the change takes effect from the next Invoke.

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns its id for RemoveListener.
    int AddListener(Listener listener) {
        if (!listener) return 0;
        int id = m_nextId++;
        m_listeners.push_back({id, std::move(listener)});
        return id;
    }
    /// Removes one listener; false when the id is unknown.
    bool RemoveListener(int id) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
            if (it->id == id) {
                m_listeners.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }
    /// Calls every listener in the order they were added.
    void Invoke(Args... args) const {
        auto listeners = m_listeners; // copy: a listener may change the list
        for (auto& entry : listeners) entry.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> m_listeners;
    int m_nextId = 1;
};

} // namespace eng
