/*
 * Spreads a group's packs over the row's existing cards and fits the row to its parent's width.
 * Filling and fitting are independent: SetShopDesc works on the cards, while OnEnable starts the
 * delayed fit.
 */
#include "game/uis/BrevantGShopListNode.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/uis/BrevantGShopItemNode.h"

namespace Brevant {

bool BrevantGShopListNode::SetShopDesc(const ShopGroupDesc* group) {
    m_groupDesc = group;
    // The title and cards keep their earlier content here, so the caller has to act on the false.
    if (!group) return false;
    if (eng::Text* title = m_shopTitleText.Get()) title->text = group->GetTitle();
    const int packs = static_cast<int>(group->m_items.size());
    // The loop runs over cards, not packs: with three cards and two packs, cards 0 and 1 are
    // filled and card 2 is hidden.
    for (int j = 0; j < static_cast<int>(m_items.size()); ++j) {
        BrevantGShopItemNode* card = m_items[static_cast<std::size_t>(j)].Get();
        if (!card) continue;
        // A row with more cards than its group has packs keeps the extra ones out of sight.
        const bool has = j < packs;
        card->GetEntity().SetActive(has);
        if (has) card->SetUp(j, group);
    }
    return true;
}

void BrevantGShopListNode::OnEnable() {
    // A row switched off and on again within a frame would otherwise have two fits waiting.
    StopAllSequences();
    StartSequence(FitWidthAtEndOfFrame());
}

eng::Sequence BrevantGShopListNode::FitWidthAtEndOfFrame() {
    co_await eng::EndOfFrame();
    eng::RectTransform* rect = m_rectTM.Get();
    const eng::Entity* parent = GetEntity().Parent();
    const eng::RectTransform* parentRect = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    if (rect && parentRect) rect->SetSize({parentRect->Size().x, rect->Size().y});
}

} // namespace Brevant
