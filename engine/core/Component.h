#pragma once
// Behaviour attached to an entity. The scene calls the lifecycle hooks:
//   Awake      once, when the component first exists on an entity active in hierarchy
//              (otherwise at the entity's first activation)
//   OnEnable   whenever it becomes active and enabled; OnDisable when that ends
//   Start      once, before its first Update
//   Update / LateUpdate every frame while active and enabled; FixedUpdate every physics step
//   OnDestroy  when destroyed, only if it woke

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace eng {

class Entity;
class Transform;
class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class SpriteRenderer;
class WorldDrawable;
class BaseRaycaster;
class Button;

/// The kinds the engine looks for on every frame (layout, drawing, hit tests). A component
/// remembers whether it is one of them, so those look-ups test a bit instead of walking the
/// type hierarchy. Any other type has bit 0 and is looked up by dynamic_cast as before.
template <class T>
struct ComponentKindBit : std::integral_constant<std::uint32_t, 0> {};
template <>
struct ComponentKindBit<Camera> : std::integral_constant<std::uint32_t, 1u << 0> {};
template <>
struct ComponentKindBit<Canvas> : std::integral_constant<std::uint32_t, 1u << 1> {};
template <>
struct ComponentKindBit<CanvasGroup> : std::integral_constant<std::uint32_t, 1u << 2> {};
template <>
struct ComponentKindBit<Graphic> : std::integral_constant<std::uint32_t, 1u << 3> {};
template <>
struct ComponentKindBit<RectTransform> : std::integral_constant<std::uint32_t, 1u << 4> {};
template <>
struct ComponentKindBit<SpriteRenderer> : std::integral_constant<std::uint32_t, 1u << 5> {};
template <>
struct ComponentKindBit<WorldDrawable> : std::integral_constant<std::uint32_t, 1u << 6> {};
template <>
struct ComponentKindBit<BaseRaycaster> : std::integral_constant<std::uint32_t, 1u << 7> {};
template <>
struct ComponentKindBit<Button> : std::integral_constant<std::uint32_t, 1u << 8> {};

class Component : public Object {
public:
    ~Component() override;

    Entity& GetEntity() const { return *m_entity; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    /// The component's own switch; OnEnable/OnDisable follow it while the entity is active.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Changes whenever any component's own switch flips: an answer built from Enabled() flags
    /// at an equal value still holds.
    static std::uint64_t AnyEnabledVersion() { return s_enabledVersions; }
    /// Enabled and its entity active in hierarchy.
    bool IsActiveAndEnabled() const;
    /// Place in the scene's update order: a component added later has a larger number.
    std::uint64_t SceneOrder() const { return m_sceneOrder; }

    /// A component of this entity (defined with Entity, in engine/core/Entity.h).
    template <class T>
    T* GetComponent() const;

    /// This component as a T, or null (dynamic_cast, answered from a cached bit for the
    /// engine's per-frame kinds).
    template <class T>
    T* As() const;

    /// Runs the sequence now up to its first wait; it then belongs to this component and ends
    /// with it. Starting on an inactive entity does nothing (logged) and returns an empty handle.
    SequenceHandle StartSequence(Sequence sequence);
    /// Stops one sequence of this component.
    void StopSequence(SequenceHandle handle);
    /// Stops every sequence this component started.
    void StopAllSequences();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    // The per-frame hooks do nothing here. Reaching one of these means the component's type has
    // no override, so the scene stops calling it; they are private so that no override can call
    // them by name and be skipped for it.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();

    static constexpr std::uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    /// Notes that this component's type lacks the hook, for this component and for every later
    /// one of the type.
    void LacksHook(std::uint8_t hook);
    /// The hooks this component's type was already found to lack.
    std::uint8_t HooksTypeLacks() const;
    /// Sets m_live and its copy beside the scene's update list.
    void SetLive(bool live);

    friend class Entity;
    friend class Scene;
    friend class SequenceScheduler;

    Entity* m_entity = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;            // between OnEnable and OnDisable
    std::uint8_t m_noHooks = 0;     // per-frame hooks found empty (kNo...)
    int m_sequenceCount = 0;        // running sequences owned, so stopping none costs nothing
    std::size_t m_listIndex = 0;    // place in the scene's update list
    std::uint64_t m_sceneOrder = 0; // never reused, unlike m_listIndex after compaction
    // Kind bits already tested, and which of those this component is (its type never changes).
    mutable std::uint32_t m_kindsKnown = 0;
    mutable std::uint32_t m_kindsIs = 0;
    static inline std::uint64_t s_enabledVersions = 0;
};

template <class T>
T* Component::As() const {
    constexpr std::uint32_t bit = ComponentKindBit<std::remove_cv_t<T>>::value;
    auto* self = const_cast<Component*>(this);
    if constexpr (bit == 0) {
        return dynamic_cast<T*>(self);
    } else {
        if (!(m_kindsKnown & bit)) {
            m_kindsKnown |= bit;
            if (dynamic_cast<T*>(self)) m_kindsIs |= bit;
        }
        if (!(m_kindsIs & bit)) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(self);
        else
            return dynamic_cast<T*>(self); // a cross cast to an interface
    }
}

} // namespace eng
