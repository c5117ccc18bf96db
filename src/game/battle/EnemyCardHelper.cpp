#include "game/battle/EnemyCardHelper.h"

#include "game/battle/BrevantGEnemy.h"
#include "game/progress/CardSaveDataHandler.h"

namespace Brevant {

const eng::StaticReset EnemyCardHelper::s_reset("EnemyCardHelper", [] { s_ready = false; });

void EnemyCardHelper::Refresh() {
    for (auto& row : s_factors) row.fill(1.0f);
    // Only cards that exist: reading the table never creates (and stores) a record.
    for (const CardSaveData& card : CardSaveDataHandler::I().Cards()) {
        if (card.enemyID < 0 || card.enemyID >= UNIT_COUNT) continue;
        for (int axis = 0; axis < AXIS_COUNT; ++axis) {
            const float share = card.GetValue(axis) / 100.0f;
            s_factors[card.enemyID][axis] =
                axis == static_cast<int>(CardType::Shield) ? 1.0f - share : 1.0f + share;
        }
    }
    s_ready = true;
}

float EnemyCardHelper::GetFactor(int enemyID, CardType type) {
    const int axis = static_cast<int>(type);
    if (enemyID < 0 || enemyID >= UNIT_COUNT || axis < 0 || axis >= AXIS_COUNT) return 1.0f;
    if (!s_ready) Refresh();
    return s_factors[enemyID][axis];
}

void EnemyCardHelper::ApplyTo(BrevantGEnemy& unit) {
    if (!unit.IsPlayer() || !unit.IsUnit()) return;
    const int id = unit.m_info.m_id;
    if (const float health = GetFactor(id, CardType::Health); health != 1.0f) unit.UpdateHealth(health);
    unit.m_cardDamageFactor = GetFactor(id, CardType::Damage);
    unit.m_cardShieldFactor = GetFactor(id, CardType::Shield);
    unit.m_cardSpeedFactor = GetFactor(id, CardType::Speed);
}

} // namespace Brevant
