#pragma once
// Builds the unit templates of the catalog from authored values: a root with the unit, its
// physics body and circle collider, a body child with the skeleton (or sprite) look, the chest
// and attack points and the health bar. Projectile templates live for the whole process, since
// units and their shots hold plain pointers to them.

#include <memory>

#include "engine/core/Prefab.h"
#include "game/battle/BrevantGGameplayResources.h"

namespace Brevant {

class BrevantGUnitTemplates {
public:
    using UnitDesc = BrevantGGameplayResources::UnitDesc;
    using ProjectileKind = BrevantGGameplayResources::ProjectileKind;

    /// Health bar width above a unit and above a boss, world units.
    static constexpr float UNIT_BAR_WIDTH = 0.5f;
    static constexpr float BOSS_BAR_WIDTH = 0.8f;

    /// A unit template carrying `info` (its card record at its level) for one side.
    static std::shared_ptr<const eng::Prefab> MakeUnit(const UnitDesc& unit, const ShapeInfoData& info,
                                                       bool isPlayer, bool isBoss);
    /// The projectile template of a kind (null for None). Built on first use, kept for the process.
    static const eng::Prefab* Projectile(ProjectileKind kind, bool sticks);

    BrevantGUnitTemplates() = delete;
};

} // namespace Brevant
