/*
 * Computes the pose straight from the clock, so no error builds up and flags sharing the clock
 * sway in step.
 */
#include "game/battle/BrevantGCastleFlagAnim.h"
#include "engine/core/Mathf.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Brevant {
namespace {
using eng::kPi;
}

void BrevantGCastleFlagAnim::Awake() {
    if (!m_holder) m_holder = &GetEntity();
}

void BrevantGCastleFlagAnim::Update() {
    eng::Entity* holder = m_holder.Get();
    if (!holder) return;
    const float t = static_cast<float>(eng::Time::TimeSinceStart());
    eng::Transform& tr = holder->GetTransform();
    // Swings up to 25 on each axis; x and y take 2 s per cycle, z about 1.8 s, so the rock keeps
    // varying.
    tr.SetLocalEulerAngles(25.0f * glm::vec3(std::sin(kPi * t), std::sin(kPi * t + 0.3f * kPi),
                                             std::sin(1.1f * kPi * t + kPi / 2.0f)));
    tr.SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f) * 0.5f * std::sin(0.7f * kPi * t));
}

} // namespace Brevant
