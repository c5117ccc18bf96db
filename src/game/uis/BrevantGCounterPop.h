#pragma once
// What the currency counters share: a label that shows a stored value, pops when it changes and
// eases back to its size.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace Brevant {

class BrevantGCounterPop : public eng::Component {
public:
    /// The label (the component's own entity's when not set).
    eng::Ref<eng::Text> m_text;

    /// The label's uniform pop scale for a label at `scale`: 1.1, up to 1.2 while it is still
    /// popping from a change before.
    static float PopScale(float scale);

protected:
    BrevantGCounterPop() = default;

    void Awake() override;
    /// Shows `value` (formatted) and pops when it differs from `shown`, then eases the size back.
    void Show(int value, int& shown, const std::string& text);
    /// Eases the label's scale 10 % of the way back to one.
    void Settle();
};

} // namespace Brevant
