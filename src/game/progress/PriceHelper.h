#pragma once
// One price line: an amount of one currency (at one index of the progress store) that can be
// tested, paid and shown as rich text with the currency's inline symbol.

#include <string>

#include "helpers/BrevantGTypes.h"

namespace Brevant {

class PriceHelper {
public:
    /// A price of 0 in the given currency.
    PriceHelper(Currency currency, int index);
    /// A price of `price` in the given currency.
    PriceHelper(Currency currency, int index, float price);

    /// The held amount of this currency.
    float GetAmount() const;
    /// True when the held amount reaches the price.
    bool CanBuy() const;
    /// Takes the price from the progress store; callers check CanBuy first.
    void Buy() const;
    /// True for the same currency and index.
    bool IsSame(Currency currency, int index) const;
    /// "symbol price/held", the price in red while it cannot be paid.
    std::string GetText() const;

    /// The currency's inline symbol, sized for labels; empty for a value outside the enumeration.
    static std::string Sym(Currency currency, int index = 0);

    Currency _currency;
    int _index;
    float _price;
};

} // namespace Brevant
