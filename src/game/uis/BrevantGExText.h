#pragma once
// The diamond counter: shows the player's stored diamonds and pops when they change.

#include "game/uis/BrevantGCounterPop.h"

namespace Brevant {

class BrevantGExText : public BrevantGCounterPop {
public:
    /// The amount shown; -1 until the first read.
    int m_ex = -1;

protected:
    void Update() override;
};

} // namespace Brevant
