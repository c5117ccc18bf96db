#include "engine/core/Entity.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

namespace eng {

Entity::Entity(std::string name) : m_name(std::move(name)) {}

Entity::~Entity() {
    // Children first, then our own components, so nothing below outlives what it hangs on.
    m_children.clear();
    m_components.clear();
}

Entity* Entity::Create(std::string name, Entity* parent) {
    return Scene::Current().CreateEntity(std::move(name), parent);
}

bool Entity::ActiveInHierarchy() const {
    for (const Entity* e = this; e; e = e->m_parent)
        if (!e->m_activeSelf) return false;
    return true;
}

void Entity::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool parentActive = !m_parent || m_parent->ActiveInHierarchy();
    m_activeSelf = active;
    ++s_activeVersions;
    if (!parentActive) return;
    if (active)
        Activate();
    else
        Deactivate();
}

namespace {
// Hooks may reorder, reparent or add children while we walk them, so walks go over a snapshot
// and skip any child that has left in the meantime.
std::vector<Ref<Entity>> ChildSnapshot(const std::vector<std::unique_ptr<Entity>>& children) {
    std::vector<Ref<Entity>> out;
    out.reserve(children.size());
    for (const auto& child : children) out.emplace_back(child.get());
    return out;
}
} // namespace

void Entity::Activate() {
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (!ActiveInHierarchy()) return; // a hook switched us off again
        Component* c = m_components[i].get();
        if (c->IsPendingDestroy()) continue;
        if (!c->m_awoken) {
            c->m_awoken = true;
            c->Awake();
        }
        if (c->m_enabled && !c->m_live && ActiveInHierarchy()) {
            c->SetLive(true);
            c->OnEnable();
        }
    }
    for (const Ref<Entity>& ref : ChildSnapshot(m_children)) {
        if (!ActiveInHierarchy()) return;
        Entity* child = ref.Get();
        if (child && child->m_parent == this && child->m_activeSelf) child->Activate();
    }
}

void Entity::Deactivate(bool destroying) {
    // Unless it is dying, a hook may switch the entity back on; what is left then stays live.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (!destroying && ActiveInHierarchy()) return;
        Component* c = m_components[i].get();
        SequenceScheduler::StopAll(c);
        if (c->m_live) {
            c->SetLive(false);
            c->OnDisable();
        }
    }
    for (const Ref<Entity>& ref : ChildSnapshot(m_children)) {
        if (!destroying && ActiveInHierarchy()) return;
        Entity* child = ref.Get();
        if (child && child->m_parent == this) child->Deactivate(destroying);
    }
}

void Entity::CallOnDestroy() {
    m_destroyWalked = true;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_live) { // moved in by a hook after the disabling walk passed
            SequenceScheduler::StopAll(c);
            c->SetLive(false);
            c->OnDisable();
        }
        if (c->m_awoken) {
            c->m_awoken = false;
            c->OnDestroy();
        }
    }
    for (const Ref<Entity>& ref : ChildSnapshot(m_children)) {
        Entity* child = ref.Get();
        if (child && child->m_parent == this && !child->m_destroyWalked) child->CallOnDestroy();
    }
    // Children that arrived during the walk (spawned by a hook) die with us too.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (!m_children[i]->m_destroyWalked) m_children[i]->CallOnDestroy();
}

Component& Entity::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_entity = this;
    m_components.push_back(std::move(component));
    m_kindsKnown = 0;                         // the newcomer may be of any kind
    raw->m_pendingDestroy = m_pendingDestroy; // a dying entity's newcomer dies with it, unwoken
    TreeChanged();
    Scene::Current().Register(raw);
    if (ActiveInHierarchy() && !m_pendingDestroy) {
        raw->m_awoken = true;
        raw->Awake();
        if (raw->m_enabled && !raw->m_live && ActiveInHierarchy() && !raw->IsPendingDestroy()) {
            raw->SetLive(true);
            raw->OnEnable();
        }
    }
    return *raw;
}

void Entity::SetParent(Entity* parent, bool worldPositionStays, int index) {
    const bool underItself = parent && parent->IsChildOf(this); // this entity or one below it
    ENG_ASSERT(!underItself, "Entity '" + m_name + "' cannot become a child of itself or of its own child");
    if (underItself) {
        Log::Error("Entity '" + m_name + "' cannot become a child of itself or of its own child");
        return;
    }
    const bool detachedRoot = !m_parent && m_detached;
    ENG_ASSERT(!detachedRoot, "Entity '" + m_name + "' is a detached root and cannot be moved");
    if (detachedRoot) {
        Log::Error("Entity '" + m_name + "' is a detached root and cannot be moved");
        return;
    }
    if (m_destroyWalked) {
        // Its OnDestroy has run: it cannot be brought back.
        Log::Error("Entity '" + m_name + "' is being destroyed and cannot be moved");
        return;
    }
    if (parent == m_parent && index < 0) {
        SetAsLastSibling();
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    const bool wasPending = m_pendingDestroy;
    const glm::vec3 worldPos = m_transform.Position();
    const glm::quat worldRot = m_transform.Rotation();
    const glm::vec3 worldScale = m_transform.LossyScale();

    Scene& scene = Scene::Current();
    std::unique_ptr<Entity> self;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const std::unique_ptr<Entity>& e) { return e.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
        m_parent->TreeChanged();
    } else {
        self = scene.TakeRoot(this);
    }
    if (!self) return;

    m_parent = parent;
    m_transform.Moved(); // a new parent, so a new world matrix
    if (parent) {
        auto& siblings = parent->m_children;
        auto at = (index < 0 || index > static_cast<int>(siblings.size())) ? siblings.end()
                                                                           : siblings.begin() + index;
        siblings.insert(at, std::move(self));
    } else {
        scene.AddRoot(std::move(self), index);
    }
    TreeChanged();

    if (worldPositionStays) {
        m_transform.SetPosition(worldPos);
        m_transform.SetRotation(worldRot);
        glm::vec3 parentScale = parent ? parent->m_transform.LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = worldScale;
        for (int axis = 0; axis < 3; ++axis)
            if (parentScale[axis] != 0.0f) local[axis] = worldScale[axis] / parentScale[axis];
        m_transform.SetLocalScale(local);
    }

    // A destroyed entity takes the children it has at the flush: moving out of one saves the
    // entity, moving under one dooms it.
    const bool dyingAbove = parent && parent->m_pendingDestroy;
    const bool pending = dyingAbove || m_destroyRequested;
    if (pending != wasPending) {
        Scene::MarkPending(this, dyingAbove);
        TreeChanged();
    }

    const bool nowActive = ActiveInHierarchy();
    if (!wasActive && nowActive)
        Activate();
    else if (wasActive && !nowActive)
        Deactivate();
    else if (nowActive && wasPending && !pending)
        Activate(); // wakes what was added, or switched off by the teardown, while it was dying
    if (dyingAbove && parent->m_destroyWalked) {
        // The new parent's OnDestroy walk is done or under way: this one's teardown runs now.
        Deactivate(true);
        CallOnDestroy();
    }
}

void Entity::SetName(std::string name) {
    m_name = std::move(name);
    TreeChanged();
}

void Entity::TreeChanged() {
    const std::uint64_t version = ++s_treeVersions;
    for (Entity* e = this; e; e = e->m_parent) e->m_treeVersion = version;
}

int Entity::SiblingIndex() const {
    if (!m_parent) return Scene::Current().RootIndex(this);
    for (int i = 0; i < m_parent->ChildCount(); ++i)
        if (m_parent->m_children[static_cast<std::size_t>(i)].get() == this) return i;
    return -1;
}

void Entity::SetSiblingIndex(int index) {
    if (!m_parent) {
        if (m_detached) return;
        Scene& scene = Scene::Current();
        auto self = scene.TakeRoot(this);
        if (self) scene.AddRoot(std::move(self), index);
        return;
    }
    auto& siblings = m_parent->m_children;
    int from = SiblingIndex();
    if (from < 0) return;
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + to, std::move(self));
    m_parent->TreeChanged();
}

void Entity::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Entity::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Entity::IsChildOf(const Entity* ancestor) const {
    for (const Entity* e = this; e; e = e->m_parent)
        if (e == ancestor) return true;
    return false;
}

Entity* Entity::FindChild(std::string_view name) const {
    for (const auto& child : m_children)
        if (child->m_name == name && !child->IsPendingDestroy()) return child.get();
    return nullptr;
}

Entity* Entity::FindPath(std::string_view path) const {
    const Entity* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = at->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Entity*>(at == this ? nullptr : at);
}

Entity* Entity::FindDescendant(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->IsPendingDestroy()) continue;
        if (child->m_name == name) return child.get();
        if (Entity* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool Entity::IsPersistent() const {
    const Entity* root = this;
    while (root->m_parent) root = root->m_parent;
    return root->m_persistent;
}

bool Entity::IsInScene() const {
    const Entity* root = this;
    while (root->m_parent) root = root->m_parent;
    return !root->m_detached;
}

void Destroy(Entity* entity) {
    if (entity) Scene::Current().Destroy(entity);
}

void Destroy(Component* component) {
    if (component) Scene::Current().Destroy(component);
}

void DontDestroyOnLoad(Entity* entity) {
    if (entity) Scene::Current().DontDestroyOnLoad(entity);
}

} // namespace eng
