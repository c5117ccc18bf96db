#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const glm::vec2& screen, const Camera* camera,
                                                              glm::vec3& world) {
    // Overlay: world space is screen space, so the ray runs straight along +z through the point.
    Ray ray;
    ray.origin = glm::vec3(screen, 0.0f);
    if (camera) ray = camera->ScreenPointToRay(screen);

    const Transform& t = rect.GetTransform();
    const glm::vec3 normal = t.Forward();
    const float facing = glm::dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    const float distance = glm::dot(t.Position() - ray.origin, normal) / facing;
    if (camera && distance < 0.0f) return false; // behind the camera
    world = ray.origin + ray.direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const glm::vec2& screen, const Camera* camera,
                                                              glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const glm::vec3 p = rect.GetTransform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screen,
                                                        const Camera* camera) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) return {world.x, world.y};
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

} // namespace eng
