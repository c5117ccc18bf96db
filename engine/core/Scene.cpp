#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"

namespace eng {
namespace {

// Beside the hook bits in Scene::m_hookless: Start has run (or there is nothing to start), and
// the component is live (between OnEnable and OnDisable).
constexpr std::uint8_t kStarted = 0x80;
constexpr std::uint8_t kLive = 0x40;

} // namespace

Scene& Scene::Current() {
    // Never destroyed: objects that die during static destruction (templates' prototypes) may
    // still reach it. Engine::Shutdown clears it properly before exit.
    static Scene* scene = new Scene();
    return *scene;
}

Entity* Scene::CreateEntity(std::string name, Entity* parent) {
    auto entity = std::unique_ptr<Entity>(new Entity(std::move(name)));
    Entity* raw = entity.get();
    if (parent) {
        raw->m_parent = parent;
        raw->m_pendingDestroy = parent->m_pendingDestroy; // born under a dying entity: dies with it
        parent->m_children.push_back(std::move(entity));
        parent->TreeChanged();
    } else {
        raw->TreeChanged();
        m_roots.push_back(std::move(entity));
    }
    return raw;
}

std::unique_ptr<Entity> Scene::CreateDetached(std::string name) {
    auto entity = std::unique_ptr<Entity>(new Entity(std::move(name)));
    entity->m_detached = true;
    entity->m_activeSelf = false;
    return entity;
}

Entity* Scene::Root(int index) const {
    if (index < 0 || index >= RootCount()) return nullptr;
    return m_roots[static_cast<std::size_t>(index)].get();
}

Entity* Scene::Find(std::string_view name) const {
    for (const auto& root : m_roots) {
        if (!root->ActiveSelf() || root->IsPendingDestroy()) continue;
        if (root->Name() == name) return root.get();
        // Depth first, active entities only.
        std::vector<Entity*> stack;
        for (int i = root->ChildCount() - 1; i >= 0; --i) stack.push_back(root->Child(i));
        while (!stack.empty()) {
            Entity* e = stack.back();
            stack.pop_back();
            if (!e->ActiveSelf() || e->IsPendingDestroy()) continue;
            if (e->Name() == name) return e;
            for (int i = e->ChildCount() - 1; i >= 0; --i) stack.push_back(e->Child(i));
        }
    }
    return nullptr;
}

bool Scene::InScene(const Entity* entity) {
    while (entity->m_parent) entity = entity->m_parent;
    return !entity->m_detached;
}

void Scene::Register(Component* component) {
    component->m_noHooks |= component->HooksTypeLacks();
    component->m_sceneOrder = m_nextOrder++;
    component->m_listIndex = m_components.size();
    m_components.push_back(component);
    m_hookless.push_back(static_cast<std::uint8_t>(component->m_noHooks | (component->m_live ? kLive : 0)));
    m_onLists.push_back(0);
    Relist(component->m_listIndex);
    ++m_liveComponents;
}

void Scene::Relist(std::size_t slot) {
    // The bits that keep a slot off each list, beside "not live".
    const std::uint8_t kOffList[] = {kStarted, Component::kNoUpdate, Component::kNoLateUpdate,
                                     Component::kNoFixedUpdate};
    const std::uint8_t bits = m_hookless[slot];
    const auto index = static_cast<std::uint32_t>(slot);
    const bool live = (bits & kLive) && m_components[slot];
    std::uint8_t& onLists = m_onLists[slot];
    for (int l = 0; l < kHookLists; ++l) {
        const auto mark = static_cast<std::uint8_t>(1u << l);
        const bool wanted = live && !(bits & kOffList[l]);
        if (wanted == ((onLists & mark) != 0)) continue; // already where it belongs
        std::vector<std::uint32_t>& slots = m_hookSlots[l];
        if (wanted) {
            onLists |= mark;
            if (slots.empty() || slots.back() < index)
                slots.push_back(index); // the common case: a new component, last in update order
            else
                slots.insert(std::lower_bound(slots.begin(), slots.end(), index), index);
        } else {
            onLists &= static_cast<std::uint8_t>(~mark);
            slots.erase(std::lower_bound(slots.begin(), slots.end(), index));
        }
    }
}

template <class Run>
void Scene::RunList(HookList list, std::size_t end, Run run) {
    // Walks the slots in update order below `end` as they are listed when reached: a hook that
    // wakes, sends to sleep or adds components changes what comes after it this very pass, as
    // a walk over every slot would.
    std::size_t r = 0;
    for (;;) {
        const std::vector<std::uint32_t>& slots = m_hookSlots[list];
        if (r >= slots.size() || slots[r] >= end) break;
        const std::uint32_t i = slots[r];
        // A listed slot is live and lacks none of the list's hooks: Relist runs on every change.
        if (Component* c = m_components[i]) run(c, i);
        const std::vector<std::uint32_t>& now = m_hookSlots[list];
        if (r < now.size() && now[r] == i)
            ++r;
        else
            r = static_cast<std::size_t>(std::upper_bound(now.begin(), now.end(), i) - now.begin());
    }
}

void Scene::MarkLive(const Component* component, bool live) {
    const std::size_t i = component->m_listIndex;
    if (i >= m_components.size() || m_components[i] != component) return;
    if (live)
        m_hookless[i] |= kLive;
    else
        m_hookless[i] &= static_cast<std::uint8_t>(~kLive);
    Relist(i);
}

void Scene::MarkHookless(const Component* component, std::uint8_t hook) {
    const std::size_t i = component->m_listIndex;
    if (i < m_components.size() && m_components[i] == component) {
        m_hookless[i] |= hook;
        Relist(i);
    }
}

void Scene::Unregister(Component* component) {
    std::size_t i = component->m_listIndex;
    if (i < m_components.size() && m_components[i] == component) {
        m_components[i] = nullptr;
        m_hookless[i] =
            Component::kNoUpdate | Component::kNoLateUpdate | Component::kNoFixedUpdate | kStarted;
        Relist(i);
        --m_liveComponents;
    }
}

std::unique_ptr<Entity> Scene::TakeRoot(Entity* entity) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(),
                           [entity](const std::unique_ptr<Entity>& e) { return e.get() == entity; });
    if (it == m_roots.end()) return nullptr;
    auto owned = std::move(*it);
    m_roots.erase(it);
    owned->TreeChanged();
    return owned;
}

void Scene::AddRoot(std::unique_ptr<Entity> entity, int index) {
    entity->m_parent = nullptr;
    entity->m_transform.Moved();
    entity->TreeChanged();
    auto at = (index < 0 || index > RootCount()) ? m_roots.end() : m_roots.begin() + index;
    m_roots.insert(at, std::move(entity));
}

int Scene::RootIndex(const Entity* entity) const {
    for (int i = 0; i < RootCount(); ++i)
        if (m_roots[static_cast<std::size_t>(i)].get() == entity) return i;
    return -1;
}

void Scene::MarkPending(Entity* entity, bool dyingAbove) {
    const bool dying = dyingAbove || entity->m_destroyRequested;
    entity->m_pendingDestroy = dying;
    for (const auto& c : entity->m_components) c->m_pendingDestroy = dying || c->m_destroyRequested;
    for (const auto& child : entity->m_children) MarkPending(child.get(), dying);
}

void Scene::Destroy(Entity* entity) {
    // Only a request of its own counts: a child pending with its parent may yet be moved out.
    if (!entity || entity->m_destroyRequested) return;
    const bool detachedRoot = !entity->m_parent && entity->m_detached;
    ENG_ASSERT(!detachedRoot, "Entity '" + entity->Name() + "' belongs to no scene and cannot be destroyed");
    if (detachedRoot) {
        Log::Warning("Entity '" + entity->Name() + "' belongs to no scene and is not destroyed");
        return;
    }
    entity->m_destroyRequested = true;
    MarkPending(entity, true);
    entity->TreeChanged();
    m_pendingDestroy.emplace_back(entity);
}

void Scene::Destroy(Component* component) {
    if (!component || component->m_destroyRequested) return;
    component->m_destroyRequested = true;
    component->m_pendingDestroy = true;
    component->m_entity->TreeChanged();
    m_pendingDestroy.emplace_back(component);
}

void Scene::DontDestroyOnLoad(Entity* entity) {
    Entity* root = entity;
    while (root->m_parent) root = root->m_parent;
    root->m_persistent = true;
}

void Scene::StopSequencesBelow(Entity* entity) {
    for (const auto& c : entity->m_components) SequenceScheduler::StopAll(c.get());
    for (const auto& child : entity->m_children) StopSequencesBelow(child.get());
}

void Scene::DestroyNow(Entity* entity) {
    Ref<Entity> ref(entity);
    entity->Deactivate(true); // OnDisable and stopped sequences below it
    if (!ref) return;
    entity->CallOnDestroy();
    if (!ref) return;
    StopSequencesBelow(entity); // ones OnDisable/OnDestroy started end while their owners are whole
    if (Entity* parent = entity->m_parent) {
        auto& siblings = parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [entity](const std::unique_ptr<Entity>& e) { return e.get() == entity; });
        if (it != siblings.end()) siblings.erase(it);
        parent->TreeChanged();
    } else {
        TakeRoot(entity); // the returned owner deletes it
    }
}

void Scene::DestroyNow(Component* component) {
    SequenceScheduler::StopAll(component);
    if (component->m_live) {
        component->SetLive(false);
        component->OnDisable();
    }
    if (component->m_awoken) {
        component->m_awoken = false;
        component->OnDestroy();
    }
    SequenceScheduler::StopAll(component); // any the hooks just started
    Entity* owner = component->m_entity;
    auto& list = owner->m_components;
    auto it = std::find_if(list.begin(), list.end(),
                           [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it); // the component is gone from here on
    owner->TreeChanged();
}

void Scene::FlushDestroys() {
    // OnDestroy may ask for more destroys; a runaway chain is cut off rather than hanging.
    for (int round = 0; round < 64 && !m_pendingDestroy.empty(); ++round) {
        auto batch = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (const auto& ref : batch) {
            Object* object = ref.Get();
            if (!object) continue;
            if (auto* entity = dynamic_cast<Entity*>(object))
                DestroyNow(entity);
            else if (auto* component = dynamic_cast<Component*>(object))
                DestroyNow(component);
        }
    }
    if (!m_pendingDestroy.empty()) {
        Log::Error("Destroy requests kept coming from OnDestroy; the rest wait for the next frame");
    }
    // Close the gaps left in the update list once they outnumber the live components.
    if (m_updateDepth == 0 && m_components.size() > 64 && m_components.size() > 2 * m_liveComponents) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            if (!m_components[i]) continue;
            m_components[kept] = m_components[i];
            m_hookless[kept] = m_hookless[i];
            m_onLists[kept] = 0;
            m_components[kept]->m_listIndex = kept;
            ++kept;
        }
        m_components.resize(kept);
        m_hookless.resize(kept);
        m_onLists.resize(kept);
        for (auto& slots : m_hookSlots) slots.clear();
        for (std::size_t i = 0; i < kept; ++i) Relist(i);
    }
}

void Scene::Clear(bool includePersistent) {
    // OnDestroy may spawn new roots; they belong to the scene being cleared, so clear again
    // (a runaway chain is cut off rather than hanging).
    for (int round = 0; round < 64; ++round) {
        std::vector<Ref<Entity>> doomed;
        for (const auto& root : m_roots)
            if (includePersistent || !root->m_persistent) doomed.emplace_back(root.get());
        if (doomed.empty()) break;
        for (auto& ref : doomed) {
            if (Entity* e = ref.Get()) {
                e->m_destroyRequested = true;
                MarkPending(e, true);
                e->TreeChanged();
                DestroyNow(e);
            }
        }
        FlushDestroys();
        if (round == 63) Log::Error("Clearing the scene kept spawning entities; some are left");
    }
}

void Scene::RunFixedUpdate() {
    ++m_updateDepth;
    RunList(kFixedList, m_components.size(), [](Component* c, std::uint32_t) {
        if (c->m_live && c->m_started && !c->IsPendingDestroy()) c->FixedUpdate();
    });
    --m_updateDepth;
}

void Scene::RunUpdate() {
    ++m_updateDepth;
    const std::size_t count = m_components.size();
    // Start runs for everything that became live before this frame's updates began.
    RunList(kStartList, count, [this](Component* c, std::uint32_t i) {
        if (c->m_live && !c->m_started && !c->IsPendingDestroy()) {
            c->m_started = true;
            m_hookless[i] |= kStarted;
            Relist(i);
            c->Start();
        }
    });
    RunList(kUpdateList, count, [](Component* c, std::uint32_t) {
        if (c->m_live && c->m_started && !c->IsPendingDestroy()) c->Update();
    });
    --m_updateDepth;
}

void Scene::RunLateUpdate() {
    ++m_updateDepth;
    RunList(kLateList, m_components.size(), [](Component* c, std::uint32_t) {
        if (c->m_live && c->m_started && !c->IsPendingDestroy()) c->LateUpdate();
    });
    --m_updateDepth;
}

} // namespace eng
