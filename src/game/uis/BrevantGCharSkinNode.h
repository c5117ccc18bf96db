#pragma once
// One of the hero's six equipment slots on the skin panel: its icon (a black silhouette until
// first bought), its level and the pulsing mark while its next level can be bought.

#include "engine/core/Ref.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/uis/BrevantGUpgradeItemNode.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Text;
}

namespace Brevant {

class BrevantGCharSkinNode : public BrevantGUpgradeItemNode {
public:
    using SkinDesc = BrevantGGameplayResources::SkinDesc;

    /// Entity names end so: "WeaponCharSkinButtonNode".
    static constexpr const char* NAME_SUFFIX = "CharSkinButtonNode";

    /// The slot shown (authored).
    CharSkin m_skinType = CharSkin::Invalid;
    /// The slot's name on the tile (a silhouette alone does not say which slot it is).
    eng::Ref<eng::Text> m_titleText;

    /// Looks the slot up in the catalogs and shows its level; a slot the
    /// catalogs do not hold hides the tile.
    void UpdateStatus(BrevantGGameplayResources* catalogs);
    /// The slot's descriptor from the last refresh, or null (also once its catalog is gone).
    const SkinDesc* GetDesc() const;

private:
    const SkinDesc* m_desc = nullptr;
    /// The catalog m_desc lives in.
    eng::Ref<BrevantGGameplayResources> m_descFrom;
};

} // namespace Brevant
