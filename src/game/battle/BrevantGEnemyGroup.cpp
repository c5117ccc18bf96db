/*
 * Finds a unit template by its card level, reading each template's record through TemplateInfo;
 * the level decides, not the position in the list.
 */
#include "game/battle/BrevantGEnemyGroup.h"

#include "game/battle/BrevantGGameplayResources.h"

namespace Brevant {

const eng::Prefab* BrevantGEnemyGroup::GetEnemyByLvl(int lvl) const {
    for (const TemplatePtr& unit : m_enemies) {
        const ShapeInfoData* info = BrevantGGameplayResources::TemplateInfo(unit.get());
        if (info != nullptr && info->m_lvlID == lvl) return unit.get();
    }
    return nullptr;
}

} // namespace Brevant
