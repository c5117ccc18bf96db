#include "game/uis/BrevantGUpgradeNotifi.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "framework/common/MotionMath.h"

namespace Brevant {

void BrevantGUpgradeNotifi::SetCanBuy(bool canBuy) {
    m_canBuy = canBuy;
    ApplyShown();
}

bool BrevantGUpgradeNotifi::IsShowing() const {
    const eng::Entity* dot = m_holder.Get();
    return dot && dot->ActiveSelf();
}

void BrevantGUpgradeNotifi::Update() {
    eng::Entity* dot = m_holder.Get();
    if (!dot) return;
    const float t = static_cast<float>(eng::Time::TimeSinceStart());
    dot->GetTransform().SetLocalScale(glm::vec3(1.0f + PULSE * std::sin(2.0f * MotionMath::PIf * t)));
    ApplyShown();
}

void BrevantGUpgradeNotifi::ApplyShown() {
    eng::Entity* dot = m_holder.Get();
    if (dot && dot->ActiveSelf() != m_canBuy) dot->SetActive(m_canBuy);
}

} // namespace Brevant
