#pragma once
// The one real input path: the window backend and the automation driver queue pointer and key
// events here; once per frame (the Input phase) the queue is drained in order, the per-frame
// state updated and every pointer event handed to the EventSystem.

#include <glm/glm.hpp>

namespace eng {

class Input {
public:
    /// Queues a press at a screen point (pixels, bottom-left origin).
    static void QueuePointerDown(const glm::vec2& position);
    static void QueuePointerMove(const glm::vec2& position);
    static void QueuePointerUp(const glm::vec2& position);
    /// Queues the back key (Escape on desktop, Android's back button).
    static void QueueBackKey();

    /// The pointer went down during this frame's input.
    static bool PointerDownThisFrame();
    /// The pointer went up during this frame's input.
    static bool PointerUpThisFrame();
    /// The pointer is down.
    static bool PointerHeld();
    /// The last known pointer position.
    static glm::vec2 PointerPosition();
    static bool BackKeyDownThisFrame();
    /// Events waiting for the next frame.
    static int PendingEventCount();

    /// Drains the queue: per-frame state, then each pointer event to the EventSystem.
    static void ProcessFrame();
    /// Forgets queued events and all state (tests, engine reset).
    static void Reset();
};

} // namespace eng
