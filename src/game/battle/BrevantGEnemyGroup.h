#pragma once
// One player unit type: its card record and one unit template per card level (index = level).

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/battle/BrevantShapeInfo.h"

namespace Brevant {

class BrevantGEnemyGroup {
public:
    using TemplatePtr = std::shared_ptr<const eng::Prefab>;

    /// The unit card id.
    int m_id = 0;
    /// The unit templates, index = level.
    std::vector<TemplatePtr> m_enemies;
    /// The card record shared by the group (kind Enemy, id m_id, an icon per level).
    ShapeInfoData m_info;

    /// The first template whose card level (m_info.m_lvlID of its unit) equals lvl, or null.
    const eng::Prefab* GetEnemyByLvl(int lvl) const;
};

} // namespace Brevant
