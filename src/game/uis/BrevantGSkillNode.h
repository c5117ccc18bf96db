#pragma once
// One of the six skills on the skill panel: its icon and title, its level (grey until first
// bought) and the pulsing mark while its next level can be bought.

#include "engine/core/Ref.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/uis/BrevantGUpgradeItemNode.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Text;
}

namespace Brevant {

class BrevantGSkillNode : public BrevantGUpgradeItemNode {
public:
    using SkillDesc = BrevantGGameplayResources::SkillDesc;

    /// Entity names end so: "BoardSkillButtonNode".
    static constexpr const char* NAME_SUFFIX = "SkillButtonNode";

    /// The skill shown; Invalid until set up.
    Skill m_type = Skill::Invalid;
    eng::Ref<eng::Text> m_titleText;

    /// Shows skill `type`; the tile stays shown exactly when the catalogs hold that skill.
    void SetUp(int type, BrevantGGameplayResources* catalogs);
    /// Looks the skill up in the catalogs and shows its level; a skill the
    /// catalogs do not hold hides the tile.
    void UpdateStatus(BrevantGGameplayResources* catalogs);
    /// The skill's descriptor from the last refresh, or null (also once its catalog is gone).
    const SkillDesc* GetDesc() const;

private:
    const SkillDesc* m_desc = nullptr;
    eng::Ref<BrevantGGameplayResources> m_descFrom;
};

} // namespace Brevant
