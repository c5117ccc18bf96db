/*
 * Keeps a list of prices and lets the button be pressed only when all of them can be paid.
 * AddPrice fills the list and refreshes the button, and Buy checks the whole list before paying.
 * Prices stay until Clear, so one left from an earlier offer would still be charged.
 */
#include "game/uis/BrevantGStatusButtonHelper2.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

PriceHelper& BrevantGStatusButtonHelper2::GetOrCreate(Currency currency, int index) {
    for (PriceHelper& price : m_priceList)
        if (price.IsSame(currency, index)) return price;
    // Growing the list can move its entries, so a reference returned earlier must not be used
    // after a new one is added.
    return m_priceList.emplace_back(currency, index);
}

std::string BrevantGStatusButtonHelper2::AddPrice(float price, Currency currency) {
    PriceHelper& entry = GetOrCreate(currency, 0);
    entry._price = price;
    // Judged over the whole list: an affordable coin line still leaves the button blocked if the
    // parts fall short.
    SetStatus(CanBuy());
    return entry.GetText();
}

bool BrevantGStatusButtonHelper2::CanBuy() const {
    for (const PriceHelper& price : m_priceList)
        if (!price.CanBuy()) return false;
    return true;
}

bool BrevantGStatusButtonHelper2::Buy() {
    // All or nothing: one short currency keeps every other one untouched.
    if (!CanBuy()) return false;
    // Buy leaves the button as it was; its state is next refreshed by AddPrice or SetStatus.
    for (const PriceHelper& price : m_priceList) price.Buy();
    return true;
}

void BrevantGStatusButtonHelper2::SetStatus(bool can) {
    eng::Button* button = GetButton();
    if (!button) return;
    button->interactable = can;
    if (auto* image = button->GetEntity().GetComponent<eng::Image>()) image->grey = !can;
    if (eng::Text* label = BrevantGUiKit::ButtonText(*button))
        label->color = can ? BrevantGUiKit::LIGHT : BrevantGUiKit::DISABLED;
}

eng::Button* BrevantGStatusButtonHelper2::GetButton() {
    if (!m_button) m_button = GetEntity().GetComponent<eng::Button>();
    return m_button.Get();
}

glm::vec4 BrevantGStatusButtonHelper2::LineColor(Currency currency) const {
    for (const PriceHelper& price : m_priceList)
        if (price.IsSame(currency, 0)) return price.CanBuy() ? m_enableCol : m_disableCol;
    // A currency without a price line has nothing to fall short of.
    return m_enableCol;
}

} // namespace Brevant
