/*
 * Answers for one price whether the player can pay it, takes the payment and renders it as rich
 * text. Held amounts are read from the player amount manager on each call, so results follow the
 * current balance.
 */
#include "game/progress/PriceHelper.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

PriceHelper::PriceHelper(Currency currency, int index) : PriceHelper(currency, index, 0.0f) {}

PriceHelper::PriceHelper(Currency currency, int index, float price)
    : _currency(currency), _index(index), _price(price) {}

float PriceHelper::GetAmount() const {
    return BrevantGPlayerAmountManager::GetGameCurrency(_currency, _index);
}

bool PriceHelper::CanBuy() const { return GetAmount() >= _price; }

// Removes the price without testing the balance.
void PriceHelper::Buy() const { BrevantGPlayerAmountManager::RemoveGameCurrency(_price, _currency, _index); }

bool PriceHelper::IsSame(Currency currency, int index) const {
    return _currency == currency && _index == index;
}

std::string PriceHelper::GetText() const {
    const float held = GetAmount();
    // Uses the same test as CanBuy, so red marks exactly the prices that cannot be paid: 50
    // against 30 held is red, 30 against 30 is not.
    if (held >= _price) return eng::Format("{0} {1}/{2}", Sym(_currency, _index), _price, held);
    return eng::Format("{0} <color=red>{1}</color>/{2}", Sym(_currency, _index), _price, held);
}

// The index is ignored, so all indexes of a currency share one symbol.
std::string PriceHelper::Sym(Currency currency, int /*index*/) {
    // The text renderer's sprite sheet holds the currency symbols at the currency values.
    if (currency < Currency::Coin || currency >= Currency::Count) {
        eng::Log::Warning(eng::Format("PriceHelper: no symbol for currency {0}", static_cast<int>(currency)));
        return {};
    }
    return eng::Format("<size=120%><sprite={0}></size>", static_cast<int>(currency));
}

} // namespace Brevant
