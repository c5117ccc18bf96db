#pragma once
// The battle's effect templates, each a BrevantTAVIKCombineEffect made of a few particle
// bursts with our own particle sprites. Built on first use and kept for the process; unit and
// projectile templates name them (e.g. "HitSpark", "Explosion").

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"

namespace Brevant {

class BrevantGEffectLibrary {
public:
    // Template names.
    static constexpr const char* HIT_SPARK = "HitSpark";         ///< melee hit
    static constexpr const char* ARROW_HIT = "ArrowHit";         ///< arrow or bullet hit
    static constexpr const char* EXPLOSION = "Explosion";        ///< bomb and cannon hit
    static constexpr const char* ENEMY_DESTROY = "EnemyDestroy"; ///< a unit vanishes
    static constexpr const char* CASTLE_DESTROY = "CastleDestroy";
    static constexpr const char* SPAWN_ENEMY = "SpawnEnemy";
    static constexpr const char* SPAWN_HEALTH = "SpawnHealth";
    static constexpr const char* SPAWN_SHIELD = "SpawnShield";
    static constexpr const char* SKILL_ATTACK = "SkillAttack";   ///< rides on a boosted unit
    static constexpr const char* SKILL_SHIELD = "SkillShield";   ///< rides on a shielded unit
    static constexpr const char* SHAPE_UPGRADE = "ShapeUpgrade"; ///< shapes merged
    static constexpr const char* COIN_DROP = "CoinDrop";         ///< a coin pickup appears
    static constexpr const char* WIN = "Win";                    ///< a wave is won

    /// The template of that name, or null (with a warning) for an unknown name.
    static const eng::Prefab* Get(std::string_view name);
    /// True when a template of that name exists (never logs).
    static bool Has(std::string_view name);
    /// Every template name, sorted.
    static std::vector<std::string> Names();

    BrevantGEffectLibrary() = delete;
};

} // namespace Brevant
