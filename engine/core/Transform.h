#pragma once
// Position, rotation and scale of an entity relative to its parent, and conversions to and from
// world space. Every entity has exactly one.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Mathf.h"

namespace eng {

class Entity;

class Transform {
public:
    explicit Transform(Entity& owner) : m_owner(owner) {}

    Entity& GetEntity() const { return m_owner; }
    /// The parent's transform, or null for a root.
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const { return m_localPosition; }
    // Setting what is there already (layouts do, every frame) keeps the cached matrices: they
    // would come out bit for bit the same.
    void SetLocalPosition(const glm::vec3& p) {
        if (SameBits(m_localPosition, p)) return;
        m_localPosition = p;
        Moved();
    }
    const glm::quat& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        if (SameBits(m_localRotation, q)) return;
        m_localRotation = q;
        Moved();
    }
    const glm::vec3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& s) {
        if (SameBits(m_localScale, s)) return;
        m_localScale = s;
        Moved();
    }

    /// Euler angles in degrees (applied z, then x, then y).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    /// The scale of the whole chain, ignoring any skew.
    glm::vec3 LossyScale() const;

    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    glm::mat4 LocalMatrix() const;
    /// By reference to the cached matrix: good until the transform or one above it changes.
    const glm::mat4& LocalToWorldMatrix() const;
    const glm::mat4& WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    /// Quaternion from Euler degrees in the engine's convention (z, then x, then y).
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    /// Euler degrees (each in [0, 360)) of a quaternion in the same convention.
    static glm::vec3 QuatToEuler(const glm::quat& q);

    /// Forgets the cached world matrix here and below (after a local change or a new parent;
    /// the setters and the entity tree call it).
    void Moved() {
        if (m_fresh) MarkWorldDirty();
    }

private:
    void MarkWorldDirty();

    Entity& m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    // World answers kept until this transform or one above it changes: the matrix, and the
    // rotation and position, asked for far more often than they change (each would otherwise
    // walk the chain up or multiply again). Each is worked out from the parent's kept answers,
    // so a transform with none fresh has none fresh below it, and marking stops there.
    enum Fresh : unsigned char { kMatrix = 1, kRotation = 2, kPosition = 4 };
    mutable unsigned char m_fresh = 0;
    mutable glm::mat4 m_world{1.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_worldPosition{0.0f};
    // The matrix's inverse, worked out on the first world-to-local question after each new m_world.
    mutable bool m_inverseValid = false;
    mutable glm::mat4 m_worldInverse{1.0f};
};

} // namespace eng
