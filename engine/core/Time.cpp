#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

void Time::BeginFrame(float realSeconds) {
    float dt = s_fixedStep ? *s_fixedStep : realSeconds;
    if (!(dt >= 0.0f)) dt = 0.0f; // NaN or negative clock steps count as no time
    s_deltaTime = std::min(dt, s_maxDeltaTime);
    s_time += s_deltaTime;
    ++s_frameCount;
}

void Time::Reset() {
    s_deltaTime = 0.0f;
    s_time = 0.0;
    s_frameCount = 0;
}

} // namespace eng
