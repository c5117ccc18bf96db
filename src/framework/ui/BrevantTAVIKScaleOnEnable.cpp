#include "framework/ui/BrevantTAVIKScaleOnEnable.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/common/WMath.h"

namespace Brevant::TAVIK {

void BrevantTAVIKScaleOnEnable::Awake() { m_orgScale = GetTransform().LocalScale(); }

void BrevantTAVIKScaleOnEnable::OnEnable() {
    if (m_delayTimer >= 0.0f) {
        m_timer = -m_delayTimer;
    } else {
        m_timer = 0.0f;
        // A random delay staggers a group of elements that are activated together.
        if (glm::length(m_delayRange) >= 0.001f)
            m_timer = -eng::Random::Range(m_delayRange.x, m_delayRange.y);
    }
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void BrevantTAVIKScaleOnEnable::Update() {
    const float a = m_timer < 0.0f ? 0.0f : WMath::ScaleHandler2(true, m_timer, m_scaleAmp);
    GetTransform().SetLocalScale(m_orgScale * a * m_factor);
    m_timer += eng::Time::DeltaTime();
}

} // namespace Brevant::TAVIK
