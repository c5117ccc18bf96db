#pragma once
// Small conversions shared by the physics components (internal to engine/physics).

#include <cmath>
#include <cstdint>

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng::physics_detail {

inline b2Vec2 ToB2(const glm::vec2& v) { return {v.x, v.y}; }
inline glm::vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// The heading in the xy plane of a rotation, in radians: where it turns the x axis.
inline float ZAngle(const glm::quat& q) {
    const glm::vec3 right = q * glm::vec3(1.0f, 0.0f, 0.0f);
    if (right.x == 0.0f && right.y == 0.0f) return 0.0f; // x axis turned onto z: no heading
    return std::atan2(right.y, right.x);
}

/// Rotates a 2D vector by an angle in radians.
inline glm::vec2 Rotate(const glm::vec2& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

template <class T>
T* FromUserData(std::uintptr_t pointer) {
    return reinterpret_cast<T*>(pointer);
}
template <class T>
std::uintptr_t ToUserData(T* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

} // namespace eng::physics_detail
