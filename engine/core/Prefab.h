#pragma once
// A template: a named factory that builds an entity tree. Its prototype (one copy built once,
// inactive and outside the scene) can be read without instantiating, e.g. a unit's stats.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"

namespace eng {

class Prefab {
public:
    /// Fills a fresh root entity (already named after the template) with components and children.
    using Builder = std::function<void(Entity& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder);
    Prefab(Prefab&&) noexcept;
    Prefab& operator=(Prefab&&) noexcept;
    ~Prefab();

    const std::string& Name() const { return m_name; }
    bool Valid() const { return static_cast<bool>(m_builder); }

    /// Builds a new copy under `parent` (or as a root). Awake and OnEnable run once the whole
    /// tree exists, as for any entity that becomes active.
    Entity* Instantiate(Entity* parent = nullptr) const;
    Entity* Instantiate(const glm::vec3& position, Entity* parent = nullptr) const;

    /// The prototype's root entity (built on first use; never active, never updated).
    const Entity& Prototype() const;
    /// A component of the prototype's root, or null.
    template <class T>
    const T* Prototype() const {
        return Prototype().GetComponent<T>();
    }

private:
    std::string m_name;
    Builder m_builder;
    mutable std::unique_ptr<Entity> m_prototype;
};

} // namespace eng
