#pragma once
// A scripted pointer gesture fed into the engine's input queue one frame at a time: a tap (press,
// release on the next frame) or a drag (press, move over N frames, release). Both the automation
// driver and the built-in player touch the game through this, so they take the real input path.

#include <glm/glm.hpp>

namespace bastion {

class PointerScript {
public:
    /// Press at an engine screen point now, release after the next frame.
    static PointerScript Tap(const glm::vec2& screenPoint);
    /// Press at `from` now, move towards `to` over `frames` frames (at least 1), release at `to`.
    static PointerScript Drag(const glm::vec2& from, const glm::vec2& to, long long frames);

    PointerScript() = default;

    /// The runner advanced one frame: queues the next pointer event. True once the gesture has
    /// played out (released, and the release has been seen by one frame).
    bool AfterFrame();
    /// Ends the gesture early, releasing the pointer when it is still down.
    void Cancel();
    /// No gesture is running.
    bool Done() const { return m_done; }
    /// A drag (as opposed to a tap).
    bool IsDrag() const { return m_drag; }

private:
    glm::vec2 m_from{0.0f};
    glm::vec2 m_to{0.0f};
    long long m_frames = 1;
    long long m_played = 0;
    bool m_drag = false;
    bool m_released = true;
    bool m_done = true;
};

} // namespace bastion
