/*
 * Carries one pack of a group on a card: SetUp remembers the group and index, and Buy hands that
 * index back to the group, which does the exchange. A card that has not been set up refuses to
 * sell.
 */
#include "game/uis/BrevantGShopItemNode.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/popup/BrevantTAVIKUIPopUp.h"
#include "game/progress/BrevantGShopItemResources.h"
#include "game/progress/PriceHelper.h"

namespace Brevant {

void BrevantGShopItemNode::SetUp(int index, const ShopGroupDesc* group) {
    m_index = index;
    m_groupDesc = group;
    m_itemDesc = group ? group->GetItem(index) : nullptr;
    // Without a pack the old picture and texts stay, but Buy refuses because m_itemDesc is now
    // null.
    if (!m_itemDesc) return;
    if (eng::Text* amount = m_amountText.Get()) amount->text = group->GetAmountText(index);
    if (eng::Text* price = m_priceText.Get()) price->text = group->GetPriceText(index);
    if (eng::Image* icon = m_icon.Get()) icon->SetSprite(group->GetIcon(index));
}

bool BrevantGShopItemNode::Buy() {
    if (!m_groupDesc || !m_itemDesc) {
        eng::Log::Warning("[Shop] A pack card without a pack was bought");
        return false;
    }
    if (m_groupDesc->Buy(m_index)) return true;
    // The refusal is still returned when no pop-up exists; only the notice is skipped.
    if (TAVIK::BrevantTAVIKUIPopUp* popup = TAVIK::BrevantTAVIKUIPopUp::I())
        popup->Show(eng::Format(NOT_ENOUGH_TEXT, PriceHelper::Sym(Currency::Diamond)));
    return false;
}

} // namespace Brevant
