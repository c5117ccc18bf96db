#pragma once
// Behaviour attached to an entity. The scene calls the lifecycle hooks:
//   Awake      once, when the component first exists on an entity active in hierarchy
//              (otherwise at the entity's first activation)
//   OnEnable   whenever it becomes active and enabled; OnDisable when that ends
//   Start      once, before its first Update
//   Update / LateUpdate every frame while active and enabled; FixedUpdate every physics step
//   OnDestroy  when destroyed, only if it woke

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace eng {

class Entity;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    Entity& GetEntity() const { return *m_entity; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    /// The component's own switch; OnEnable/OnDisable follow it while the entity is active.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its entity active in hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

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
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Entity;
    friend class Scene;
    friend class SequenceScheduler;

    Entity* m_entity = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;        // between OnEnable and OnDisable
    int m_sequenceCount = 0;    // running sequences owned, so stopping none costs nothing
    std::size_t m_listIndex = 0; // place in the scene's update list
};

} // namespace eng

// Entity.h completes Component::GetComponent.
#include "engine/core/Entity.h"
