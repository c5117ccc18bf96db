#pragma once
// Pointer gestures through the real input queue, one frame per event.

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Input.h"

namespace testing_support {

/// Presses on `from`, drags past the threshold and releases so the dragged point lands on `to`.
inline void DragThroughInput(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 lead{12.0f, 0.0f}; // the drag begins here, so the offset counts from it
    const auto step = [] { eng::Engine::Tick(1.0 / 60.0); };
    eng::Input::QueuePointerDown(from);
    step();
    eng::Input::QueuePointerMove(from + lead);
    step();
    eng::Input::QueuePointerMove((from + to) * 0.5f + lead);
    step();
    eng::Input::QueuePointerMove(to + lead);
    step();
    eng::Input::QueuePointerUp(to + lead);
    step();
}

} // namespace testing_support
