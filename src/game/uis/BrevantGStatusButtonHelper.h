#pragma once
// A price button: its label shows the price behind the coin or diamond symbol, and the button
// takes touches (and the label keeps its normal colour) only while the player can pay it. Every
// shop-like screen prices its buttons with it.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Button;
class Entity;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGStatusButtonHelper : public eng::Component {
public:
    /// Label colours when the price can and cannot be paid.
    static constexpr glm::vec4 ENABLE_COL{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 DISABLE_COL{0.99215686f, 0.3647059f, 0.28627452f, 1.0f};
    /// Inline sprites of the price symbols.
    static constexpr int COIN_SPRITE = 0;
    static constexpr int DIAMOND_SPRITE = 1;

    /// The price label; found among the entity's children when first needed.
    eng::Ref<eng::Text> m_text;
    /// The button; found on the same entity when first needed.
    eng::Ref<eng::Button> m_button;
    glm::vec4 m_enableCol = ENABLE_COL;
    glm::vec4 m_disableCol = DISABLE_COL;
    /// Coin prices the button in coins; any other value prices it in diamonds.
    Currency m_currency = Currency::Coin;

    /// Shows the button with "<sprite=0>price" (coins) or "<sprite=1>price" (diamonds), touchable
    /// while the held amount reaches the price.
    void SetPrice(int price);
    /// Touchable and in the normal colour exactly when `can`.
    void SetStatus(bool can);
    /// The same after replacing the label's text.
    void SetStatus(bool can, const std::string& text);
    eng::Text* GetText();
    eng::Button* GetButton();
    /// The held amount (index 0) of the button's currency: coins, or diamonds for any other value.
    float GetCoins() const;

    /// Builds a price button named `name` (menus act on that name) on `parent`, with a label child
    /// "Text", pricing in `currency`.
    static BrevantGStatusButtonHelper& Build(eng::Entity& parent, const std::string& name,
                                             const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                                             Currency currency, int fontSize = 28);
};

} // namespace Brevant
