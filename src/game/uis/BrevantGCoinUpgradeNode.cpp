/*
 * Holds what the coin upgrade rows share: LayOut creates the entities, the row component is added
 * to the entity it returns, and BindRow then picks up the label and the button for UpdateAmount to
 * fill. The text, the price and the purchase come from the derived class through ValueText, Price
 * and Buy. LayOut is static and sets no members, which is why BindRow has to find the parts again.
 * Before BindRow has run, UpdateAmount finds both references empty and changes nothing.
 */
#include "game/uis/BrevantGCoinUpgradeNode.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGUpgradeArt.h"
#include "game/uis/BrevantGStatusButtonHelper.h"
#include "game/uis/BrevantGUiKit.h"
#include "taptic/Taptic.h"

namespace Brevant {

void BrevantGCoinUpgradeNode::UpdateAmount() {
    if (eng::Text* value = m_currValueText.Get()) value->text = ValueText();
    if (BrevantGStatusButtonHelper* button = m_buttonHelper.Get()) button->SetPrice(Price());
}

void BrevantGCoinUpgradeNode::Upgrade() {
    // Buy both decides and pays, so the refresh must follow it to show the new level's value and
    // price.
    if (!Buy()) return;
    UpdateAmount();
    Taptic::Light();
}

namespace {

using Kit = BrevantGUiKit;

constexpr glm::vec2 kRowSize{520.0f, 136.0f};
constexpr float kEmblemX = -196.0f;
constexpr float kEmblemSize = 96.0f;
// The texts fill the room between the emblem and the button.
constexpr float kTextX = -34.0f;
// Centred at -34, the texts span -144 to 76: the emblem ends at -196 + 48 = -148 and the button
// begins at 168 - 75 = 93.
constexpr float kTextWidth = 220.0f;
constexpr glm::vec2 kButtonSize{150.0f, 66.0f};
constexpr float kButtonX = 168.0f;

} // namespace

eng::Entity& BrevantGCoinUpgradeNode::LayOut(eng::Entity& parent, const std::string& name, glm::vec2 pos,
                                             const std::string& title, const std::string& emblem,
                                             const std::string& hint, const std::string& buttonName) {
    BrevantGUpgradeArt::RegisterAll();
    eng::Entity& e = Kit::Node(parent, name, pos, kRowSize);
    Kit::Picture(e, "Plate", BrevantGUpgradeArt::PLATE, {0.0f, 0.0f}, kRowSize, true).raycastTarget = true;
    Kit::Picture(e, "Emblem", emblem, {kEmblemX, 0.0f}, glm::vec2(kEmblemSize)).preserveAspect = true;

    eng::Text& titleText = Kit::Label(e, "Title", {kTextX, 38.0f}, {kTextWidth, 34.0f}, 26, title, Kit::INK);
    titleText.bold = true;
    titleText.alignment = eng::Text::MiddleLeft;
    titleText.bestFit = true;
    eng::Text& valueText = Kit::Label(e, "Value", {kTextX, 0.0f}, {kTextWidth, 40.0f}, 32, "", Kit::INK);
    valueText.bold = true;
    valueText.alignment = eng::Text::MiddleLeft;
    eng::Text& hintText = Kit::Label(e, "Hint", {kTextX, -38.0f}, {kTextWidth, 28.0f}, 19, hint, Kit::INK);
    hintText.alignment = eng::Text::MiddleLeft;
    hintText.bestFit = true;

    BrevantGStatusButtonHelper::Build(e, buttonName, "UI/ButtonGreen", {kButtonX, 0.0f}, kButtonSize,
                                      Currency::Coin, 30);
    return e;
}

void BrevantGCoinUpgradeNode::BindRow() {
    // The name must stay the same as the one LayOut gives the value label.
    if (eng::Entity* value = GetEntity().FindChild("Value"))
        m_currValueText = value->GetComponent<eng::Text>();
    m_buttonHelper = GetEntity().GetComponentInChildren<BrevantGStatusButtonHelper>(true);
}

} // namespace Brevant
