#pragma once
// Finding a page's entities by name and tapping them through the real input queue, as a player
// would: press and release on the centre of the entity's rectangle, one frame each.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

/// The first active entity of that name at or below `root` (an inactive branch is skipped), or null.
inline eng::Entity* FindActiveBelow(eng::Entity* root, const std::string& name) {
    if (!root || !root->ActiveSelf()) return nullptr;
    if (root->Name() == name) return root;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (eng::Entity* found = FindActiveBelow(root->Child(i), name)) return found;
    return nullptr;
}

/// The centre of an entity's rectangle in engine screen points; (-1, -1) without a rectangle.
inline glm::vec2 ScreenCentreOf(const eng::Entity& e) {
    const eng::RectTransform* rt = e.GetComponent<eng::RectTransform>();
    if (!rt) return glm::vec2(-1.0f);
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    const eng::Canvas* canvas = rt->GetCanvas();
    const glm::vec3 lo = canvas ? canvas->ToScreen(corners[0]) : corners[0];
    const glm::vec3 hi = canvas ? canvas->ToScreen(corners[2]) : corners[2];
    return (glm::vec2(lo) + glm::vec2(hi)) * 0.5f;
}

/// Press and release at a screen point, one frame each.
inline void TapAt(glm::vec2 at) {
    eng::Input::QueuePointerDown(at);
    eng::Engine::Tick(1.0 / 60.0);
    eng::Input::QueuePointerUp(at);
    eng::Engine::Tick(1.0 / 60.0);
}

/// Taps the centre of the active entity of that name below `root`; false when there is none.
inline bool TapActiveBelow(eng::Entity* root, const std::string& name) {
    const eng::Entity* e = FindActiveBelow(root, name);
    if (!e) return false;
    TapAt(ScreenCentreOf(*e));
    return true;
}

} // namespace testing_support
