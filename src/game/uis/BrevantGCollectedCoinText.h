#pragma once
// The coins picked up in the current battle, as "N <coin>", popping on every pick-up.

#include "game/uis/BrevantGCounterPop.h"

namespace Brevant {

class BrevantGCollectedCoinText : public BrevantGCounterPop {
public:
    static constexpr const char* FORMAT = "{0} <sprite=0>";
    /// The amount shown; -1 until the first read.
    int m_coins = -1;

protected:
    void Update() override;
};

} // namespace Brevant
