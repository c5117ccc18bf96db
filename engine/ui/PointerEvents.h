#pragma once
// The pointer-event interfaces a Component implements to receive UI input, and the data the
// EventSystem hands them. Events go to the hit entity or the nearest parent that handles them.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {

class BaseRaycaster;
class Camera;

/// One hit of a raycast.
struct RaycastResult {
    Ref<Entity> entity;
    /// The raycaster that produced the hit.
    Ref<BaseRaycaster> module;
    /// Distance from the event camera (0 for overlay canvases).
    float distance = 0.0f;
    /// Order of the hit within one RaycastAll pass.
    int index = 0;
    /// The graphic's drawing depth.
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    glm::vec2 screenPosition{0.0f};
    /// Where the ray met the hit's plane.
    glm::vec3 worldPosition{0.0f};

    bool IsValid() const { return static_cast<bool>(entity); }
    void Clear() { *this = RaycastResult{}; }
};

/// The state of the one pointer, handed to every pointer handler.
class PointerEventData {
public:
    /// Current screen position.
    glm::vec2 position{0.0f};
    /// Movement since the previous pointer event.
    glm::vec2 delta{0.0f};
    /// Where the press began.
    glm::vec2 pressPosition{0.0f};
    /// The entity the pointer is over (the one that got enter).
    Ref<Entity> pointerEnter;
    /// The entity that handled the press (down handler, else click handler).
    Ref<Entity> pointerPress;
    /// The entity that was hit at the press, whether it handles anything or not.
    Ref<Entity> rawPointerPress;
    /// The entity that handles the drag.
    Ref<Entity> pointerDrag;
    /// Entities that got enter and no exit yet, deepest first.
    std::vector<Ref<Entity>> hovered;
    bool dragging = false;
    bool eligibleForClick = false;
    /// Wait for the drag threshold before a drag begins (a slider turns it off).
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<Camera> pressEventCamera;
    /// Presses in quick succession on the same handler (1 for a single press).
    int clickCount = 0;
    /// Time of the last press (Time::TimeSinceStart).
    double clickTime = -1.0;

    /// Marks the event as consumed.
    void Use() { m_used = true; }
    bool Used() const { return m_used; }
    void Reset() { m_used = false; }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }

private:
    bool m_used = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

} // namespace eng
