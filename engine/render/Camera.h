#pragma once
// An orthographic camera looking along its forward axis (+z). Converts between world points and
// screen points (pixels, bottom-left origin, y up; z of a screen point is the distance in front
// of the camera).

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace eng {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
public:
    ~Camera() override;

    /// The main camera: the first active, enabled camera marked main, else the first active one
    /// ("first" in the order the cameras were added).
    static Camera* Main();
    /// The cameras between OnEnable and OnDisable, in the order they were added.
    static const std::vector<Camera*>& AllEnabled();

    /// Half the visible height in world units.
    float orthographicSize = 5.0f;
    bool isMain = true;
    /// Draw order among cameras (lower first).
    float depth = 0.0f;
    glm::vec4 backgroundColor{0.1f, 0.12f, 0.16f, 1.0f};

    /// Width over height of the screen it draws to.
    float Aspect() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    /// World to view space (camera at the origin looking along +z).
    glm::mat4 ViewMatrix() const;
    /// World to screen points (x, y in pixels; z the distance in front), as WorldToScreenPoint.
    glm::mat4 WorldToScreenMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The view matrix, worked out again only when the camera's world position or rotation
    /// changed (in any bit): screen conversions run many times a frame for a still camera.
    const glm::mat4& CachedView() const;

    mutable bool m_viewValid = false;
    mutable bool m_viewInverseValid = false;
    mutable glm::vec3 m_viewPosition{0.0f};
    mutable glm::quat m_viewRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 m_view{1.0f};
    mutable glm::mat4 m_viewInverse{1.0f};
};

} // namespace eng
