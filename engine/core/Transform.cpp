#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"

namespace eng {
namespace {

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

} // namespace

Transform* Transform::Parent() const {
    Entity* parent = m_owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    // Rotation matrix of R = Ry * Rx * Rz; read the angles back from its entries.
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column major: m[col][row]
    float sinX = -m[2][1];
    sinX = glm::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(m_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m = m * glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (!(m_fresh & kMatrix)) {
        const Transform* parent = Parent();
        m_world = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        m_fresh |= kMatrix;
        m_inverseValid = false;
    }
    return m_world;
}

void Transform::MarkWorldDirty() {
    m_fresh = 0;
    for (int i = 0; i < m_owner.ChildCount(); ++i) m_owner.Child(i)->GetTransform().Moved();
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
    LocalToWorldMatrix(); // brings m_world up to date, forgetting a stale inverse
    if (!m_inverseValid) {
        m_worldInverse = glm::inverse(m_world);
        m_inverseValid = true;
    }
    return m_worldInverse;
}

glm::vec3 Transform::Position() const {
    if (!(m_fresh & kPosition)) {
        const Transform* parent = Parent();
        m_worldPosition = parent ? parent->TransformPoint(m_localPosition) : m_localPosition;
        m_fresh |= kPosition;
    }
    return m_worldPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    if (!(m_fresh & kRotation)) {
        const Transform* parent = Parent();
        m_worldRotation = parent ? parent->Rotation() * m_localRotation : m_localRotation;
        m_fresh |= kRotation;
    }
    return m_worldRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

} // namespace eng
