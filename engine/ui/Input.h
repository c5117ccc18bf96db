#pragma once
// The one real input path: the window backend and the automation driver queue pointer and key
// events here; once per frame (the Input phase) the queue is drained in order, the per-frame
// state updated and every pointer event handed to the EventSystem.

#include <functional>

#include <glm/glm.hpp>

namespace eng {

/// One queued input event as the frame's input phase takes it.
struct InputEvent {
    enum class Kind { Down, Move, Up, Back };
    Kind kind = Kind::Down;
    /// Screen point (pixels, bottom-left origin); the last pointer position for Back.
    glm::vec2 position{0.0f};
};

class Input {
public:
    /// Queues a press at a screen point (pixels, bottom-left origin).
    static void QueuePointerDown(const glm::vec2& position);
    static void QueuePointerMove(const glm::vec2& position);
    static void QueuePointerUp(const glm::vec2& position);
    /// Queues the back key (Escape on desktop, Android's back button).
    static void QueueBackKey();
    /// Queues an event as it was seen by a tap (replays).
    static void Queue(const InputEvent& event);

    /// Called with every event the input phase takes, in order, before it acts on it: whoever
    /// queued it (window, driver, built-in player), this is what the game saw. Empty to remove.
    static void SetTap(std::function<void(const InputEvent&)> tap);
    /// While set, the Queue* calls of the window and the driver are dropped and only Queue()
    /// takes events (a playback must not mix in live input).
    static void SetLiveInputBlocked(bool blocked);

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
