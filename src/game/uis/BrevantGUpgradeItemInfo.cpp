/*
 * Fills the info block shared by the upgrade panels: header, effect text and a two-currency price
 * with its button. Derived classes call the protected methods with values they have worked out,
 * and any widget that is not linked is skipped.
 */
#include "game/uis/BrevantGUpgradeItemInfo.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/uis/BrevantGStatusButtonHelper2.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

void BrevantGUpgradeItemInfo::Hide() {
    if (GetEntity().ActiveSelf()) GetEntity().SetActive(false);
}

// Also undoes Hide, as the block is switched on again before it is filled.
void BrevantGUpgradeItemInfo::ShowHeader(const std::string& icon, const std::string& name) {
    if (!GetEntity().ActiveSelf()) GetEntity().SetActive(true);
    if (eng::Image* image = m_icon.Get()) {
        image->SetSprite(icon);
        image->GetEntity().SetActive(true);
    }
    if (eng::Text* text = m_skinNameText.Get()) text->text = name;
}

void BrevantGUpgradeItemInfo::SetEffect(const std::string& text) {
    if (eng::Text* label = m_skinUpgradeInfoText.Get()) label->text = text;
}

void BrevantGUpgradeItemInfo::ShowPrices(int coins, int parts, Currency partsCurrency, bool atMax) {
    BrevantGStatusButtonHelper2* button = m_buttonHelper.Get();
    if (!button) return;
    // AddPrice adds to what the button already holds, so the prices of the item shown before must
    // be cleared first.
    button->Clear();
    const std::string coinText = button->AddPrice(static_cast<float>(coins), Currency::Coin);
    const std::string partsText = button->AddPrice(static_cast<float>(parts), partsCurrency);
    eng::Text* coinLine = m_priceCoinText.Get();
    eng::Text* partsLine = m_pricePText.Get();
    if (atMax) {
        // Set after both prices are in, so at the highest level the button ends up disabled
        // whatever the prices are.
        button->SetStatus(false);
        for (eng::Text* line : {coinLine, partsLine}) {
            if (!line) continue;
            line->text = MAX_PRICE_TEXT;
            line->color = MAX_PRICE_COLOR;
            line->bold = true;
        }
        return;
    }
    // The labels are reused from item to item, so the bold set for the dashes has to be taken off
    // again.
    for (eng::Text* line : {coinLine, partsLine})
        if (line) line->bold = false;
    if (coinLine) {
        coinLine->text = coinText;
        // The colours are asked of the button by currency, which works only after both prices were
        // added above.
        coinLine->color = button->LineColor(Currency::Coin);
    }
    if (partsLine) {
        partsLine->text = partsText;
        partsLine->color = button->LineColor(partsCurrency);
    }
}

} // namespace Brevant
