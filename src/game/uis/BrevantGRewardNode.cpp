/*
 * Holds one currency amount and keeps its icon, label, visibility and slide-in in step with it.
 * SetReward rewrites the whole node and re-rolls the slide before switching the node on or off,
 * while MultipleAmount changes the number alone and replays the label's pop. Build nests the
 * moving content inside the node, so a row can position the node without disturbing the slide.
 */
#include "game/uis/BrevantGRewardNode.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKScaleOnEnable.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/uis/BrevantG2MovOnEnable.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {
namespace {

constexpr float kMaxStartDelay = 0.25f;
// With this smoothing time the mover's delay timer runs at real seconds.
constexpr float kSlideSpeed = 0.4f;

// A random sign: negative when a fresh draw is below one half.
float RandomSign() { return eng::Random::Value() < 0.5f ? -1.0f : 1.0f; }

} // namespace

void BrevantGRewardNode::SetReward(int amount, Currency currency,
                                   const BrevantGGameplayResources* resources) {
    m_amount = amount;
    m_currency = currency;
    if (eng::Image* icon = m_icon.Get()) {
        const std::string sprite = BrevantGMenuFrame::CurrencyIcon(resources, static_cast<int>(currency));
        // Without a sprite name the image keeps its previous icon.
        if (!sprite.empty()) icon->SetSprite(sprite);
    }
    if (eng::Text* label = m_amountText.Get()) label->text = std::to_string(amount);
    // The slide is re-rolled before the node is switched on below, so that the new delay, side and
    // tilt apply to this showing.
    if (BrevantG2MovOnEnable* mover = m_movHelper.Get()) {
        mover->m_delayTimer = kMaxStartDelay * eng::Random::Value();
        // Taking the absolute value first makes the side independent of the last roll: an offset
        // of 40 becomes 40 or -40 whatever its sign was. The vertical offset is left alone.
        mover->m_offsetOut.x = std::abs(mover->m_offsetOut.x) * RandomSign();
        mover->m_angle = std::abs(mover->m_angle) * RandomSign();
    }
    GetEntity().SetActive(amount > 0);
}

// Visibility is not reconsidered here, and the amount is multiplied even without a label: 30 times
// 3 is held as 90 either way.
void BrevantGRewardNode::MultipleAmount(int m) {
    if (!IsShown()) return;
    m_amount *= m;
    eng::Text* label = m_amountText.Get();
    if (!label) return;
    label->text = std::to_string(m_amount);
    // Off and on again: the label's pop plays once more.
    eng::Entity& e = label->GetEntity();
    e.SetActive(false);
    e.SetActive(true);
}

bool BrevantGRewardNode::IsShown() const { return GetEntity().ActiveSelf(); }

BrevantGRewardNode& BrevantGRewardNode::Build(eng::Entity& parent, const std::string& name, float slotSize) {
    BrevantGMenuArt::RegisterAll();
    const int fontSize = static_cast<int>(std::lround(slotSize * 0.34f));
    eng::Entity& node = BrevantGUiKit::Node(parent, name, {0.0f, 0.0f}, {slotSize, slotSize});
    node.SetActive(false);

    eng::Entity& content = BrevantGUiKit::Node(node, "Content", {0.0f, 0.0f}, {slotSize, slotSize});
    auto& mover = content.AddComponent<BrevantG2MovOnEnable>();
    mover.m_offsetOut = glm::vec3(slotSize * 0.8f, -slotSize * 0.3f, 0.0f);
    mover.m_angle = 25.0f;
    mover.m_speedFactor = kSlideSpeed;

    BrevantGUiKit::Picture(content, "Slot", BrevantGMenuArt::SLOT, {0.0f, 0.0f}, {slotSize, slotSize});
    eng::Image& icon =
        BrevantGUiKit::Picture(content, "Icon", "InlineIcon/0", {0.0f, 1.0f}, glm::vec2(slotSize * 0.64f));
    icon.preserveAspect = true;
    // For a slot of 50 the font size is 17, which puts the label's centre about 31 below the
    // slot's centre, just past the slot's lower edge at 25.
    eng::Text& label = BrevantGUiKit::Label(content, "Amount", {0.0f, -slotSize * 0.5f - fontSize * 0.35f},
                                            {slotSize * 1.25f, fontSize * 1.4f}, fontSize, "0");
    label.bold = true;
    label.bestFit = true;
    label.bestFitMinSize = 10;
    label.GetEntity().AddComponent<TAVIK::BrevantTAVIKScaleOnEnable>();

    auto& self = node.AddComponent<BrevantGRewardNode>();
    self.m_movHelper = &mover;
    self.m_icon = &icon;
    self.m_amountText = &label;
    return self;
}

} // namespace Brevant
