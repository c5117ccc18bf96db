#pragma once
// One card kind's total above the board (soldier, health or shield): the value with its icon, the
// change a held shape would make, a pulse when a shape lands, and the full-board bonus text.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/battle/BrevantShapeInfo.h"

namespace eng {
class RectTransform;
class Text;
} // namespace eng

namespace Brevant {

class BrevantG2EffectGroup;
class BrevantGNodeStatusAnim;

class BrevantGBattleStatusNode : public eng::Component {
public:
    /// How far the pulse swells the holder.
    static constexpr float PULSE_AMPLITUDE = 0.25f;
    /// Pulse progress per real second (the pulse lasts 1 / 2.5 s).
    static constexpr float PULSE_SPEED = 2.5f;

    /// The card kind this node totals (set by the scene).
    BrevantShapeInfo::Type m_type = BrevantShapeInfo::Type::Invalid;
    /// The rect that pulses.
    eng::Ref<eng::RectTransform> m_holder;
    /// "<icon> value".
    eng::Ref<eng::Text> m_valueText;
    /// The preview of the change while a shape is held.
    eng::Ref<BrevantGNodeStatusAnim> m_changeText;
    /// Shown while the full-board bonus applies.
    eng::Ref<eng::Text> m_bonusText;
    /// Burst played with the pulse; may stay empty.
    eng::Ref<BrevantG2EffectGroup> m_effect;

    /// The kind's total, behind its inline icon.
    void SetValue(float value);
    /// The change preview; with isBonus the bonus text shows and the node pulses.
    void TestValue(float changeAmount, bool isBonus);
    /// A shape of this kind landed: burst and pulse.
    void OnShapeAdded();

    /// The value text SetValue writes for a kind.
    static std::string ValueText(BrevantShapeInfo::Type type, float value);

protected:
    void Start() override;

private:
    eng::Sequence Pulse();
    void PlayEffect();
};

} // namespace Brevant
