/*
 * Sets the position afresh in each frame of flight from the start point, the target's present
 * chest point and the timer, so a moving target bends the path. Being stuck or having hit ends the
 * flight.
 */
#include "game/battle/BrevantGBulletBomb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/battle/BrevantGGameObjEnity.h"
#include "game/battle/BrevantGLevelManager.h"

namespace Brevant {

void BrevantGBulletBomb::Update() {
    if (IsStuck() || HitCount() > 0) return;
    m_timer += eng::Time::DeltaTime() * BrevantGLevelManager::GameSpeed();
    BrevantGGameObjEnity* target = LiveTarget();
    if (!target) {
        // Nothing left to land on: go off where it is.
        PlayExplosion();
        SetEnabled(false);
        eng::Destroy(&GetEntity());
        return;
    }
    const glm::vec3 T = target->GetChestTM()->GetTransform().Position();
    const glm::vec3 S = m_startedPos;
    const float t = eng::Clamp(m_timer, 0.0f, 1.0f);
    const float L = glm::length(T - S);
    // The sine is 0 at both ends and 1 halfway: with L = 4 and a factor of 1.2, the shot is 4.8
    // above the midpoint at t = 0.5.
    const glm::vec3 p =
        S + (T - S) * t + glm::vec3(0.0f, 1.0f, 0.0f) * (L * ArcHeight() * std::sin(t * eng::kPi));
    GetTransform().SetPosition(p);
    if (glm::length(T - p) <= HIT_RADIUS) HitTarget();
}

} // namespace Brevant
