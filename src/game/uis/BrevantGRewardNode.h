#pragma once
// One reward line: a currency icon in its slot with the amount below. Shown only while it holds
// a positive amount; each time it is shown its content slides in after a small random delay,
// tilted from a random side, so a row of rewards lands a little out of step.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Entity;
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantG2MovOnEnable;
class BrevantGGameplayResources;

class BrevantGRewardNode : public eng::Component {
public:
    /// The currency shown (Invalid when empty).
    Currency m_currency = Currency::Invalid;
    /// The content's enter animation; may be absent.
    eng::Ref<BrevantG2MovOnEnable> m_movHelper;
    eng::Ref<eng::Image> m_icon;
    eng::Ref<eng::Text> m_amountText;
    int m_amount = 0;

    /// Holds `amount` of `currency` (the catalog's icon) and is shown exactly when amount > 0.
    void SetReward(int amount, Currency currency, const BrevantGGameplayResources* resources);
    int GetAmount() const { return m_amount; }
    /// A shown node multiplies its amount and pops its label again.
    void MultipleAmount(int m);
    /// The node is switched on (it holds a reward).
    bool IsShown() const;

    /// A node named `name` under `parent`: a slot of `slotSize` canvas units with the icon, the
    /// amount label below and the sliding content. Starts hidden.
    static BrevantGRewardNode& Build(eng::Entity& parent, const std::string& name, float slotSize);
};

} // namespace Brevant
