/*
 * Turns a price into a label, a colour and a touchable state by comparing it with the held
 * currency. SetPrice writes the text and passes the verdict to SetStatus, which can also be called
 * directly when the caller decides. The state is a snapshot: after the held amount changes,
 * SetPrice has to be called again.
 */
#include "game/uis/BrevantGStatusButtonHelper.h"

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

eng::Text* BrevantGStatusButtonHelper::GetText() {
    // A label assigned by Build is kept; the search runs only while the reference is empty.
    if (!m_text) m_text = GetEntity().GetComponentInChildren<eng::Text>(true);
    return m_text.Get();
}

eng::Button* BrevantGStatusButtonHelper::GetButton() {
    if (!m_button) m_button = GetComponent<eng::Button>();
    return m_button.Get();
}

float BrevantGStatusButtonHelper::GetCoins() const {
    // The same rule picks the symbol in SetPrice, so the amount compared and the symbol shown
    // agree.
    const Currency held = m_currency == Currency::Coin ? Currency::Coin : Currency::Diamond;
    return BrevantGPlayerAmountManager::GetGameCurrency(held, 0);
}

void BrevantGStatusButtonHelper::SetPrice(int price) {
    eng::Button* button = GetButton();
    eng::Entity& e = button ? button->GetEntity() : GetEntity();
    // Giving a price also brings back a button that was hidden before.
    if (!e.ActiveSelf()) e.SetActive(true);
    const int symbol = m_currency == Currency::Coin ? COIN_SPRITE : DIAMOND_SPRITE;
    const std::string text = eng::Format("<sprite={0}>{1}", symbol, price);
    // The exact amount is enough: a price of 100 with 100 held is touchable, with 99 it is not.
    SetStatus(static_cast<float>(price) <= GetCoins(), text);
}

void BrevantGStatusButtonHelper::SetStatus(bool can) {
    // Button and label are handled separately, so either one may be missing.
    if (eng::Button* button = GetButton()) button->interactable = can;
    if (eng::Text* text = GetText()) text->color = can ? m_enableCol : m_disableCol;
}

void BrevantGStatusButtonHelper::SetStatus(bool can, const std::string& text) {
    if (eng::Text* label = GetText()) label->text = text;
    SetStatus(can);
}

BrevantGStatusButtonHelper& BrevantGStatusButtonHelper::Build(eng::Entity& parent, const std::string& name,
                                                              const std::string& sprite, glm::vec2 pos,
                                                              glm::vec2 size, Currency currency,
                                                              int fontSize) {
    // The label text is a placeholder until SetPrice writes the real symbol and price.
    eng::Button& button = BrevantGUiKit::Button(parent, name, sprite, pos, size, "<sprite=0>0", fontSize);
    auto& helper = button.GetEntity().AddComponent<BrevantGStatusButtonHelper>();
    helper.m_button = &button;
    helper.m_text = BrevantGUiKit::ButtonText(button);
    helper.m_currency = currency;
    return helper;
}

} // namespace Brevant
