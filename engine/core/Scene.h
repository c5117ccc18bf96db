#pragma once
// The loaded scene: its root entities (persistent ones included), the update list of every
// component, and the queue of deferred destroys.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {

class Scene {
public:
    /// The one scene the engine runs.
    static Scene& Current();

    const std::string& Name() const { return m_name; }

    /// Creates an entity (under `parent`, or as a root).
    Entity* CreateEntity(std::string name, Entity* parent = nullptr);
    /// Creates an inactive entity that belongs to no scene (for templates' prototypes).
    static std::unique_ptr<Entity> CreateDetached(std::string name);

    int RootCount() const { return static_cast<int>(m_roots.size()); }
    Entity* Root(int index) const;

    /// The first active entity with that name, depth first over the roots.
    Entity* Find(std::string_view name) const;
    /// The first T on an entity of the scene (active ones only unless asked).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    void Destroy(Entity* entity);
    void Destroy(Component* component);
    void DontDestroyOnLoad(Entity* entity);

    // Engine frame phases.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Carries out the destroys requested this frame (repeats while OnDestroy asks for more).
    void FlushDestroys();
    /// Destroys every root that is not persistent (scene change), or every root at all.
    void Clear(bool includePersistent);
    void SetName(std::string name) { m_name = std::move(name); }

    /// Components in the update list (live ones only).
    std::size_t ComponentCount() const { return m_liveComponents; }

private:
    friend class Entity;
    friend class Component;

    void Register(Component* component);
    void Unregister(Component* component);
    /// Mirrors a component's live flag beside the update list.
    void MarkLive(const Component* component, bool live);
    /// Notes that a component's type has no override of that per-frame hook.
    void MarkHookless(const Component* component, std::uint8_t hook);
    std::unique_ptr<Entity> TakeRoot(Entity* entity);
    void AddRoot(std::unique_ptr<Entity> entity, int index);
    int RootIndex(const Entity* entity) const;
    void DestroyNow(Entity* entity);
    void DestroyNow(Component* component);
    /// Brings the pending marks below `entity` up to date: pending is what Destroy was called on
    /// and everything that is under such an entity now.
    static void MarkPending(Entity* entity, bool dyingAbove);
    static void StopSequencesBelow(Entity* entity);
    static bool InScene(const Entity* entity);

    std::string m_name;
    std::vector<std::unique_ptr<Entity>> m_roots;
    std::vector<Component*> m_components; // update order; null where one was removed
    // Beside each entry: the per-frame hooks it has none of (Component::kNo...), whether it has
    // started and whether it is live, so the frame loops pass over what has nothing to run
    // without touching the component (a removed one: every hook gone, never live).
    std::vector<std::uint8_t> m_hookless;
    // Dense lists of the live slots each frame loop visits, in update order: those yet to
    // start, and those with Update, LateUpdate, FixedUpdate (as far as their bits say).
    enum HookList { kStartList, kUpdateList, kLateList, kFixedList, kHookLists };
    std::vector<std::uint32_t> m_hookSlots[kHookLists];
    // Beside each entry: bit l set while the slot is on list l, so a relist only searches a
    // list it joins or leaves.
    std::vector<std::uint8_t> m_onLists;
    /// Puts a slot on, or takes it off, each list as its bits now say.
    void Relist(std::size_t slot);
    /// Calls `run(component, slot)` for the slots listed below `end`, in update order.
    template <class Run>
    void RunList(HookList list, std::size_t end, Run run);
    std::size_t m_liveComponents = 0;
    std::uint64_t m_nextOrder = 0;
    std::vector<Ref<Object>> m_pendingDestroy;
    int m_updateDepth = 0;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : m_components) {
        if (!c || c->IsPendingDestroy()) continue;
        auto* t = c->template As<T>();
        if (!t || !InScene(&c->GetEntity())) continue;
        if (includeInactive || c->GetEntity().ActiveInHierarchy()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : m_components) {
        if (!c || c->IsPendingDestroy()) continue;
        auto* t = c->template As<T>();
        if (!t || !InScene(&c->GetEntity())) continue;
        if (includeInactive || c->GetEntity().ActiveInHierarchy()) out.push_back(t);
    }
    return out;
}

} // namespace eng
