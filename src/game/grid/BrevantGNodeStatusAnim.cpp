#include "game/grid/BrevantGNodeStatusAnim.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/MotionMath.h"

namespace Brevant {

void BrevantGNodeStatusAnim::Awake() {
    if (!m_holder) m_holder = GetEntity().GetComponent<eng::RectTransform>();
}

eng::RectTransform* BrevantGNodeStatusAnim::Holder() {
    if (!m_holder) m_holder = GetEntity().GetComponent<eng::RectTransform>();
    return m_holder.Get();
}

void BrevantGNodeStatusAnim::SetAmount(float changeAmount) {
    std::string text;
    if (changeAmount > 0.0f)
        text = eng::Format("<color=green>+{0}%</color>", changeAmount);
    else if (changeAmount < 0.0f)
        text = eng::Format("<color=red>-{0}%</color>", -changeAmount);
    if (eng::Text* label = m_text.Get()) label->text = text;
    GetEntity().SetActive(changeAmount != 0.0f);

    const bool up = changeAmount > 0.0f;
    if (up != m_isUp) {
        m_isUp = up;
        // The sign flipped: pop the text in again.
        m_time = 0.0f;
        if (eng::RectTransform* holder = Holder()) holder->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
}

void BrevantGNodeStatusAnim::OnEnable() {
    m_time = 0.0f;
    if (eng::RectTransform* holder = Holder()) holder->GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void BrevantGNodeStatusAnim::Update() {
    // A gain drifts gently, a loss bobs a little faster.
    const float speed = m_isUp ? 1.5f : 2.0f;
    m_time += eng::Time::DeltaTime() * speed;
    eng::RectTransform* holder = Holder();
    if (!holder) return;
    const glm::vec2 p = holder->AnchoredPosition();
    holder->SetAnchoredPosition({p.x, speed * (std::sin(MotionMath::PIf * m_time) + 1.0f) * 2.5f});
    holder->GetTransform().SetLocalScale(glm::vec3(eng::Clamp01(3.0f * m_time)));
}

} // namespace Brevant
