#include "engine/core/Prefab.h"

#include "engine/core/Scene.h"

namespace eng {
namespace {
// New copies are built below this inactive holder so no hook runs before the tree is complete.
Entity& Staging() {
    static std::unique_ptr<Entity> holder = Scene::CreateDetached("(staging)");
    return *holder;
}
} // namespace

Prefab::Prefab(std::string name, Builder builder) : m_name(std::move(name)), m_builder(std::move(builder)) {}
Prefab::Prefab(Prefab&&) noexcept = default;
Prefab& Prefab::operator=(Prefab&&) noexcept = default;
Prefab::~Prefab() = default;

Entity* Prefab::Instantiate(Entity* parent) const {
    Entity* root = Scene::Current().CreateEntity(m_name, &Staging());
    if (m_builder) m_builder(*root);
    root->SetParent(parent, false);
    return root;
}

Entity* Prefab::Instantiate(const glm::vec3& position, Entity* parent) const {
    Entity* root = Scene::Current().CreateEntity(m_name, &Staging());
    if (m_builder) m_builder(*root);
    // The position is in world space, as if the copy had been placed there by hand.
    glm::vec3 local = parent ? parent->GetTransform().InverseTransformPoint(position) : position;
    root->GetTransform().SetLocalPosition(local);
    root->SetParent(parent, false);
    return root;
}

const Entity& Prefab::Prototype() const {
    if (!m_prototype) {
        m_prototype = Scene::CreateDetached(m_name);
        Entity* root = Scene::Current().CreateEntity(m_name, m_prototype.get());
        if (m_builder) m_builder(*root);
    }
    return *m_prototype->Child(0);
}

} // namespace eng
