#pragma once
// The info board of the skill panel: the selected skill's icon, name and level, its effect with
// what the next level adds, and the button that charges coins and skill parts for that level.

#include "engine/core/Ref.h"
#include "game/uis/BrevantGUpgradeItemInfo.h"

namespace Brevant {

class BrevantGSkillNode;

class BrevantGSkillUpgradeInfo : public BrevantGUpgradeItemInfo {
public:
    eng::Ref<BrevantGSkillNode> m_currNode;

    /// Shows that skill.
    void ShowUpgrade(BrevantGSkillNode* node);
    /// Refreshes the board from the store; hidden without a skill.
    void UpdateStatus();
};

} // namespace Brevant
