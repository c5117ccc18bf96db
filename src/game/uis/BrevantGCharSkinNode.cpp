/*
 * Draws one equipment slot from the skin catalog, hiding the tile when the slot has no descriptor
 * and otherwise handing its level, maximum and affordability to the inherited ShowLevel.
 */
#include "game/uis/BrevantGCharSkinNode.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brevant {

const BrevantGCharSkinNode::SkinDesc* BrevantGCharSkinNode::GetDesc() const {
    // m_desc is a raw pointer into the catalog, so the reference is tested first; without that
    // test the pointer would dangle once the catalog is destroyed.
    return m_descFrom.Get() ? m_desc : nullptr;
}

void BrevantGCharSkinNode::UpdateStatus(BrevantGGameplayResources* catalogs) {
    // Looked up on every refresh: a catalog that reloads its content moves its descriptors.
    if (catalogs) {
        m_desc = catalogs->GetSkinDesc(static_cast<int>(m_skinType));
        m_descFrom = catalogs;
    }
    const SkinDesc* desc = GetDesc();
    if (!desc) {
        GetEntity().SetActive(false);
        return;
    }
    GetEntity().SetActive(true);
    const int lvl = desc->GetLvl();
    if (eng::Image* icon = m_icon.Get()) icon->SetSprite(desc->GetIcon(lvl));
    if (eng::Text* title = m_titleText.Get()) title->text = desc->GetTitle();
    ShowLevel(lvl, desc->IsReachMax(), desc->CanBuy(), true);
}

} // namespace Brevant
