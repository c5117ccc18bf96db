#include "game/grid/BrevantGBattleStatusNode.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/MotionMath.h"
#include "game/battle/BrevantG2EffectGroup.h"
#include "game/grid/BrevantGNodeStatusAnim.h"

namespace Brevant {

std::string BrevantGBattleStatusNode::ValueText(BrevantShapeInfo::Type type, float value) {
    // Inline icons: 9 sword, 10 shield, 8 heart.
    const char* icon = type == BrevantShapeInfo::Type::Enemy    ? "<sprite=9>"
                       : type == BrevantShapeInfo::Type::Shield ? "<sprite=10>"
                                                                : "<sprite=8>";
    return eng::Format("{0} {1}", icon, value);
}

void BrevantGBattleStatusNode::Start() { TestValue(0.0f, false); }

void BrevantGBattleStatusNode::SetValue(float value) {
    if (eng::Text* label = m_valueText.Get()) label->text = ValueText(m_type, value);
}

void BrevantGBattleStatusNode::TestValue(float changeAmount, bool isBonus) {
    if (BrevantGNodeStatusAnim* change = m_changeText.Get()) change->SetAmount(changeAmount);
    if (eng::Text* bonus = m_bonusText.Get()) bonus->GetEntity().SetActive(isBonus);
    if (!isBonus) return;
    StopAllSequences();
    StartSequence(Pulse());
    PlayEffect();
}

void BrevantGBattleStatusNode::OnShapeAdded() {
    StopAllSequences();
    PlayEffect();
    StartSequence(Pulse());
}

void BrevantGBattleStatusNode::PlayEffect() {
    if (BrevantG2EffectGroup* effect = m_effect.Get()) effect->PlayEffect();
}

eng::Sequence BrevantGBattleStatusNode::Pulse() {
    float t = 0.0f;
    while (true) {
        eng::RectTransform* holder = m_holder.Get();
        if (!holder) co_return;
        const float s =
            1.0f + PULSE_AMPLITUDE * std::sin(MotionMath::PIf * MotionMath::SmoothStep(eng::Clamp01(t)));
        holder->GetTransform().SetLocalScale(glm::vec3(s));
        t += eng::Time::DeltaTime() * PULSE_SPEED;
        if (t >= 1.0f) break;
        co_await eng::NextFrame();
    }
    // Land exactly on rest size, not on the last frame's near-1 value.
    if (eng::RectTransform* holder = m_holder.Get()) holder->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

} // namespace Brevant
