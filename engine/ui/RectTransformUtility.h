#pragma once
// Conversions between screen points and RectTransform space. A null camera means an overlay
// canvas, whose world space is screen space.

#include <glm/glm.hpp>

namespace eng {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    /// The screen point projected onto the rect's plane, in the rect's local space; false when
    /// the plane is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screen,
                                                   const Camera* camera, glm::vec2& local);
    /// The screen point projected onto the rect's plane, in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screen,
                                                   const Camera* camera, glm::vec3& world);
    /// True when the screen point falls inside the rect.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screen,
                                             const Camera* camera);
    /// A world point on screen (the point itself for a null camera).
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
};

} // namespace eng
