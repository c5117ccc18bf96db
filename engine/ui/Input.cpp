#include "engine/ui/Input.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {

using EventKind = InputEvent::Kind;
using QueuedEvent = InputEvent;

struct InputState {
    std::vector<QueuedEvent> queue;
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool backThisFrame = false;
    bool held = false;
    glm::vec2 position{0.0f};
    int lastFrame = 0;
    /// Presses dropped while another was held (multi-touch off); their releases are dropped too.
    int droppedPresses = 0;
    std::function<void(const InputEvent&)> tap;
    bool liveBlocked = false;
};

InputState& State() {
    static InputState state;
    return state;
}

void Push(EventKind kind, const glm::vec2& position, const char* what) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Warning(std::string("Input: ignored a pointer ") + what + " at a position that is not a number");
        return;
    }
    State().queue.push_back({kind, position});
}

void ClearFrameState(InputState& s) {
    s.downThisFrame = false;
    s.upThisFrame = false;
    s.backThisFrame = false;
}

} // namespace

void Input::QueuePointerDown(const glm::vec2& position) {
    if (!State().liveBlocked) Push(EventKind::Down, position, "press");
}
void Input::QueuePointerMove(const glm::vec2& position) {
    if (!State().liveBlocked) Push(EventKind::Move, position, "move");
}
void Input::QueuePointerUp(const glm::vec2& position) {
    if (!State().liveBlocked) Push(EventKind::Up, position, "release");
}
void Input::QueueBackKey() {
    if (!State().liveBlocked) State().queue.push_back({EventKind::Back, State().position});
}

void Input::Queue(const InputEvent& event) {
    if (event.kind == EventKind::Back) {
        State().queue.push_back(event);
        return;
    }
    Push(event.kind, event.position, "event");
}

void Input::SetTap(std::function<void(const InputEvent&)> tap) { State().tap = std::move(tap); }
void Input::SetLiveInputBlocked(bool blocked) { State().liveBlocked = blocked; }

bool Input::PointerDownThisFrame() { return State().downThisFrame; }
bool Input::PointerUpThisFrame() { return State().upThisFrame; }
bool Input::PointerHeld() { return State().held; }
glm::vec2 Input::PointerPosition() { return State().position; }
bool Input::BackKeyDownThisFrame() { return State().backThisFrame; }
int Input::PendingEventCount() { return static_cast<int>(State().queue.size()); }

void Input::ProcessFrame() {
    InputState& s = State();
    // The frame count only runs backwards when the engine was reset: the press and hover we
    // remember belong to a scene that is gone.
    if (Time::FrameCount() < s.lastFrame) {
        s.held = false;
        s.droppedPresses = 0;
        EventSystem::ForgetPointer();
    }
    s.lastFrame = Time::FrameCount();
    ClearFrameState(s);

    std::vector<QueuedEvent> events;
    events.swap(s.queue); // events queued by handlers wait for the next frame
    for (const QueuedEvent& e : events) {
        if (s.tap) s.tap(e);
        switch (e.kind) {
        case EventKind::Down:
            if (s.held && !AppSettings::MultiTouchEnabled()) {
                ++s.droppedPresses; // a second finger: ignored, and so is its release
                break;
            }
            if (s.held) s.upThisFrame = true; // EventSystem ends the lost press itself
            s.held = true;
            s.downThisFrame = true;
            s.position = e.position;
            EventSystem::ProcessPointerDown(e.position);
            break;
        case EventKind::Move:
            s.position = e.position;
            EventSystem::ProcessPointerMove(e.position);
            break;
        case EventKind::Up:
            if (s.held && s.droppedPresses > 0) {
                --s.droppedPresses; // the ignored finger lifts
                break;
            }
            s.position = e.position;
            if (!s.held) {
                EventSystem::ProcessPointerMove(e.position); // a release with no press: just a move
                break;
            }
            s.held = false;
            s.upThisFrame = true;
            EventSystem::ProcessPointerUp(e.position);
            break;
        case EventKind::Back: s.backThisFrame = true; break;
        }
    }
}

void Input::Reset() {
    InputState& s = State();
    // A recorder or a playback outlives engine resets.
    auto tap = std::move(s.tap);
    const bool blocked = s.liveBlocked;
    s = InputState{};
    s.tap = std::move(tap);
    s.liveBlocked = blocked;
}

} // namespace eng
