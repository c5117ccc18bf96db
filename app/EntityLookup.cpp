#include "app/EntityLookup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace bastion {
namespace {

/// The first entity of that name below `e`, depth first; an active one when `activeOnly`.
eng::Entity* FindBelow(eng::Entity* e, std::string_view name, bool activeOnly) {
    if (e->IsPendingDestroy()) return nullptr;
    if (e->Name() == name && (!activeOnly || e->ActiveInHierarchy())) return e;
    for (int i = 0; i < e->ChildCount(); ++i)
        if (eng::Entity* found = FindBelow(e->Child(i), name, activeOnly)) return found;
    return nullptr;
}

glm::vec4 Bounds(const glm::vec3* points, int count) {
    glm::vec2 lo(points[0]), hi(points[0]);
    for (int i = 1; i < count; ++i) {
        lo = glm::min(lo, glm::vec2(points[i]));
        hi = glm::max(hi, glm::vec2(points[i]));
    }
    const float h = static_cast<float>(eng::Screen::Height());
    return {lo.x, h - hi.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

eng::Entity* FindEntityByName(std::string_view name) {
    // Pages share button names ("ContinueButton" closes several): the one on screen wins.
    eng::Scene& scene = eng::Scene::Current();
    for (const bool activeOnly : {true, false})
        for (int i = 0; i < scene.RootCount(); ++i)
            if (eng::Entity* found = FindBelow(scene.Root(i), name, activeOnly)) return found;
    return nullptr;
}

std::optional<glm::vec4> ScreenRect(const eng::Entity& entity) {
    if (auto* rt = entity.GetComponent<eng::RectTransform>()) {
        glm::vec3 corners[4];
        rt->GetWorldCorners(corners);
        if (eng::Canvas* canvas = rt->GetCanvas())
            for (auto& c : corners) c = canvas->ToScreen(c);
        return Bounds(corners, 4);
    }
    if (auto* sprite = entity.GetComponent<eng::SpriteRenderer>()) {
        eng::Camera* camera = eng::Camera::Main();
        glm::vec3 corners[4];
        glm::vec2 uvs[4];
        if (!camera || !sprite->WorldQuad(corners, uvs)) return std::nullopt;
        for (auto& c : corners) c = camera->WorldToScreenPoint(c);
        return Bounds(corners, 4);
    }
    return std::nullopt;
}

bool IsInteractable(const eng::Entity& entity) {
    if (auto* button = entity.GetComponent<eng::Button>()) return button->IsInteractable();
    return eng::CanvasGroup::IsInteractable(entity);
}

glm::vec2 DriverToScreen(const glm::vec2& point) {
    return {point.x, static_cast<float>(eng::Screen::Height()) - point.y};
}

} // namespace bastion
