/*
 * Plays a tap or drag by queuing pointer events. Tap and Drag queue the press at once; the owner
 * then calls AfterFrame once per frame until it returns true.
 */
#include "app/PointerScript.h"

#include "engine/ui/Input.h"

namespace bastion {

PointerScript PointerScript::Tap(const glm::vec2& screenPoint) {
    PointerScript script;
    script.m_from = script.m_to = screenPoint;
    script.m_frames = 1;
    script.m_released = false;
    script.m_done = false;
    eng::Input::QueuePointerDown(screenPoint);
    return script;
}

PointerScript PointerScript::Drag(const glm::vec2& from, const glm::vec2& to, long long frames) {
    PointerScript script;
    script.m_from = from;
    script.m_to = to;
    script.m_frames = frames < 1 ? 1 : frames;
    script.m_drag = true;
    script.m_released = false;
    script.m_done = false;
    eng::Input::QueuePointerDown(from);
    return script;
}

bool PointerScript::AfterFrame() {
    if (m_done) return true;
    ++m_played;
    if (m_played <= m_frames) {
        if (m_drag) {
            // Over 4 frames, a drag from x 0 to 100 moves to 25, 50, 75 and 100, and the release
            // follows the last move.
            const float t = static_cast<float>(m_played) / static_cast<float>(m_frames);
            eng::Input::QueuePointerMove(m_from + (m_to - m_from) * t);
        }
        if (m_played == m_frames) {
            eng::Input::QueuePointerUp(m_to);
            m_released = true;
        }
        return false;
    }
    m_done = true;
    return true;
}

void PointerScript::Cancel() {
    // A drag cut short is also released at m_to, its end point.
    if (!m_released) eng::Input::QueuePointerUp(m_to);
    m_released = true;
    m_done = true;
}

} // namespace bastion
