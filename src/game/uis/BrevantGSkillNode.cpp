/*
 * Binds a tile to one skill and redraws it from the skill's descriptor. SetUp picks the skill and
 * UpdateStatus looks it up, then hides or fills the tile.
 */
#include "game/uis/BrevantGSkillNode.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brevant {

const BrevantGSkillNode::SkillDesc* BrevantGSkillNode::GetDesc() const {
    // The descriptor belongs to the catalog, so the pointer is handed out only while that catalog
    // still exists.
    return m_descFrom.Get() ? m_desc : nullptr;
}

void BrevantGSkillNode::SetUp(int type, BrevantGGameplayResources* catalogs) {
    // With null catalogs UpdateStatus keeps the last descriptor, which would show the previous
    // skill under the new type.
    if (m_type != static_cast<Skill>(type)) m_desc = nullptr;
    m_type = static_cast<Skill>(type);
    UpdateStatus(catalogs);
}

void BrevantGSkillNode::UpdateStatus(BrevantGGameplayResources* catalogs) {
    // Looked up on every refresh: a catalog that reloads its content moves its descriptors.
    if (catalogs) {
        m_desc = catalogs->GetSkillDesc(static_cast<int>(m_type));
        m_descFrom = catalogs;
    }
    const SkillDesc* desc = GetDesc();
    if (!desc) {
        GetEntity().SetActive(false);
        return;
    }
    GetEntity().SetActive(true);
    if (eng::Image* icon = m_icon.Get()) icon->SetSprite(desc->m_icon);
    if (eng::Text* title = m_titleText.Get()) title->text = desc->GetTitle();
    ShowLevel(desc->GetLvl(), desc->IsReachMax(), desc->CanBuy(), false);
}

} // namespace Brevant
