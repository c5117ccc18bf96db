/*
 * Finds scene entities by name and works out where they are on screen for the driver. Lookups go
 * through a list of earlier results that lives as long as the program and is refilled when any
 * entity tree changes; it has no lock, so calls must not overlap between threads. Rectangles are
 * built from corner points in engine screen space, then flipped to the driver's downward y.
 */
#include "app/EntityLookup.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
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

/// Every entity of that name below `e` and `e` itself, depth first, past dying ones.
void CollectNamed(eng::Entity* e, std::string_view name, std::vector<eng::Ref<eng::Entity>>& out) {
    // Returning here leaves out the whole subtree, not just the dying entity.
    if (e->IsPendingDestroy()) return;
    if (e->Name() == name) out.emplace_back(e);
    for (int i = 0; i < e->ChildCount(); ++i) CollectNamed(e->Child(i), name, out);
}

// Reads points[0] unconditionally, so count must be at least 1. The top edge comes from the
// highest y: on a screen 1000 high, points from y 200 to 300 give a top of 700 and a height of
// 100.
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
    // Every entity of that name in tree order, kept while no tree changes: the built-in player
    // asks for the same few names frame after frame.
    struct Known {
        std::string name;
        // 0 marks an entry that was never filled; the freshness test rejects it whatever the
        // current tree version is.
        std::uint64_t version = 0;
        std::vector<eng::Ref<eng::Entity>> matches;
    };
    static std::vector<Known> known;
    auto it = std::find_if(known.begin(), known.end(), [name](const Known& k) { return k.name == name; });
    if (it == known.end()) it = known.insert(known.end(), Known{std::string(name), 0, {}});
    // An empty match list can be fresh too, so a name that is not found costs no new walk until a
    // tree changes. A reference that has gone null forces a refill, because the loop below uses
    // each match without a null check.
    const bool fresh = it->version == eng::Entity::AnyTreeVersion() && it->version != 0 &&
                       std::all_of(it->matches.begin(), it->matches.end(),
                                   [](const eng::Ref<eng::Entity>& m) { return m.Get() != nullptr; });
    if (!fresh) {
        it->version = eng::Entity::AnyTreeVersion();
        it->matches.clear();
        eng::Scene& scene = eng::Scene::Current();
        for (int i = 0; i < scene.RootCount(); ++i) CollectNamed(scene.Root(i), name, it->matches);
    }
    // Pages share button names ("ContinueButton" closes several): the one on screen wins.
    for (const eng::Ref<eng::Entity>& match : it->matches)
        if (match.Get()->ActiveInHierarchy()) return match.Get();
    return it->matches.empty() ? nullptr : it->matches.front().Get();
}

std::optional<glm::vec4> ScreenRect(const eng::Entity& entity) {
    if (auto* rt = entity.GetComponent<eng::RectTransform>()) {
        glm::vec3 corners[4];
        rt->GetWorldCorners(corners);
        // Without a canvas the world corners are taken as screen points unchanged.
        if (eng::Canvas* canvas = rt->GetCanvas())
            for (auto& c : corners) c = canvas->ToScreen(c);
        return Bounds(corners, 4);
    }
    if (auto* sprite = entity.GetComponent<eng::SpriteRenderer>()) {
        eng::Camera* camera = eng::Camera::Main();
        glm::vec3 corners[4];
        glm::vec2 uvs[4];
        // uvs is only there because WorldQuad fills it. With no main camera or no quad there is no
        // rectangle.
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

// The flip undoes itself: at height 1000, y 100 becomes 900, and 900 becomes 100 again.
glm::vec2 DriverToScreen(const glm::vec2& point) {
    return {point.x, static_cast<float>(eng::Screen::Height()) - point.y};
}

} // namespace bastion
