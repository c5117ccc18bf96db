/*
 * Holds the rules castles and units share: how a hit is worked out, how distances are measured and
 * when two bodies touch. Awake finds the physics parts, sets the health and then binds the bar.
 * TakeDamage passes a hit through the shield, then the player side's reductions, then the health,
 * and calls OnDeath when that runs out.
 */
#include "game/battle/BrevantGGameObjEnity.h"

#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/BrevantGEnemyHealthBar.h"
#include "game/battle/BrevantGRendererDamageBlink.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "taptic/Taptic.h"

namespace Brevant {

namespace {
constexpr float kFarAway = std::numeric_limits<float>::max();
}

void BrevantGGameObjEnity::Awake() {
    // A body or collider assigned before this step is kept; the lookup just fills a gap.
    if (!m_rgBody) m_rgBody = GetComponent<eng::Rigidbody2D>();
    if (auto* body = m_rgBody.Get()) body->SetFreezeRotation(true);
    if (!m_collider) m_collider = GetComponent<eng::CircleCollider2D>();

    // A positive HP on the card replaces the preset health; a castle's card carries none.
    m_healthDesc.ResetMe(m_info.GetHP(m_info.m_lvlID));

    if (auto* bar = m_healthBar.Get()) {
        // Bound after the health was reset, so the meters start from the new amount.
        bar->SetOwned(this);
        if (!IsCastle()) bar->GetEntity().SetActive(false);
    }
    m_skillFlag = 0;
}

bool BrevantGGameObjEnity::TakeDamage(float damage) {
    if (IsDeath()) return false; // the killing hit already ran OnDeath
    // A NaN would spread into the health and a negative hit would heal, so both are dropped before
    // any amount changes.
    if (!std::isfinite(damage) || damage < 0.0f) {
        eng::Log::Warning(eng::Format("{0}: ignored a hit of {1}", GetEntity().Name(), damage));
        return false;
    }

    float rest = damage;
    if (m_shieldDesc.ShieldProtect(rest)) {
        if (auto* bar = m_healthBar.Get()) bar->ShieldProtect();
    }
    if (m_isPlayer) {
        // With a factor of 0.2, a rest of 10 becomes 8. A castle uses the extra percentage and
        // never the skill bit; a soldier needs its shield bit set.
        if (IsCastle())
            rest *= 1.0f - BrevantGPlayerAmountManager::ShieldExtraPercentageFactor();
        else if (IsShieldActivated())
            rest *= 1.0f - BrevantGPlayerAmountManager::GetSkillValueFactor(Skill::Shield);
        if (rest < 0.0f) rest = 0.0f; // a reduction above 100 % never heals
    }
    Taptic::Light();
    m_healthDesc.ReduceAmount(rest);
    if (auto* blink = m_damageBlinkHelper.Get()) blink->TakeDamage();

    bool killed = false;
    if (m_healthDesc.IsOutOfAmount()) {
        // Stopped before OnDeath, so a sequence that OnDeath starts is not cut off with the old
        // ones.
        StopAllSequences();
        OnDeath();
        killed = true;
    }
    // The bar shows the killing hit too; it hides itself once the under meter caught up.
    if (auto* bar = m_healthBar.Get()) bar->OnTakeDamage();
    return killed;
}

void BrevantGGameObjEnity::UpdateHealth(float factor) {
    m_healthDesc.ResetMeWithBoost(factor);
    if (auto* bar = m_healthBar.Get()) bar->UpdateAmount();
}

float BrevantGGameObjEnity::GetDistance(BrevantGGameObjEnity* other) {
    // The huge value makes a missing target fail any "close enough" test without a null check by
    // the caller.
    if (!other) return kFarAway;
    const glm::vec3 a = GetChestTM()->GetTransform().Position();
    const glm::vec3 b = other->GetChestTM()->GetTransform().Position();
    return glm::length(a - b);
}

// Height and depth are ignored, so units at different heights can still count as near.
float BrevantGGameObjEnity::GetXDistance(BrevantGGameObjEnity* other) {
    if (!other) return kFarAway;
    const float a = GetChestTM()->GetTransform().Position().x;
    const float b = other->GetChestTM()->GetTransform().Position().x;
    return std::fabs(a - b);
}

eng::Rigidbody2D* BrevantGGameObjEnity::GetRgBoby() const { return m_rgBody.Get(); }

eng::CircleCollider2D* BrevantGGameObjEnity::GetCollider() const { return m_collider.Get(); }

bool BrevantGGameObjEnity::IsOverlap(BrevantGGameObjEnity* other) const {
    if (!other) return false;
    const eng::CircleCollider2D* mine = GetCollider();
    const eng::CircleCollider2D* theirs = other->GetCollider();
    // An entity without a collider touches nothing.
    if (!mine || !theirs) return false;
    // From the transforms, not the bodies: a unit moved this frame counts where it stands now.
    const glm::vec3 a = mine->GetTransform().TransformPoint(glm::vec3(mine->Offset(), 0.0f));
    const glm::vec3 b = theirs->GetTransform().TransformPoint(glm::vec3(theirs->Offset(), 0.0f));
    // Touching edges count: radii of 0.2 and 0.3 overlap at a distance of 0.5.
    return glm::length(a - b) <= mine->WorldRadius() + theirs->WorldRadius();
}

glm::vec3 BrevantGGameObjEnity::Position() const { return GetTransform().Position(); }

} // namespace Brevant
