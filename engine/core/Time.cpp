#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

void Time::BeginFrame(double realSeconds) {
    double dt = s_fixedStep ? *s_fixedStep : realSeconds;
    if (!(dt >= 0.0)) dt = 0.0; // NaN or negative clock steps count as no time
    dt = std::min(dt, static_cast<double>(s_maxDeltaTime));
    s_deltaTime = static_cast<float>(dt);
    // Summed in double from the exact step, so 60 frames of 1/60 s make one second.
    s_time += dt;
    s_lastStep = dt;
    ++s_frameCount;
}

void Time::Reset() {
    s_deltaTime = 0.0f;
    s_time = 0.0;
    s_lastStep = 0.0;
    s_frameCount = 0;
}

} // namespace eng
