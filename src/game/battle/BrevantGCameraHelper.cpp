/*
 * Jitters the holder around its local origin while the timer runs and otherwise pins it there each
 * frame, so a lasting camera offset has to sit on another node.
 */
#include "game/battle/BrevantGCameraHelper.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Brevant {

void BrevantGCameraHelper::Awake() {
    if (!m_holder) m_holder = &GetEntity();
    m_shakeTimer = -1.0f;
    if (eng::Entity* holder = m_holder.Get()) holder->GetTransform().SetLocalPosition(glm::vec3(0.0f));
}

void BrevantGCameraHelper::Shake() { m_shakeTimer = 1.0f; }

void BrevantGCameraHelper::Update() {
    eng::Entity* holder = m_holder.Get();
    if (!holder) return;
    if (m_shakeTimer > 0.0f) {
        m_shakeTimer -= eng::Time::DeltaTime();
        const float r1 = eng::Random::Value();
        const float r2 = eng::Random::Value();
        // Time left scales the jolt: with 0.4 s left, an axis moves at most 0.1 either way.
        holder->GetTransform().SetLocalPosition(
            glm::vec3((r1 - 0.5f) * 0.5f * m_shakeTimer, (r2 - 0.5f) * 0.5f * m_shakeTimer, 0.0f));
    } else {
        holder->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    }
}

} // namespace Brevant
