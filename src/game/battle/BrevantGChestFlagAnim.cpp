/*
 * Derives the squash from the clock alone and writes the whole local scale, so a size set on the
 * holder itself would be lost.
 */
#include "game/battle/BrevantGChestFlagAnim.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace Brevant {
namespace {
using eng::kPi;
}

void BrevantGChestFlagAnim::Awake() {
    if (!m_holder) m_holder = &GetEntity();
}

void BrevantGChestFlagAnim::Update() {
    eng::Entity* holder = m_holder.Get();
    if (!holder) return;
    const float time = static_cast<float>(eng::Time::TimeSinceStart());
    const float a = std::fmod(2.0f * time, 1.5f);
    // For a up to 1 the sine makes one hop; from 1 to 1.5 the clamp holds it at rest. At a = 0.5
    // the scale is 0.65 by 1.35.
    const float b = 0.35f * std::sin(kPi * eng::Clamp01(a));
    holder->GetTransform().SetLocalScale(glm::vec3(1.0f - b, 1.0f + b, 1.0f));
}

} // namespace Brevant
