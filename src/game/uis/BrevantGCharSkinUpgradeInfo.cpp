/*
 * Fills the skin info board for the slot last passed to ShowUpgrade; each UpdateStatus reads that
 * slot's descriptor again and hides the board when the slot or its descriptor is gone.
 */
#include "game/uis/BrevantGCharSkinUpgradeInfo.h"

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "game/uis/BrevantGCharSkinNode.h"

namespace Brevant {

void BrevantGCharSkinUpgradeInfo::ShowUpgrade(BrevantGCharSkinNode* node) {
    m_currNode = node;
    UpdateStatus();
}

void BrevantGCharSkinUpgradeInfo::UpdateStatus() {
    const BrevantGCharSkinNode* node = m_currNode.Get();
    const BrevantGCharSkinNode::SkinDesc* desc = node ? node->GetDesc() : nullptr;
    if (!desc) {
        Hide();
        return;
    }
    ShowHeader(desc->GetIcon(-1), desc->GetTitleWithLvl(-1));
    const bool atMax = desc->IsReachMax();
    ShowPrices(desc->GetCoinPrice(), desc->GetPiecePrice(), Currency::CharSkin, atMax);
    // With the title Damage, a value of 10 and a step of 5 the line reads "Damage +10% (+5%)" with
    // the bracket in green; at the maximum the bracket is left out.
    std::string effect = eng::Format("{0} +{1}%", desc->GetCardTypeTitle(), desc->GetValue());
    if (!atMax) effect = eng::Format("{0} <color=green>(+{1}%)</color>", effect, desc->GetSkinUpgradeStepValue());
    SetEffect(effect);
    if (eng::Entity* block = m_upgradeNodesBlock.Get()) block->SetActive(false);
}

} // namespace Brevant
