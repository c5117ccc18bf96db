#pragma once
// Base of everything that lives in the scene graph (entities and components). Each object holds a
// slot in a global table with a generation; a Ref<T> remembers both and reads as null once the
// generation moves on, so a stale reference can never reach freed memory.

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
    /// One slot: its occupant (null when free) and the generation Refs to it must carry.
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    /// The live object in the slot with that generation, or null. Inline: every Ref::Get is one.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= s_size) return nullptr;
        const Slot& entry = s_slots[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
    /// Number of live objects (for leak checks in tests).
    static std::size_t LiveCount();

private:
    friend class Object;
    static void Register(Object* object, std::uint32_t& slot, std::uint32_t& generation);
    static void Unregister(std::uint32_t slot);

    // The slots' storage and count, mirrored from the table in Object.cpp on every change. Plain
    // constant-initialised values, so a Ref resolves before, during and after static set-up alike.
    static inline const Slot* s_slots = nullptr;
    static inline std::size_t s_size = 0;
};

} // namespace eng
