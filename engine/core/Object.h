#pragma once
// Base of everything that lives in the scene graph (entities and components). Each object holds a
// slot in a global table with a generation; a Ref<T> remembers both and reads as null once the
// generation moves on, so a stale reference can never reach freed memory.

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Slot in the object table (stable for the object's life).
    std::uint32_t Slot() const { return m_slot; }
    /// Generation of the slot at creation; a Ref with another generation is stale.
    std::uint32_t Generation() const { return m_generation; }
    /// True once Destroy was called on it or on an entity above it: it goes away at the end of
    /// the frame (unless it is moved out from under that entity first).
    bool IsPendingDestroy() const { return m_pendingDestroy; }

protected:
    friend class Scene;
    friend class Entity;
    bool m_pendingDestroy = false;
    bool m_destroyRequested = false; // Destroy was called on this object itself

private:
    std::uint32_t m_slot;
    std::uint32_t m_generation;
};

/// The global slot table behind Ref<T>.
class ObjectTable {
public:
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    /// The live object in the slot with that generation, or null. Inline: every Ref access
    /// comes through here, many times a frame.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= s_count) return nullptr;
        const Entry& entry = s_entries[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
    /// Number of live objects (for leak checks in tests).
    static std::size_t LiveCount();

    /// One slot of the table.
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

private:
    friend class Object;
    static void Register(Object* object, std::uint32_t& slot, std::uint32_t& generation);
    static void Unregister(std::uint32_t slot);

    // The table's slots as of its last growth.
    static inline const Entry* s_entries = nullptr;
    static inline std::size_t s_count = 0;
};

} // namespace eng
