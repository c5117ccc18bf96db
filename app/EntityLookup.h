#pragma once
// How the driver sees entities: found by name anywhere in the scene (inactive ones too), with
// their rectangle on screen in the driver's coordinates (pixels, top-left origin, y down).

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {
class Entity;
}

namespace bastion {

/// The first active entity with that name, depth first over the scene's roots (persistent ones
/// included); failing that, the first inactive one.
eng::Entity* FindEntityByName(std::string_view name);

/// The entity's bounding rectangle on screen as [x, y, w, h] with a top-left origin: from its
/// RectTransform (through its canvas) or its SpriteRenderer (through the main camera).
std::optional<glm::vec4> ScreenRect(const eng::Entity& entity);

/// Whether the entity would take a tap: its Button's interactable state, else its groups'.
bool IsInteractable(const eng::Entity& entity);

/// Driver point (top-left origin, y down) to engine screen point (bottom-left origin, y up).
glm::vec2 DriverToScreen(const glm::vec2& point);

} // namespace bastion
