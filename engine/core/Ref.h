#pragma once
// A weak reference to an entity or component: slot and generation, checked on every access.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            m_slot = object->Slot();
            m_generation = object->Generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The object, or null once it was destroyed.
    T* Get() const {
        Object* object = ObjectTable::Resolve(m_slot, m_generation);
        return object ? static_cast<T*>(object) : nullptr;
    }
    /// Only for a ref known to be alive; one that may be dead is read through Get().
    T* operator->() const {
        T* object = Get();
        ENG_ASSERT(object, "a dead (or empty) Ref was dereferenced");
        return object;
    }
    T& operator*() const {
        T* object = Get();
        ENG_ASSERT(object, "a dead (or empty) Ref was dereferenced");
        return *object;
    }
    explicit operator bool() const { return Get() != nullptr; }

    /// True when both name the same object (two stale refs to different objects differ).
    bool operator==(const Ref& other) const {
        return m_slot == other.m_slot && m_generation == other.m_generation;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* object) const { return Get() == object; }

    void Reset() { *this = Ref(); }

private:
    std::uint32_t m_slot = ObjectTable::kNoSlot;
    std::uint32_t m_generation = 0;
};

} // namespace eng
