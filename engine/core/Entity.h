#pragma once
// A node of the scene tree: a name, an active flag, a transform, components and ordered
// children (the last child draws on top within a canvas).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Component;
class Scene;

class Entity : public Object {
public:
    ~Entity() override;

    /// Creates an entity in the current scene, under `parent` when given (last child).
    static Entity* Create(std::string name, Entity* parent = nullptr);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name);
    /// Changes whenever an entity below this one is added, removed, renamed, reordered or marked
    /// for destruction, or a component is added to or destroyed on one (this one included): a
    /// look-up by name or by component type below it made at an equal value still holds.
    std::uint64_t TreeVersion() const { return m_treeVersion; }
    /// The same for every tree at once, the scene's list of roots included.
    static std::uint64_t AnyTreeVersion() { return s_treeVersions; }
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    bool ActiveSelf() const { return m_activeSelf; }
    /// Active itself and every parent active.
    bool ActiveInHierarchy() const;
    /// Switches the entity on or off; components below see OnEnable/OnDisable, and deactivation
    /// stops their sequences.
    void SetActive(bool active);
    /// Changes whenever any entity's own active flag flips: an answer built from ActiveSelf()
    /// flags at an equal value (and an equal AnyTreeVersion) still holds.
    static std::uint64_t AnyActiveVersion() { return s_activeVersions; }

    Entity* Parent() const { return m_parent; }
    /// Moves the entity under another parent (null: to the scene's roots), at `index` or last.
    /// With `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Entity* parent, bool worldPositionStays = true, int index = -1);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Entity* Child(int index) const {
        // Inline: every tree walk of the frame comes through here.
        if (index < 0 || index >= ChildCount()) return nullptr;
        return m_children[static_cast<std::size_t>(index)].get();
    }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// True when `ancestor` is this entity or one of its parents.
    bool IsChildOf(const Entity* ancestor) const;

    /// Direct child by name.
    Entity* FindChild(std::string_view name) const;
    /// Descendant by a slash-separated path of names ("Panel/Button").
    Entity* FindPath(std::string_view path) const;
    /// First descendant with that name, depth first.
    Entity* FindDescendant(std::string_view name) const;

    /// Adds a component; it wakes at once when the entity is active in hierarchy. On an entity
    /// pending destroy it stays asleep (and dies unwoken unless the entity is moved out first).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The first T on this entity or below it, depth first (active ones only unless asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The first T on this entity or a parent.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    /// False when no component of type T is on the entity: a cached answer for the engine's
    /// per-frame kinds (see ComponentKindBit), always true for other types.
    template <class T>
    bool MightHave() const;

    /// Kept across scene loads (only roots can be; a child follows its root).
    bool IsPersistent() const;
    /// Part of the scene (not under a detached root such as a template's prototype).
    bool IsInScene() const;

private:
    friend class Scene;
    friend class Component;
    explicit Entity(std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    void Activate();
    void Deactivate(bool destroying = false); // destroying: walk on whatever the hooks do
    void CallOnDestroy();
    /// GetComponentsInChildren's walk below an entity known to pass the activity test: one list.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string m_name;
    Transform m_transform{*this};
    bool m_activeSelf = true;
    bool m_persistent = false;
    bool m_detached = false;      // a root that belongs to no scene (prototypes, staging)
    bool m_destroyWalked = false; // OnDestroy already called below this entity
    Entity* m_parent = nullptr;
    std::vector<std::unique_ptr<Entity>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    // Kinds looked for since the last component was added, and which of those are here (a
    // component's removal leaves its bit set: a false "maybe" only costs a look).
    mutable std::uint32_t m_kindsKnown = 0;
    mutable std::uint32_t m_kindsPresent = 0;
    std::uint64_t m_treeVersion = 0;
    /// The last TreeVersion handed out; one counter, so no value is handed out twice.
    static inline std::uint64_t s_treeVersions = 0;
    static inline std::uint64_t s_activeVersions = 0;

    /// Gives this entity and every one above it a new TreeVersion.
    void TreeChanged();
};

/// Marks an entity for destruction at the end of the frame; the children it has then die with it
/// (one moved out before then lives on, one moved in dies too).
void Destroy(Entity* entity);
/// Marks a component for destruction at the end of the frame.
void Destroy(Component* component);
/// Keeps a root entity across scene loads (a child's root is kept).
void DontDestroyOnLoad(Entity* entity);

template <class T, class... Args>
T& Entity::AddComponent(Args&&... args) {
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    Attach(std::move(component));
    return *raw;
}

template <class T>
bool Entity::MightHave() const {
    constexpr std::uint32_t bit = ComponentKindBit<std::remove_cv_t<T>>::value;
    if constexpr (bit == 0) {
        return true;
    } else {
        if (!(m_kindsKnown & bit)) {
            m_kindsKnown |= bit;
            for (const auto& c : m_components)
                if (c->template As<T>()) {
                    m_kindsPresent |= bit;
                    break;
                }
        }
        return (m_kindsPresent & bit) != 0;
    }
}

template <class T>
T* Entity::GetComponent() const {
    if (!MightHave<T>()) return nullptr;
    for (const auto& c : m_components)
        if (auto* t = c->template As<T>(); t && !c->IsPendingDestroy()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponents() const {
    std::vector<T*> out;
    if (!MightHave<T>()) return out;
    for (const auto& c : m_components)
        if (auto* t = c->template As<T>(); t && !c->IsPendingDestroy()) out.push_back(t);
    return out;
}

template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void Entity::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (MightHave<T>())
        for (const auto& c : m_components)
            if (auto* t = c->template As<T>(); t && !c->IsPendingDestroy()) out.push_back(t);
    for (const auto& child : m_children)
        if (includeInactive || child->m_activeSelf) child->CollectInChildren<T>(out, includeInactive);
}

template <class T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    CollectInChildren<T>(out, includeInactive);
    return out;
}

template <class T>
T* Entity::GetComponentInParent() const {
    for (const Entity* e = this; e; e = e->m_parent)
        if (T* t = e->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_entity->GetComponent<T>();
}

} // namespace eng
