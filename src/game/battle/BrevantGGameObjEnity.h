#pragma once
// What castles and units share: a side, a kind, health and shield, a health bar, the current
// attack target, the battle skill bits of this entity and the one damage rule of the battle.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "game/battle/BrevantGAmountDesc.h"
#include "game/battle/BrevantShapeInfo.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class CircleCollider2D;
class Rigidbody2D;
} // namespace eng

namespace Brevant {

class BrevantGEnemyHealthBar;
class BrevantGRendererDamageBlink;

class BrevantGGameObjEnity : public eng::Component {
public:
    using Type = GameObjEntityType;

    Type m_type = Type::Invalid;
    bool m_isPlayer = false;
    bool m_isBoss = false;
    /// The unit card of this entity: HP, damage amount and level. A castle's carries no HP.
    ShapeInfoData m_info;
    /// Unlock price shown by the upgrade screens.
    int m_priceToUnlock = 0;
    BrevantGAmountDesc m_healthDesc;
    BrevantGAmountDesc m_shieldDesc;
    eng::Ref<BrevantGEnemyHealthBar> m_healthBar;
    /// Portrait sprite name used by menus.
    std::string m_icon;
    /// Hit flash, or none.
    eng::Ref<BrevantGRendererDamageBlink> m_damageBlinkHelper;
    /// What it attacks now, or none.
    eng::Ref<BrevantGGameObjEnity> m_attackTarget;
    /// Looked up at creation (on the entity) unless set before.
    eng::Ref<eng::Rigidbody2D> m_rgBody;
    eng::Ref<eng::CircleCollider2D> m_collider;
    /// Hit-shake timer of castles; -1 until the first hit.
    float m_timeSinceBotAttack = -1.0f;
    /// Own skill bits: 8 shield, 16 attack, 32 HP.
    std::uint32_t m_skillFlag = 0;

    // ---- Virtual operations ---------------------------------------------------------------
    /// The damage rule: shield first, the player side's reductions, then health. True when this
    /// hit killed the entity (OnDeath has then run). A dead entity takes no damage.
    virtual bool TakeDamage(float damage);
    /// Called once, by the hit that empties the health.
    virtual void OnDeath() {}
    /// A wave starts (castles reset their health here).
    virtual void OnGameStart() {}
    /// Forgets the attack target.
    virtual void ResetAttackTarget() { m_attackTarget.Reset(); }
    /// Aim point, coin and effect position: the entity itself unless a unit overrides it.
    virtual eng::Entity* GetChestTM() { return &GetEntity(); }
    /// Binds and refreshes the health bar for player units; false for others.
    virtual bool UpdateAmounts() { return false; }
    /// Boosts current and full health by `factor` and refreshes the bar.
    virtual void UpdateHealth(float factor);
    virtual void SetPlayer(bool isPlayer) { m_isPlayer = isPlayer; }
    virtual void SetBoss(bool isBoss) { m_isBoss = isBoss; }
    /// 3D distance between the two chest points (a large number for none).
    virtual float GetDistance(BrevantGGameObjEnity* other);
    /// |x| difference of the two chest points (a large number for none).
    virtual float GetXDistance(BrevantGGameObjEnity* other);

    // ---- Queries --------------------------------------------------------------------------
    /// Health is out.
    bool IsDeath() const { return m_healthDesc.IsOutOfAmount(); }
    bool IsPlayer() const { return m_isPlayer; }
    bool IsBoss() const { return m_isBoss; }
    bool IsCastle() const { return m_type == Type::Castle; }
    bool IsUnit() const { return m_type == Type::Enemy; }
    eng::Rigidbody2D* GetRgBoby() const;
    eng::CircleCollider2D* GetCollider() const;
    /// The two colliders' centres lie no further apart than the sum of their radii.
    bool IsOverlap(BrevantGGameObjEnity* other) const;
    /// (1, 0, 0) for the player's side, (-1, 0, 0) for the opponent's.
    glm::vec3 GetDir() const { return glm::vec3(m_isPlayer ? 1.0f : -1.0f, 0.0f, 0.0f); }
    /// (GetDir().x, 1, 1): opponents are mirrored.
    glm::vec3 GetEnemyScale() const { return glm::vec3(GetDir().x, 1.0f, 1.0f); }
    BrevantGGameObjEnity* GetAttackTarget() const { return m_attackTarget.Get(); }

    void ActivateShield() { m_skillFlag |= SKILL_BIT_SHIELD; }
    void ActivateAttack() { m_skillFlag |= SKILL_BIT_ATTACK; }
    void ActivateHP() { m_skillFlag |= SKILL_BIT_HP; }
    bool IsShieldActivated() const { return (m_skillFlag & SKILL_BIT_SHIELD) != 0; }
    bool IsAttackActivated() const { return (m_skillFlag & SKILL_BIT_ATTACK) != 0; }
    bool IsHPActivated() const { return (m_skillFlag & SKILL_BIT_HP) != 0; }

    // ---- Plain state for the driver -------------------------------------------------------
    float Health() const { return m_healthDesc.m_amount; }
    float FullHealth() const { return m_healthDesc.m_orgAmount; }
    float Shield() const { return m_shieldDesc.m_amount; }
    glm::vec3 Position() const;

protected:
    /// The creation step: locks the body's rotation, sets the health from the card record,
    /// binds the bar (hidden for units until their first hit), clears the skill bits.
    void Awake() override;
};

} // namespace Brevant
