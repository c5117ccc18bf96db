/*
 * Keeps a current amount and the full amount it is measured against. The reset methods and
 * SetAmount establish the full amount, while damage, cards and shield hits move only the current
 * one. Non-finite input is stopped before it reaches either value.
 */
#include "game/battle/BrevantGAmountDesc.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace Brevant {

namespace {

// Amounts come from content and hits; a NaN or infinity would poison every later comparison.
bool Usable(float value, const char* what) {
    if (std::isfinite(value)) return true;
    eng::Log::Warning(eng::Format("BrevantGAmountDesc: ignored a non-finite {0}", what));
    return false;
}

} // namespace

// Zero, negative or non-finite overrides keep the current amount: ResetMe(0) at 50 makes 50 the
// full amount.
void BrevantGAmountDesc::ResetMe(float overrideAmount) {
    if (std::isfinite(overrideAmount) && overrideAmount > 0.0f) m_amount = overrideAmount;
    m_orgAmount = m_amount;
}

// Scales the current amount, not the full one: 40 left of 100 with factor 1.5 gives 60 of 60.
void BrevantGAmountDesc::ResetMeWithBoost(float factor) {
    if (!Usable(factor, "boost factor")) return;
    m_amount *= factor;
    m_orgAmount = m_amount;
}

void BrevantGAmountDesc::ResetAmount() { m_amount = m_orgAmount; }

float BrevantGAmountDesc::GetOrgAmount() {
    if (m_orgAmount == -1.0f) m_orgAmount = m_amount;
    return m_orgAmount;
}

void BrevantGAmountDesc::SetAmount(float value, bool reset) {
    if (!Usable(value, "amount")) return;
    m_amount = value;
    if (reset) m_orgAmount = value;
}

float BrevantGAmountDesc::GetAmountPercentage() const {
    // No full amount yet (or a zero one): anything left counts as full.
    if (!(m_orgAmount > 0.0f)) return m_amount > 0.0f ? 1.0f : 0.0f;
    // The clamp matters because AddAmount can exceed the full amount: 150 of 100 gives 1, 30 of
    // 120 gives 0.25.
    return eng::Clamp01(m_amount / m_orgAmount);
}

int BrevantGAmountDesc::GetDisplayAmount() const {
    if (m_amount <= 0.0f) return 0;
    return static_cast<int>(std::ceil(m_amount));
}

// An ignored reduction still returns whether the amount is empty.
bool BrevantGAmountDesc::ReduceAmount(float a) {
    if (Usable(a, "reduction")) m_amount = std::max(0.0f, m_amount - a);
    return m_amount <= 0.0f;
}

bool BrevantGAmountDesc::AddAmount(float a) {
    if (Usable(a, "addition")) m_amount += a;
    return m_amount <= 0.0f;
}

void BrevantGAmountDesc::ExcuateCard(float a) {
    if (!Usable(a, "card amount")) return;
    // With no full amount set, this call makes the current one full, so the card then adds
    // nothing.
    const float full = GetOrgAmount();
    m_amount = std::min(m_amount + a, full);
}

bool BrevantGAmountDesc::ShieldProtect(float& damage) {
    if (!std::isfinite(damage)) {
        eng::Log::Warning("BrevantGAmountDesc: a non-finite hit counts as none");
        damage = 0.0f;
        return false;
    }
    // A shield that somehow went negative must never add to the hit.
    const float absorbed = std::max(0.0f, std::min(damage, m_amount));
    m_amount -= absorbed;
    damage -= absorbed;
    if (m_amount < 0.0f) m_amount = 0.0f;
    if (damage < 0.0f) damage = 0.0f;
    return absorbed > 0.0f;
}

} // namespace Brevant
