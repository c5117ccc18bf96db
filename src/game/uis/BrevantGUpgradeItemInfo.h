#pragma once
// What the skin and the skill info blocks share: the selected item's icon, its name with its
// level, its effect, the two price lines (coins and parts) and the buy button that charges both.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGStatusButtonHelper2;

class BrevantGUpgradeItemInfo : public eng::Component {
public:
    /// What both price lines read once the item is at its highest level.
    static constexpr const char* MAX_PRICE_TEXT = "--/--";
    /// Near white: the thin dashes must read on the dark price strip.
    static constexpr glm::vec4 MAX_PRICE_COLOR{0.93f, 0.92f, 0.90f, 1.0f};

    eng::Ref<eng::Image> m_icon;
    /// The name line (name spelled so for skins and skills alike).
    eng::Ref<eng::Text> m_skinNameText;
    /// The effect line.
    eng::Ref<eng::Text> m_skinUpgradeInfoText;
    eng::Ref<eng::Text> m_priceCoinText;
    /// The parts price line.
    eng::Ref<eng::Text> m_pricePText;
    eng::Ref<BrevantGStatusButtonHelper2> m_buttonHelper;

protected:
    /// Shows the block with the item's icon and name line.
    void ShowHeader(const std::string& icon, const std::string& name);
    /// Prices the button in coins and parts and writes both lines, each in the colour of whether
    /// it can be paid; at the highest level the button takes no touches and both lines read
    /// "--/--".
    void ShowPrices(int coins, int parts, Currency partsCurrency, bool atMax);
    void SetEffect(const std::string& text);
    /// Hides the block (no item selected).
    void Hide();
};

} // namespace Brevant
