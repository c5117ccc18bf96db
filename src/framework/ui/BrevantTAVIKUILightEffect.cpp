#include "framework/ui/BrevantTAVIKUILightEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/common/WMath.h"

namespace Brevant::TAVIK {

void BrevantTAVIKUILightEffect::Awake() {
    m_rectTransform = GetComponent<eng::RectTransform>();
    eng::RectTransform* rt = m_rectTransform.Get();
    if (!rt) {
        eng::Log::Warning("BrevantTAVIKUILightEffect on '" + GetEntity().Name() +
                          "' has no RectTransform; the shine stays still");
        return;
    }
    m_orgPos = rt->AnchoredPosition();
    rt->SetAnchoredPosition({m_orgPos.x + m_range.x, m_orgPos.y});
}

void BrevantTAVIKUILightEffect::Update() {
    eng::RectTransform* rt = m_rectTransform.Get();
    if (!rt) return;
    const double t = eng::Time::TimeSinceStart();
    // Half speed over a period of 2: one sweep unit (0..1) then one unit resting at the end.
    const float a = std::min(1.0f, static_cast<float>(std::fmod((t + m_delayTimer) * 0.5, 2.0)));
    const float x = m_orgPos.x + m_range.x + WMath::SmoothStep(a) * (m_range.y - m_range.x);
    rt->SetAnchoredPosition({x, m_orgPos.y});
}

} // namespace Brevant::TAVIK
