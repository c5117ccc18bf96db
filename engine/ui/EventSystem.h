#pragma once
// Turns the one pointer's presses, moves and releases into pointer events on UI entities:
// raycasts through every registered raycaster, tracks press, drag and hover, and delivers each
// event to the hit entity or the nearest parent that handles it.

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/PointerEvents.h"

namespace eng {

class BaseRaycaster;
class Entity;

class EventSystem {
public:
    /// Installs the Input-phase hook (root canvases follow the screen, then Input::ProcessFrame).
    /// Safe to call again: there is only ever one such hook.
    static void Install();
    /// Removes the hook.
    static void Uninstall();
    static bool Installed();

    /// Every registered raycaster's hits at eventData.position, best first.
    static void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    /// The hits at a screen point, best first.
    static std::vector<RaycastResult> RaycastAt(const glm::vec2& screen);
    /// The hits under the current pointer position, best first.
    static std::vector<RaycastResult> HitsUnderPointer();
    /// True when some UI element is under the current pointer position.
    static bool IsPointerOverGameObject();

    /// The one pointer's state.
    static const PointerEventData& Pointer();
    /// Pixels the pointer must move from the press before a drag begins.
    static int DragThreshold();
    static void SetDragThreshold(int pixels);

    // The pointer state machine (Input::ProcessFrame calls these in queue order).
    static void ProcessPointerDown(const glm::vec2& position);
    static void ProcessPointerMove(const glm::vec2& position);
    static void ProcessPointerUp(const glm::vec2& position);

    /// The selected control: a press selects the nearest button or slider at or above what it
    /// hit, and a press anywhere else clears the selection. Null when nothing is selected.
    static Entity* CurrentSelected();
    /// Selects an entity (null clears the selection).
    static void SetSelected(Entity* entity);

    /// Forgets the pointer state and dead raycasters; resets Input too (tests, engine reset).
    static void Reset();

    /// Registered raycasters, in registration order.
    static std::vector<BaseRaycaster*> Raycasters();
    /// While set (and active), only this raycaster is asked: a full-screen system overlay (an
    /// ad) takes every pointer, whatever the priorities of the layers below. Null clears it.
    static void SetModalRaycaster(BaseRaycaster* raycaster);

private:
    friend class BaseRaycaster;
    friend class Input;
    /// Drops press, drag and hover without sending events (the scene they named is gone).
    static void ForgetPointer();
    static void RegisterRaycaster(BaseRaycaster* raycaster);
    static void UnregisterRaycaster(BaseRaycaster* raycaster);
};

} // namespace eng
