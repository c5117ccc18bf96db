#include "engine/render/Camera.h"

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

glm::mat4 Camera::ViewMatrix() const {
    // Scale is not part of a camera's view.
    const Transform& t = GetTransform();
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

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
    glm::mat4 world = glm::inverse(ViewMatrix());
    return glm::vec3(world * glm::vec4(vx, vy, screen.z, 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    Ray ray;
    ray.origin = ScreenToWorldPoint(glm::vec3(screen, 0.0f));
    ray.direction = GetTransform().Forward();
    return ray;
}

} // namespace eng
