#pragma once
// A small record tying an index to a cell.
#include "engine/core/Ref.h"
#include "game/grid/BrevantGird.h"

namespace Brevant {

class BrevantNumberObj {
public:
    int m_index = 0;
    eng::Ref<BrevantGird> m_girdOwned;

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    BrevantGird* GetGirdOwend() const { return m_girdOwned.Get(); }
    void SetGirdOwend(BrevantGird* gird) { m_girdOwned = gird; }
};

} // namespace Brevant
