#pragma once
// A circle shape for the 2D physics world. It hangs on the Rigidbody2D of its entity or of the
// nearest parent that has one; without any it gets a static body of its own that follows the
// entity when code moves it. The radius scales with the entity's lossy scale (the larger of x, y).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;

class CircleCollider2D : public Component {
public:
    ~CircleCollider2D() override;

    /// Radius before scaling, in world units.
    float Radius() const { return m_radius; }
    /// Sets the radius (>= 0); a live shape changes at once and keeps its contacts.
    void SetRadius(float radius);
    /// Centre relative to the entity, in its local space (scaled and turned with it).
    glm::vec2 Offset() const { return m_offset; }
    /// Moves the centre; a live shape changes at once.
    void SetOffset(const glm::vec2& offset);

    /// A trigger reports overlaps but never pushes anything.
    bool IsTrigger() const { return m_isTrigger; }
    /// Makes the collider a trigger or a solid shape.
    void SetIsTrigger(bool trigger);

    /// Mass per square unit, used when the body's mass is not set.
    float Density() const { return m_density; }
    /// Sets the density (>= 0); the body's mass follows unless it was set.
    void SetDensity(float density);
    /// Sliding resistance against other colliders (>= 0; default 0.4).
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    /// Bounciness: 0 stops dead, 1 bounces back at full speed.
    float Restitution() const { return m_restitution; }
    /// Sets the bounciness (>= 0).
    void SetRestitution(float restitution);

    /// Collision layer 0..31 (see Physics2D::IgnoreLayerCollision).
    int Layer() const { return m_layer; }
    /// Moves the collider to another layer; contacts follow the matrix from the next step.
    void SetLayer(int layer);

    /// The radius in world units: Radius() × the larger of |lossy scale x|, |lossy scale y|.
    float WorldRadius() const;
    /// The circle's centre in world space.
    glm::vec2 WorldCenter() const;
    /// The body this collider hangs on, or null (own static body, or not in the world).
    Rigidbody2D* AttachedRigidbody() const;
    /// True while the collider takes part in the simulation.
    bool IsAttached() const { return m_fixture != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    /// The nearest simulated Rigidbody2D on this entity or a parent.
    Rigidbody2D* NearestRigidbody() const;
    void Attach();
    void Detach();
    /// Its body went away with the fixture on it.
    void LoseFixture();
    /// Writes radius and centre into the live shape without breaking its contacts.
    void Reshape();
    void ShapeOnFrame(const glm::vec2& framePosition, float frameAngle, glm::vec2& center,
                      float& radius) const;
    void AfterMaterialChange();
    /// Whether this pair was told to ignore each other.
    bool Ignores(const CircleCollider2D& other) const;
    void PreStep();

    float m_radius = 0.5f;
    glm::vec2 m_offset{0.0f};
    bool m_isTrigger = false;
    float m_density = 1.0f;
    float m_friction = 0.4f;
    float m_restitution = 0.0f;
    int m_layer = 0;

    bool m_wantsFixture = false;
    b2Fixture* m_fixture = nullptr;
    b2Body* m_body = nullptr;     // the body the fixture is on
    bool m_ownsBody = false;      // a static body of its own
    Ref<Rigidbody2D> m_rigidbody; // the body's component when it is not its own
    std::size_t m_registryIndex = 0;
    glm::vec2 m_attachedScale{1.0f}; // |lossy scale| the shape was made with
    // Own static body: where the transform stood at the last sync.
    glm::vec2 m_syncedPosition{0.0f};
    glm::quat m_syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Colliders this one passes through, both sides listing each other.
    std::vector<Ref<CircleCollider2D>> m_ignored;
};

} // namespace eng
