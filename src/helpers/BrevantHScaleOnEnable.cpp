#include "helpers/BrevantHScaleOnEnable.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "helpers/BrevantHMathHelper.h"

namespace Brevant {

void BrevantHScaleOnEnable::ReActive() {
    GetEntity().SetActive(false);
    GetEntity().SetActive(true);
}

void BrevantHScaleOnEnable::Awake() { m_orgScale = GetTransform().LocalScale(); }

void BrevantHScaleOnEnable::OnEnable() {
    m_timer = m_delayTimer >= 0.0f ? -m_delayTimer : 0.0f;
    // Just below zero, so the first frame still counts as delay and shows nothing.
    m_timer -= 0.001f;
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    m_scaleFactor = 1.0f;
}

void BrevantHScaleOnEnable::Update() {
    const float dt = eng::Time::DeltaTime();
    m_timer += m_timer >= 0.0f ? dt * m_speedFactor : dt;
    constexpr float pi = BrevantHMathHelper::PIf;
    const float t = BrevantHMathHelper::SmoothStepFast(eng::Clamp(m_timer, 0.0f, 1.0f));
    // Before and after the pop the curve stands still: its sines are worked out once per point.
    if (t != m_curveAt) {
        m_curveAt = t;
        m_grow = std::sin(t * pi / 2.0f);
        m_bulge = std::sin(eng::Clamp((t - 0.4f) / 0.6f, 0.0f, 1.0f) * pi);
    }
    const float b = m_grow;
    const float c = m_bulge;
    GetTransform().SetLocalScale(m_orgScale * b * (1.0f + m_extra * c) * m_scaleFactor);
}

} // namespace Brevant
