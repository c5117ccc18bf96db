#pragma once
// A 2D physics body for its entity. The body exists while the component is enabled on an active
// entity; CircleCollider2D components on the entity and below it give it its shape. Before each
// step a transform that was moved by code teleports the body; after each step the body's x, y
// and rotation about z are written back to the transform (z and any tilt are kept).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class b2Body;

namespace eng {

class CircleCollider2D;

/// How a body takes part in the simulation.
enum class BodyType2D {
    Dynamic,   ///< moved by velocity, forces and contacts
    Kinematic, ///< moved only by its velocity or MovePosition; pushes dynamic bodies
    Static,    ///< never moves by itself
};

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    /// Dynamic (default), kinematic or static.
    BodyType2D BodyType() const { return m_bodyType; }
    /// Changes how the body is simulated; velocity is kept for dynamic and kinematic bodies.
    void SetBodyType(BodyType2D type);

    /// The body's mass in kg (from the colliders' density unless set).
    float Mass() const;
    /// Sets the mass, overriding the colliders' density; 0 goes back to density.
    void SetMass(float mass);

    /// How fast the velocity fades by itself (per second, >= 0; default 0).
    float LinearDamping() const { return m_linearDamping; }
    void SetLinearDamping(float damping);
    /// How fast the spin fades by itself (per second, >= 0; default 0.05).
    float AngularDamping() const { return m_angularDamping; }
    void SetAngularDamping(float damping);
    /// Multiplies the world's gravity for this body (default 1).
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);

    /// True when the body never rotates.
    bool FreezeRotation() const { return m_freezeRotation; }
    /// Locks the rotation; contacts and off-centre pushes then only move the body.
    void SetFreezeRotation(bool freeze);

    /// Linear velocity in world units per second.
    glm::vec2 Velocity() const;
    /// Sets the velocity (kept until the body exists when it has none yet).
    void SetVelocity(const glm::vec2& velocity);
    /// Angular velocity in degrees per second (counter-clockwise).
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Adds a force at the centre of mass for the next step.
    void AddForce(const glm::vec2& force);
    /// Adds a force at a world point for the next step (off the centre it also turns the body).
    void AddForce(const glm::vec2& force, const glm::vec2& worldPoint);
    /// Changes the velocity at once by impulse / mass.
    void AddImpulse(const glm::vec2& impulse);
    /// Adds an impulse at a world point.
    void AddImpulse(const glm::vec2& impulse, const glm::vec2& worldPoint);

    /// Moves the body to the world point during the next step, sweeping through what lies
    /// between (for kinematic bodies; a dynamic body is driven the same way for one step).
    void MovePosition(const glm::vec2& worldPoint);

    /// The body's world position (the transform's while it has no body).
    glm::vec2 Position() const;
    /// The body's rotation about z in degrees.
    float Rotation() const;

    /// True while the body is in the physics world.
    bool HasBody() const { return m_body != nullptr; }
    /// True while the body is awake (sleeping bodies cost nothing until touched).
    bool IsAwake() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class CircleCollider2D;

    /// Enabled, not a duplicate and not dying: colliders below should hang on this body.
    bool IsSimulated() const { return m_wantsBody && !m_duplicate && !IsPendingDestroy(); }
    void CreateBody();
    /// Gives the body back; with `reattach` its colliders that stay enabled find another.
    void DestroyBody(bool reattach);
    void ApplyMass();
    void PreStep(float dt);
    void PostStep();
    /// The world lost every body (Physics2D::Reset).
    void ForgetBody();

    BodyType2D m_bodyType = BodyType2D::Dynamic;
    float m_mass = 0.0f; // 0: from density
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.05f;
    float m_gravityScale = 1.0f;
    bool m_freezeRotation = false;
    glm::vec2 m_velocity{0.0f};     // kept while there is no body
    float m_angularVelocity = 0.0f; // radians per second, kept while there is no body

    bool m_wantsBody = false;
    bool m_duplicate = false;
    b2Body* m_body = nullptr;
    std::size_t m_registryIndex = 0;

    // Where the last sync left the transform and the body, to tell code moves from physics.
    glm::vec2 m_syncedPosition{0.0f};
    glm::quat m_syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 m_bodyPosition{0.0f};
    float m_bodyAngle = 0.0f;

    bool m_hasMoveTarget = false;
    glm::vec2 m_moveTarget{0.0f};
    glm::vec2 m_velocityBeforeMove{0.0f};
};

} // namespace eng
