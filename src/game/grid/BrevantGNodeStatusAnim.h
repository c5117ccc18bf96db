#pragma once
// The change preview above a status node: "+N%" in green or "-N%" in red, bobbing up and down and
// popping in again whenever the sign flips; hidden while there is no change.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGNodeStatusAnim : public eng::Component {
public:
    /// The rect that bobs and pops (this entity's own rect when left empty).
    eng::Ref<eng::RectTransform> m_holder;
    /// The change text.
    eng::Ref<eng::Text> m_text;
    /// Time of the bob, seconds scaled by the speed.
    float m_time = 0.0f;
    /// The change is positive (the text rises slower than a loss does).
    bool m_isUp = true;

    /// Shows the change (green +, red -) or hides the entity for 0.
    void SetAmount(float changeAmount);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::RectTransform* Holder();
};

} // namespace Brevant
