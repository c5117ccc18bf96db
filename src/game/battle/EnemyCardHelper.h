#pragma once
// The card factors of the player's unit types: for units 0, 1 and 2 one factor per card axis,
// 1 + bonus / 100 (Shield: 1 - bonus / 100, the share of a hit the soldier still takes), from the
// stored card levels. Soldiers of a type get its factors when they are spawned: Health scales their
// health, Damage their hits, Shield the damage they take, Speed their walk and attack pace.

#include <array>

#include "engine/core/StaticReset.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

class BrevantGEnemy;

class EnemyCardHelper {
public:
    /// Unit types with a row of factors.
    static constexpr int UNIT_COUNT = 3;
    static constexpr int AXIS_COUNT = static_cast<int>(CardType::Count);

    /// Reads the table again from the stored card levels (a unit without a record has factors 1).
    static void Refresh();
    /// The factor of a unit type's axis; 1 outside the table.
    static float GetFactor(int enemyID, CardType type);
    /// Gives a player soldier its type's factors (opponents and castles are left alone).
    static void ApplyTo(BrevantGEnemy& unit);

    EnemyCardHelper() = delete;

private:
    static inline std::array<std::array<float, AXIS_COUNT>, UNIT_COUNT> s_factors{};
    static inline bool s_ready = false;
    /// Joins the engine's reset: a new run reads the levels again.
    static const eng::StaticReset s_reset;
};

} // namespace Brevant
