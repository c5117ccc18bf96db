/*
 * Controls one unit of either side, from walking to fighting to its death. CheckTarget chooses
 * whom to fight, Update turns that choice into a velocity or a call to Attack, and AttackSequence
 * then runs the swings across frames until the target or the unit is gone. m_isAttacking ties the
 * two together: while it is set no second sequence starts and Walk does nothing. OnDeath tells the
 * castle and the level, and DeathSequence destroys the entity after its last animation. Animation
 * calls go to the skeleton or, without one, to a simple clock that Update advances.
 */
#include "game/battle/BrevantGEnemy.h"

#include <cfloat>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "game/battle/BrevantG2EffectHandler.h"
#include "game/battle/BrevantGBullet.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGEnemyHealthBar.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "taptic/Taptic.h"

namespace Brevant {

namespace {

// The sequences divide waits by the game speed, so they first wait until this is false; otherwise
// they would divide by zero.
bool Paused() { return BrevantGLevelManager::GameSpeed() <= FLT_MIN; }

BrevantG2EffectHandler* Effects() {
    BrevantGLevelManager* lm = BrevantGLevelManager::I();
    return lm ? lm->m_effectHandler.Get() : nullptr;
}

// An empty reference counts as not alive, which covers a target that was destroyed as well as one
// that just died.
bool Alive(const eng::Ref<BrevantGGameObjEnity>& target) {
    const BrevantGGameObjEnity* t = target.Get();
    return t && !t->IsDeath();
}

} // namespace

BrevantGEnemy::BrevantGEnemy() { m_type = Type::Enemy; }

void BrevantGEnemy::Awake() {
    // Top-down battlefield: nothing falls.
    eng::Physics2D::SetGravity(glm::vec2(0.0f));
    BrevantGGameObjEnity::Awake();
}

void BrevantGEnemy::Start() {
    Walk();
    // The bar sits on top of the body, wherever the body's picture ends.
    eng::Entity* barEntity = m_healthBar ? &m_healthBar->GetEntity() : nullptr;
    if (!barEntity) return;
    float top = 0.0f;
    bool found = false;
    if (m_skel && m_skel->HasSkeleton()) {
        glm::vec2 lo, hi;
        if (m_skel->WorldBounds(lo, hi)) {
            top = hi.y;
            found = true;
        }
    } else if (const eng::SpriteRenderer* body = m_bodyRenderer.Get()) {
        glm::vec3 corners[4];
        glm::vec2 uvs[4];
        if (body->WorldQuad(corners, uvs)) {
            // Takes the highest of the four corners, because on a rotated or flipped picture the
            // first need not be the top one.
            top = corners[0].y;
            for (const auto& c : corners) top = std::max(top, c.y);
            found = true;
        }
    }
    // Without a measured top the bar stays at its current height. A skeleton whose bounds fail
    // does not fall back to the sprite.
    if (!found) return;
    glm::vec3 p = barEntity->GetTransform().Position();
    p.y = top;
    barEntity->GetTransform().SetPosition(p);
}

// At game speed 1 and a card factor of 1 a player unit gets 1.1, an opposing one 0.99 and an
// opposing boss 0.891. The result scales both the movement and the animation rate, so the steps
// match the ground covered.
float BrevantGEnemy::GetSpeed() const {
    float speed = BrevantGLevelManager::GameSpeed();
    if (!m_isPlayer) speed *= 0.9f;
    if (m_isBoss) speed *= 0.9f;
    return speed * 1.1f * m_cardSpeedFactor;
}

// Read at the moment of a strike or shot, so a shot is launched with the damage valid then. With
// the attack skill active, a skill factor of 0.5 multiplies the damage by 1.5.
float BrevantGEnemy::GetDamage() const {
    float damage = m_info.GetAmount(m_info.m_lvlID, 0.0f) * m_cardDamageFactor;
    if (IsAttackActivated()) damage *= 1.0f + BrevantGPlayerAmountManager::GetSkillValueFactor(Skill::Attack);
    return damage;
}

void BrevantGEnemy::Attack() {
    if (m_isAttacking || IsDeath()) return;
    m_isAttacking = true;
    // If the sequence did not start, the flag is dropped again; left set, it would keep the unit
    // from attacking or walking.
    if (!StartSequence(AttackSequence()).IsRunning()) m_isAttacking = false;
}

void BrevantGEnemy::Walk() {
    if (m_isAttacking || IsDeath()) return;
    // The random start offset keeps units that begin together from stepping in unison.
    PlayBody(ANIM_WALK, true, eng::Random::Value() * 0.5f);
}

void BrevantGEnemy::Idle() {
    if (IsDeath()) return;
    PlayBody(ANIM_IDLE, true, eng::Random::Value() * 0.5f);
}

void BrevantGEnemy::CheckTarget() {
    BrevantGGameObjEnity* current = m_attackTarget.Get();
    // A unit fights its unit to the end, unless it can never get to it.
    if (current && current->IsUnit() && CanReach(current)) return;
    BrevantGCastle* mine = m_owned.Get();
    BrevantGCastle* opp = mine ? mine->GetOppCastle() : nullptr;
    // Without an owner castle, or an opponent for it, there is nobody to ask, and the present
    // target stays.
    if (!opp) return;
    if (current && current->IsUnit()) { // out of reach: look again as if it had none
        m_attackTarget.Reset();
        current = nullptr;
    }
    // A unit already aiming at the castle looks again only while the castle has units, so a
    // defender can draw it away.
    if (!current || opp->HaveEnemy()) {
        BrevantGGameObjEnity* found = opp->CheckTarget(this);
        if (found && found->IsUnit() && !CanReach(found)) found = ReachableTarget(*opp);
        // Finding nothing leaves the present target in place rather than clearing it.
        if (found && found != current) m_attackTarget = found;
    }
}

bool BrevantGEnemy::CanReach(BrevantGGameObjEnity* target) const {
    // Only a player soldier fighting hand to hand is held back: by the line it does not walk past
    // and by the opposing castle's body, which opponents walk through but soldiers do not.
    if (!m_isPlayer || m_haveGun || !target) return true;
    // The longest strike: a target almost straight above or below counts by its height alone.
    const float reach = m_attackDistance * std::sqrt(1.0f + 0.65f * 0.65f);
    const glm::vec3 at = target->GetTransform().Position();
    const BrevantGCastle* mine = m_owned.Get();
    BrevantGCastle* opp = mine ? mine->GetOppCastle() : nullptr;
    const BrevantGCastle::SoldierLimits limits =
        opp ? opp->LimitsForSoldiers() : BrevantGCastle::LineLimits();
    // Soldiers stop one unit short of the line and strike from there: with lineX = 5 and reach =
    // 1.19, a target beyond x = 5.19 is out of reach.
    if (limits.hasLine && at.x > limits.lineX - 1.0f + reach) return false;
    const eng::CircleCollider2D* own = GetCollider();
    if (!limits.hasBody || !own) return true;
    const float closest = limits.bodyRadius + own->WorldRadius(); // nearest a soldier stands to it
    // With a body radius of 2, an own radius of 0.4 and a reach of 1.19, closest is 2.4 and a
    // target within 1.21 of the body's centre is refused.
    return glm::length(glm::vec2(at - limits.bodyCentre)) >= closest - reach;
}

// Used by CheckTarget when the castle's own choice is out of reach. With null and no earlier
// target, the unit just walks on along GetDir.
BrevantGGameObjEnity* BrevantGEnemy::ReachableTarget(BrevantGCastle& opp) {
    // The castle's own order, skipping what cannot be reached; the castle itself once touched.
    if (BrevantGEnemy* unit = opp.FirstUnitInSight(*this, true)) return unit;
    return opp.IsOverlap(this) ? &opp : nullptr;
}

void BrevantGEnemy::SetOwned(BrevantGCastle* castle) { m_owned = castle; }

BrevantGCastle* BrevantGEnemy::GetOwned() const { return m_owned.Get(); }

bool BrevantGEnemy::IsTargetOnEnemy() const {
    const BrevantGGameObjEnity* t = m_attackTarget.Get();
    return t && t->IsUnit();
}

bool BrevantGEnemy::IsTargetOnCastle() const {
    const BrevantGGameObjEnity* t = m_attackTarget.Get();
    return t && t->IsCastle();
}

bool BrevantGEnemy::UpdateAmounts() {
    if (!m_isPlayer) return false;
    if (auto* bar = m_healthBar.Get()) bar->SetOwned(this);
    return true;
}

void BrevantGEnemy::SetPlayer(bool isPlayer) {
    BrevantGGameObjEnity::SetPlayer(isPlayer);
    // The bar's colour follows the side.
    if (auto* bar = m_healthBar.Get())
        if (auto* meter = bar->m_meter.Get()) meter->SetSprite(isPlayer ? "Bar/Player" : "Bar/Opp");
}

// Falls back to the unit itself, so callers can use the result without a null check.
eng::Entity* BrevantGEnemy::GetChestTM() {
    if (eng::Entity* chest = m_chestTM.Get()) return chest;
    return &GetEntity();
}

bool BrevantGEnemy::TakeDamage(float damage) {
    // A player soldier's Shield card takes its share off every hit.
    return BrevantGGameObjEnity::TakeDamage(damage * m_cardShieldFactor);
}

void BrevantGEnemy::OnDeath() {
    m_isAttacking = false;
    if (BrevantGCastle* castle = m_owned.Get()) castle->OnEnemyDeath(this);
    if (BrevantGLevelManager* lm = BrevantGLevelManager::I()) lm->OnEnemyDeath(this);
    // A dying unit stays in the scene until its animation ends, so its collider goes now to stop
    // it blocking others.
    if (auto* collider = m_collider.Get()) collider->SetEnabled(false);
    SetVelocity(glm::vec2(0.0f));
    PlayBody(ANIM_DEATH, false, 0.1f);
    // Lets only one death sequence start, even if OnDeath is called again.
    if (!m_deathStarted) {
        m_deathStarted = true;
        StartSequence(DeathSequence());
    }
}

void BrevantGEnemy::Update() {
    // Runs before the early return below, because a dead unit without a skeleton still needs its
    // clock: DeathSequence waits for that animation to end.
    AdvanceFallback(eng::Time::DeltaTime());

    BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (IsDeath() || !lm || !lm->IsPlaying()) {
        SetVelocity(glm::vec2(0.0f));
        // The rate follows the game speed during play and may have been left at 0; this gets
        // animations going again after the battle.
        if (lm && lm->IsBattleEnd()) SetAnimationRate(SKEL_ANIM_SPEED);
        return;
    }

    const float speed = GetSpeed();
    SetAnimationRate(speed * SKEL_ANIM_SPEED);

    glm::vec2 dir(GetDir());
    if (m_attackTarget) {
        BrevantGGameObjEnity* target = m_attackTarget.Get();
        if (target->IsDeath()) {
            // The unit does not stop for a dead target: dir still holds GetDir, so it walks on in
            // this same frame.
            target->ResetAttackTarget();
            m_attackTarget.Reset();
        } else if (m_haveGun || target->IsCastle()) {
            // No distance is checked here: a gun shoots from where it stands, and a castle that
            // became the target is attacked on the spot.
            dir = glm::vec2(0.0f);
            if (!m_isAttacking) Attack();
        } else {
            glm::vec2 d = glm::vec2(target->GetTransform().Position()) - glm::vec2(GetTransform().Position());
            // A small sideways offset is ignored for both range and walking direction. With an
            // attack distance of 1, a target 0.6 across and 1.0 up is 1.17 away but counts as 1.0
            // and can be struck. CanReach builds its reach from the same 0.65, so the two have to
            // change together.
            if (std::fabs(d.x) < 0.65f * m_attackDistance) d.x = 0.0f;
            if (glm::length(d) <= m_attackDistance) {
                dir = glm::vec2(0.0f);
                if (!m_isAttacking) Attack();
            } else {
                dir = d;
            }
        }
    }

    // Player units go no further right than a step short of the screen's right edge; one that
    // stands past it may still turn back to a target behind it.
    if (m_isPlayer && dir.x > 0.0f) {
        if (const eng::Entity* marker = lm->m_rightScreenMarker.Get())
            if (GetTransform().Position().x >= marker->GetTransform().Position().x - 1.0f)
                dir = glm::vec2(0.0f);
    }

    const float length = glm::length(dir);
    // Dividing by the length gives the same speed for near and far targets; the threshold avoids
    // dividing by zero when the unit should stand.
    const glm::vec2 velocity = length > 0.00001f ? dir / length * (ENEMY_SPEED * speed) : glm::vec2(0.0f);
    SetVelocity(velocity);
}

void BrevantGEnemy::SetVelocity(const glm::vec2& velocity) {
    if (eng::Rigidbody2D* body = m_rgBody.Get()) {
        body->SetVelocity(velocity);
        return;
    }
    // No body: move the transform ourselves so a sprite-only unit still walks.
    if (velocity.x != 0.0f || velocity.y != 0.0f) {
        glm::vec3 p = GetTransform().Position();
        p.x += velocity.x * eng::Time::DeltaTime();
        p.y += velocity.y * eng::Time::DeltaTime();
        GetTransform().SetPosition(p);
    }
}

eng::Sequence BrevantGEnemy::AttackSequence() {
    for (;;) {
        co_await eng::WaitWhile([] { return Paused(); });
        const float spread = m_isPlayer ? 0.05f : 0.055f;
        // A small random delay so that units meeting at the same time do not swing together; like
        // the other waits it shortens as the game speeds up.
        co_await eng::Seconds(eng::Random::Value() * spread / BrevantGLevelManager::GameSpeed());

        const bool shoot = m_haveGun && m_bullet != nullptr;
        if (!shoot) TAVIK::BrevantTAVIKAudioManager::Play("e_pre_attack");
        PlayBody(ANIM_ATTACK, false, 0.0f);
        co_await eng::EndOfFrame();

        bool delivered = false;
        for (;;) {
            co_await eng::NextFrame();
            // Tested after each resume, because the target may have died or been destroyed in
            // between. For the same reason the target is fetched anew at the hit and not kept
            // across a wait.
            if (!Alive(m_attackTarget) || IsDeath()) {
                m_isAttacking = false;
                Walk();
                co_return;
            }
            // The hit lands once per swing, past the middle of the animation: after 0.4 s for one
            // of 0.8 s. This comes before the completion test, so a long frame that jumps to the
            // end still delivers it.
            if (!delivered && AnimationTime() > 0.5f * AnimationEnd()) {
                delivered = true;
                BrevantGGameObjEnity* target = m_attackTarget.Get();
                if (shoot) {
                    Fire(target);
                } else if (Strike(target)) {
                    // A killing strike ends the sequence now; a shot lets the next frame see it.
                    m_isAttacking = false;
                    Walk();
                    co_return;
                }
            }
            if (IsAnimationComplete()) break;
        }
        co_await eng::WaitWhile([] { return Paused(); });
        // Rests 0.5 to 1 s at game speed 1, half that at speed 2. m_isAttacking stays set
        // meanwhile, so Update does not start a second sequence.
        co_await eng::Seconds((eng::Random::Value() * 0.5f + 0.5f) / BrevantGLevelManager::GameSpeed());
    }
}

// Passes on the result of TakeDamage, which AttackSequence takes as a kill and uses to end the
// fight at once.
bool BrevantGEnemy::Strike(BrevantGGameObjEnity* target) {
    ++m_swingCount;
    if (m_hitEffect) {
        if (BrevantG2EffectHandler* effects = Effects()) {
            const eng::Entity* point = m_attackPointTM ? m_attackPointTM.Get() : &GetEntity();
            effects->PlayEffect(m_hitEffect, point->GetTransform().Position());
        }
    }
    TAVIK::BrevantTAVIKAudioManager::PlayRandom("e_pre_attack_", 3);
    Taptic::Light();
    return target->TakeDamage(GetDamage());
}

void BrevantGEnemy::Fire(BrevantGGameObjEnity* target) {
    ++m_swingCount;
    eng::Entity* shot = m_bullet->Instantiate(GetTransform().Position());
    BrevantGBullet* bullet = shot ? shot->GetComponent<BrevantGBullet>() : nullptr;
    // A template without a projectile component does no damage: the useless entity is removed and
    // the attack goes on with its next swing.
    if (!bullet) {
        eng::Log::Warning(eng::Format("{0}: projectile template {1} has no projectile", GetEntity().Name(),
                                      m_bullet->Name()));
        if (shot) eng::Destroy(shot);
        return;
    }
    bullet->Shoot(target, GetDamage());
}

eng::Sequence BrevantGEnemy::DeathSequence() {
    co_await eng::WaitUntil([this] { return IsAnimationComplete(); });
    // The chest position is read before Destroy, while the entity still exists.
    if (BrevantG2EffectHandler* effects = Effects())
        effects->PlayEnemyDestroyEffect(GetChestTM()->GetTransform().Position());
    eng::Destroy(&GetEntity());
}

// ---- Body animation -------------------------------------------------------------------------

void BrevantGEnemy::PlayBody(const char* name, bool loop, float advance) {
    if (m_skel && m_skel->HasSkeleton()) {
        if (m_skel->SetAnimation(0, name, loop)) m_skel->Advance(advance);
        return;
    }
    // Even the same animation name restarts the clock, which begins at advance and not at 0.
    m_fallbackAnim = name;
    m_fallbackLoop = loop;
    m_fallbackTime = advance;
}

void BrevantGEnemy::SetAnimationRate(float rate) {
    // Kept for the fallback clock as well, which has no timeScale of its own.
    m_animRate = rate;
    if (eng::SkeletonAnimation* skel = m_skel.Get()) skel->timeScale = rate;
}

void BrevantGEnemy::AdvanceFallback(float dt) {
    if (m_skel && m_skel->HasSkeleton()) return;
    if (!m_fallbackAnim.empty()) m_fallbackTime += dt * m_animRate;
}

float BrevantGEnemy::AnimationRate() const { return m_animRate; }

std::string BrevantGEnemy::CurrentAnimation() const {
    if (m_skel && m_skel->HasSkeleton()) return m_skel->CurrentAnimationName(0);
    return m_fallbackAnim;
}

float BrevantGEnemy::AnimationTime() const {
    if (m_skel && m_skel->HasSkeleton()) {
        const eng::TrackEntry* entry = m_skel->CurrentEntry(0);
        return entry ? entry->AnimationTime() : 0.0f;
    }
    const float end = AnimationEnd();
    // With a length of 1, a clock of 2.3 reads 0.3 in a loop, while a single run stays at 1. The
    // test on end keeps fmod from dividing by zero.
    if (m_fallbackLoop && end > 0.0f) return std::fmod(m_fallbackTime, end);
    return std::min(m_fallbackTime, end);
}

float BrevantGEnemy::AnimationEnd() const {
    if (m_skel && m_skel->HasSkeleton()) {
        const eng::TrackEntry* entry = m_skel->CurrentEntry(0);
        return entry ? entry->AnimationEnd() : 0.0f;
    }
    if (m_fallbackAnim == ANIM_ATTACK) return FALLBACK_ATTACK_LENGTH;
    if (m_fallbackAnim == ANIM_DEATH) return FALLBACK_DEATH_LENGTH;
    return FALLBACK_LOOP_LENGTH;
}

bool BrevantGEnemy::IsAnimationComplete() const {
    if (m_skel && m_skel->HasSkeleton()) return m_skel->IsComplete(0);
    // No animation at all counts as complete, so a sequence waiting for the end cannot hang on a
    // unit that never played one.
    return m_fallbackAnim.empty() || m_fallbackTime >= AnimationEnd();
}

} // namespace Brevant
