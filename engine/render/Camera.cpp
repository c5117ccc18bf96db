#include "engine/render/Camera.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EnabledRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"

namespace eng {
namespace {

// Never destroyed: cameras of templates' prototypes may die during static destruction.
EnabledRegistry<Camera>& Registry() {
    static auto* registry = new EnabledRegistry<Camera>();
    return *registry;
}

} // namespace

Camera::~Camera() { Registry().Remove(this); }

void Camera::OnEnable() { Registry().Add(this); }

void Camera::OnDisable() { Registry().Remove(this); }

const std::vector<Camera*>& Camera::AllEnabled() { return Registry().Items(); }

Camera* Camera::Main() {
    Camera* fallback = nullptr;
    for (Camera* c : Registry().Items()) {
        // The same tests a scan of the scene makes: alive, in the scene, active and enabled.
        if (c->IsPendingDestroy() || !c->IsActiveAndEnabled() || !c->GetEntity().IsInScene()) continue;
        if (c->isMain) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

const glm::mat4& Camera::CachedView() const {
    const Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    if (!m_viewValid || std::memcmp(&position, &m_viewPosition, sizeof position) != 0 ||
        std::memcmp(&rotation, &m_viewRotation, sizeof rotation) != 0) {
        // Scale is not part of a camera's view.
        const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
        m_view = glm::inverse(world);
        m_viewPosition = position;
        m_viewRotation = rotation;
        m_viewValid = true;
        m_viewInverseValid = false;
    }
    return m_view;
}

glm::mat4 Camera::ViewMatrix() const { return CachedView(); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * Aspect();
    float sx = (v.x / halfW * 0.5f + 0.5f) * static_cast<float>(Screen::Width());
    float sy = (v.y / halfH * 0.5f + 0.5f) * static_cast<float>(Screen::Height());
    return {sx, sy, v.z};
}

glm::mat4 Camera::WorldToScreenMatrix() const {
    // Orthographic, so the projection is affine: scale view units to pixels, then centre.
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * Aspect();
    glm::mat4 toPixels = glm::translate(glm::mat4(1.0f), glm::vec3(w * 0.5f, h * 0.5f, 0.0f)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(w * 0.5f / halfW, h * 0.5f / halfH, 1.0f));
    return toPixels * ViewMatrix();
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * Aspect();
    float vx = (screen.x / static_cast<float>(Screen::Width()) - 0.5f) * 2.0f * halfW;
    float vy = (screen.y / static_cast<float>(Screen::Height()) - 0.5f) * 2.0f * halfH;
    const glm::mat4& view = CachedView();
    if (!m_viewInverseValid) {
        m_viewInverse = glm::inverse(view);
        m_viewInverseValid = true;
    }
    return glm::vec3(m_viewInverse * glm::vec4(vx, vy, screen.z, 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    Ray ray;
    ray.origin = ScreenToWorldPoint(glm::vec3(screen, 0.0f));
    ray.direction = GetTransform().Forward();
    return ray;
}

} // namespace eng
