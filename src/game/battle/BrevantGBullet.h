#pragma once
// The straight shot of a ranged unit, and the base of every projectile: it carries its damage to
// one target and hurts it through the entity damage rule. Projectiles move in game time, so they
// freeze in pause and speed up with the speed-up.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace Brevant {

class BrevantGGameObjEnity;

class BrevantGBullet : public eng::Component {
public:
    /// World units per unit of game time (straight shots).
    static constexpr float BULLET_SPEED = 2.0f;
    /// Distance to the target's chest point at which a projectile hits.
    static constexpr float HIT_RADIUS = 0.25f;
    /// A straight shot that lost its target disappears beyond this |x|.
    static constexpr float FLY_OUT_X = 4.0f;

    eng::Ref<BrevantGGameObjEnity> m_target;
    /// Flight direction of a straight shot.
    glm::vec3 m_dir{1.0f, 0.0f, 0.0f};
    float m_damage = 2.0f;
    /// Destroyed on hit; when false it sticks in a unit target.
    bool m_autoDestroy = true;
    /// Hit or explosion effect (a root with a BrevantTAVIKCombineEffect), or none; must outlive
    /// the projectile.
    const eng::Prefab* m_explosionEffect = nullptr;
    /// Launch point (lobbed shots).
    glm::vec3 m_startedPos{0.0f};
    /// Game time since launch.
    float m_timer = 0.0f;

    /// Aims at the target's chest point (with a little spread) from where it stands and stores
    /// the damage. Called right after the projectile is made at the shooter's position.
    void Shoot(BrevantGGameObjEnity* target, float damage);
    /// Called once on a hit, after the damage.
    virtual void OnBulletHit() {}

    /// It hit a unit and stays stuck in it.
    bool IsStuck() const { return m_stuck; }
    /// Hits delivered (0 or 1).
    int HitCount() const { return m_hitCount; }

protected:
    /// The per-frame step: straight flight.
    void Update() override;
    /// Damage, OnBulletHit, the effect, then stick or go.
    void HitTarget();
    /// Plays the explosion effect where the projectile is (needs the level manager).
    void PlayExplosion() const;
    /// The target when it exists and is alive, else null.
    BrevantGGameObjEnity* LiveTarget() const;

private:
    bool m_stuck = false;
    int m_hitCount = 0;
};

} // namespace Brevant
