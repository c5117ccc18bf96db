/*
 * Shows the selected tile's skill on the board, reading the descriptor through the tile on each
 * refresh, so a tile or catalog that is gone hides the board.
 */
#include "game/uis/BrevantGSkillUpgradeInfo.h"

#include "game/uis/BrevantGSkillNode.h"

namespace Brevant {

void BrevantGSkillUpgradeInfo::ShowUpgrade(BrevantGSkillNode* node) {
    m_currNode = node;
    UpdateStatus();
}

void BrevantGSkillUpgradeInfo::UpdateStatus() {
    const BrevantGSkillNode* node = m_currNode.Get();
    const BrevantGSkillNode::SkillDesc* desc = node ? node->GetDesc() : nullptr;
    if (!desc) {
        Hide();
        return;
    }
    ShowHeader(desc->m_icon, desc->GetTitleWithLvl(-1));
    const bool atMax = desc->IsReachMax();
    ShowPrices(desc->GetCoinPrice(), desc->GetPiecePrice(), Currency::Skill, atMax);
    // At the top level there is no next step to describe, so the plain description is used.
    SetEffect(atMax ? desc->GetDesc() : desc->GetDetailDesc());
}

} // namespace Brevant
