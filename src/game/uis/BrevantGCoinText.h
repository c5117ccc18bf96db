#pragma once
// A counter of one currency: shows the player's stored amount (as a plain number) and pops when
// it changes.

#include "game/uis/BrevantGCounterPop.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

class BrevantGCoinText : public BrevantGCounterPop {
public:
    Currency m_gcurrency = Currency::Coin;
    /// The currency's sub-index in the store.
    int m_index = 0;
    /// The amount shown; -1 until the first read.
    int m_coins = -1;

protected:
    void Update() override;
};

} // namespace Brevant
