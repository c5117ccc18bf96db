#include "helpers/BrevantHMoveOnEnable.h"

namespace Brevant {

float BrevantHMoveOnEnable::TimerStep(float deltaTime) const {
    // The delay is waited out in plain seconds; only then does the speed count.
    if (m_timer < 0.0f) return deltaTime;
    return BrevantTAVIKMoverBase::TimerStep(deltaTime);
}

} // namespace Brevant
