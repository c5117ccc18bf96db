#pragma once
// A buy button that charges several currencies at once (coins and skin or skill parts): one
// price line per currency, touchable only while every line can be paid, and paying all or
// nothing.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/PriceHelper.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Button;
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGStatusButtonHelper2 : public eng::Component {
public:
    /// Found on the same entity when first needed.
    eng::Ref<eng::Button> m_button;
    /// Colours of a price line that can be paid and of one that cannot.
    glm::vec4 m_enableCol{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 m_disableCol{253.0f / 255.0f, 93.0f / 255.0f, 73.0f / 255.0f, 1.0f};
    std::vector<PriceHelper> m_priceList;

    /// Forgets every price.
    void Clear() { m_priceList.clear(); }
    /// The price in that currency (index 0) becomes `price`; the button takes touches exactly
    /// when everything can be paid. Returns that line's text.
    std::string AddPrice(float price, Currency currency);
    /// The entry for the currency and index, appended with price 0 when missing.
    PriceHelper& GetOrCreate(Currency currency, int index);
    /// Every line's held amount reaches its price (an empty list can be bought).
    bool CanBuy() const;
    /// Pays every line when all can be paid; otherwise takes nothing and answers false.
    bool Buy();
    /// The button takes touches exactly when `can` (and looks grey when it does not).
    void SetStatus(bool can);
    eng::Button* GetButton();

    /// The colour for a price line in that currency: enabled when it can be paid.
    glm::vec4 LineColor(Currency currency) const;
};

} // namespace Brevant
