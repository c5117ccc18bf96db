/*
 * Flies a projectile from its launch point to one target and delivers a single hit. Shoot fixes
 * direction and damage, Update moves the shot and compares it with the target's present chest
 * position, and HitTarget deals the damage and ends the flight. The direction is not corrected in
 * flight.
 */
#include "game/battle/BrevantGBullet.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BrevantG2EffectHandler.h"
#include "game/battle/BrevantGGameObjEnity.h"
#include "game/battle/BrevantGLevelManager.h"

namespace Brevant {

void BrevantGBullet::Shoot(BrevantGGameObjEnity* target, float damage) {
    m_target = target;
    if (!std::isfinite(damage) || damage < 0.0f) {
        eng::Log::Warning("BrevantGBullet: a shot with an unusable damage carries none");
        damage = 0.0f;
    }
    m_damage = damage;
    const glm::vec3 own = GetTransform().Position();
    m_startedPos = own;
    m_timer = 0.0f;
    if (!target) {
        eng::Log::Warning("BrevantGBullet: shot at nothing; it flies straight on");
        return;
    }
    // A little spread, so a volley does not land on one pixel.
    const float r1 = eng::Random::Value();
    const float r2 = eng::Random::Value();
    const glm::vec3 aim = target->GetChestTM()->GetTransform().Position() +
                          glm::vec3((r1 - 0.5f) * 0.1f, (r2 - 0.5f) * 0.15f, 0.0f);
    m_dir = aim - own;
    // The picture is turned to match the flight: a direction of (1, 1) gives 45 degrees.
    const float degrees = std::atan2(m_dir.y, m_dir.x) * 180.0f / 3.14159265f;
    GetTransform().SetEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
}

BrevantGGameObjEnity* BrevantGBullet::LiveTarget() const {
    BrevantGGameObjEnity* t = m_target.Get();
    return t && !t->IsDeath() ? t : nullptr;
}

void BrevantGBullet::Update() {
    if (m_stuck || m_hitCount > 0) return;
    const float length = glm::length(m_dir);
    // Normalising keeps the speed independent of the launch distance; a near-zero direction would
    // divide by almost nothing, so it flies right instead.
    const glm::vec3 dir = length > 0.00001f ? m_dir / length : glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 p = GetTransform().Position();
    p += dir * (eng::Time::DeltaTime() * BULLET_SPEED * BrevantGLevelManager::GameSpeed());
    GetTransform().SetPosition(p);

    if (BrevantGGameObjEnity* target = LiveTarget()) {
        if (glm::length(target->GetChestTM()->GetTransform().Position() - p) <= HIT_RADIUS) HitTarget();
    } else if (std::fabs(p.x) > FLY_OUT_X) {
        // Its target is gone: fly on and vanish off the battlefield.
        SetEnabled(false);
        eng::Destroy(&GetEntity());
    }
}

void BrevantGBullet::HitTarget() {
    BrevantGGameObjEnity* target = LiveTarget();
    if (!target || m_hitCount > 0) return;
    // Counted before the damage, so a call back into this method during TakeDamage cannot hit
    // twice.
    ++m_hitCount;
    target->TakeDamage(m_damage);
    OnBulletHit();
    PlayExplosion();
    eng::Entity* chest = target->GetChestTM();
    // Castles never keep a projectile, even with m_autoDestroy off.
    if (!m_autoDestroy && !target->IsCastle() && chest) {
        // Stuck in the unit: it rides along and goes with it.
        GetEntity().SetParent(chest, true);
        glm::vec3 euler = GetTransform().EulerAngles();
        // Tilts the stuck shot by up to 7.5 degrees either way for random values from 0 to 1.
        euler.z += (eng::Random::Value() - 0.5f) * 15.0f;
        GetTransform().SetEulerAngles(euler);
        m_stuck = true;
        SetEnabled(false);
        return;
    }
    SetEnabled(false);
    eng::Destroy(&GetEntity());
}

// The effect lives under the handler, so it goes on after the projectile is destroyed.
void BrevantGBullet::PlayExplosion() const {
    if (!m_explosionEffect) return;
    BrevantGLevelManager* lm = BrevantGLevelManager::I();
    BrevantG2EffectHandler* effects = lm ? lm->m_effectHandler.Get() : nullptr;
    if (effects) effects->PlayEffect(m_explosionEffect, GetTransform().Position());
}

} // namespace Brevant
