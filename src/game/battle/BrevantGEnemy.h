#pragma once
// A battle unit of either side: the player's soldiers and the opponent's units and bosses. It
// walks towards the other side, takes the targets its castle's checks give it, stops to strike
// or shoot, takes damage through the entity rule and dies with an animation. Units are made only
// by a castle's SpawnEnemy from a unit template.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/battle/BrevantGGameObjEnity.h"

namespace eng {
class SkeletonAnimation;
class SpriteRenderer;
} // namespace eng

namespace Brevant {

class BrevantGCastle;

class BrevantGEnemy : public BrevantGGameObjEnity {
public:
    /// World units per second at speed factor 1.
    static constexpr float ENEMY_SPEED = 0.175f;
    /// Animation rate at speed factor 1.
    static constexpr float SKEL_ANIM_SPEED = 0.7f;
    /// Body animation names, all on track 0.
    static constexpr const char* ANIM_WALK = "Walk";
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_ATTACK = "Attack";
    static constexpr const char* ANIM_DEATH = "Death";
    /// Animation lengths used when the unit has no skeleton (a sprite-only body).
    static constexpr float FALLBACK_ATTACK_LENGTH = 0.6f;
    static constexpr float FALLBACK_DEATH_LENGTH = 0.5f;
    static constexpr float FALLBACK_LOOP_LENGTH = 1.0f;

    /// Food cost of buying this unit from the HUD.
    int m_requireFoodNumber = 0;
    /// x distance within which it notices a target.
    float m_lookAtDistance = 2.0f;
    /// Melee reach.
    float m_attackDistance = 0.4f;
    /// Projectile of a ranged unit (a root with a BrevantGBullet); must outlive the unit.
    const eng::Prefab* m_bullet = nullptr;
    /// Its animated body, or none (then a sprite body with timed animation states).
    eng::Ref<eng::SkeletonAnimation> m_skel;
    /// The castle of its side (set at spawn).
    eng::Ref<BrevantGCastle> m_owned;
    /// A ranged unit.
    bool m_haveGun = false;
    /// Its attack sequence runs.
    bool m_isAttacking = false;
    /// Aim point, coin and effect position.
    eng::Ref<eng::Entity> m_chestTM;
    /// Where its melee hit effect appears.
    eng::Ref<eng::Entity> m_attackPointTM;
    /// Melee hit effect (a root with a BrevantTAVIKCombineEffect); must outlive the unit.
    const eng::Prefab* m_hitEffect = nullptr;
    /// The body's picture (render bounds for the bar; the sprite-only body).
    eng::Ref<eng::SpriteRenderer> m_bodyRenderer;
    /// Card-level factors of a player soldier's unit type (EnemyCardHelper); 1 for opponents.
    float m_cardDamageFactor = 1.0f;
    float m_cardShieldFactor = 1.0f;
    float m_cardSpeedFactor = 1.0f;

    BrevantGEnemy();

    /// The speed factor: game speed × 0.9 for opponents × 0.9 for bosses × 1.1.
    float GetSpeed() const;
    /// Damage of one strike or shot: the card's amount at its level, raised by the attack skill
    /// when this unit carries the attack bit.
    float GetDamage() const;
    /// Starts the attack sequence unless one runs.
    void Attack();
    /// Loops "Walk" (not while attacking or dead), started at a random point.
    void Walk();
    /// Loops "Idle" (not while dead), started at a random point.
    void Idle();
    /// Takes a target from the opposing castle unless it already fights a unit.
    void CheckTarget();
    /// False for a target a player soldier could never strike: past where it may walk, or deep
    /// inside the opposing castle's body.
    bool CanReach(BrevantGGameObjEnity* target) const;
    void SetAttackTarget(BrevantGGameObjEnity* target) { m_attackTarget = target; }
    bool HaveTarget() const { return m_attackTarget.Get() != nullptr; }
    bool IsTargetOnEnemy() const;
    bool IsTargetOnCastle() const;
    bool IsAttacking() const { return m_isAttacking; }
    void SetOwned(BrevantGCastle* castle);
    BrevantGCastle* GetOwned() const;
    eng::Rigidbody2D* GetRigidbody() const { return GetRgBoby(); }

    bool UpdateAmounts() override;
    void SetPlayer(bool isPlayer) override;
    eng::Entity* GetChestTM() override;
    bool TakeDamage(float damage) override;
    void OnDeath() override;

    // ---- Body animation -------------------------------------------------------------------
    /// The animation playing on track 0 (empty for none).
    std::string CurrentAnimation() const;
    /// Where in the current animation it is, in animation seconds.
    float AnimationTime() const;
    /// Length of the current animation.
    float AnimationEnd() const;
    /// The current non-looping animation has played to its end.
    bool IsAnimationComplete() const;
    /// Animation rate (1 plays in real time).
    float AnimationRate() const;
    /// Strikes or shots delivered so far (driver and tests).
    int SwingCount() const { return m_swingCount; }

protected:
    /// The creation step: zero gravity, then the entity's own.
    void Awake() override;
    /// First frame: walk, and lift the bar to the top of the body.
    void Start() override;
    void Update() override;

private:
    eng::Sequence AttackSequence();
    eng::Sequence DeathSequence();
    void PlayBody(const char* name, bool loop, float advance);
    void SetAnimationRate(float rate);
    void AdvanceFallback(float dt);
    /// True when the strike killed the target.
    bool Strike(BrevantGGameObjEnity* target);
    void Fire(BrevantGGameObjEnity* target);
    void SetVelocity(const glm::vec2& velocity);
    /// The first opposing unit in look distance it can reach, else the castle when touching it.
    BrevantGGameObjEnity* ReachableTarget(BrevantGCastle& opp);

    // Sprite-only body: which animation "plays" and how far it is.
    std::string m_fallbackAnim;
    bool m_fallbackLoop = false;
    float m_fallbackTime = 0.0f;
    float m_animRate = 1.0f;
    int m_swingCount = 0;
    bool m_deathStarted = false;
};

} // namespace Brevant
