#pragma once
// One level of a card on the card info page: the card's icon at that level and its number. The
// card's own level is shown full size with the current-level ring; the others smaller, locked.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGInfoUpgradeNode : public eng::Component {
public:
    /// Scale of a level other than the card's own.
    static constexpr float OTHER_SCALE = 0.75f;

    /// The level it stands for.
    int m_index = 0;
    eng::Ref<eng::Image> m_icon;
    eng::Ref<eng::Entity> m_locked;
    eng::Ref<eng::Entity> m_currIndicator;
    eng::Ref<eng::Text> m_lvlText;
};

/// One amount line of the card info page: what it is and how much.
class BrevantGInfoAmountNode : public eng::Component {
public:
    eng::Ref<eng::Text> m_amountText;
    eng::Ref<eng::Text> m_infoTitleText;

    /// Shows the line with its title and amount.
    void Set(const std::string& title, const std::string& amount);
};

} // namespace Brevant
