#include "game/uis/BrevantGCurrIndicatorAnim.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "framework/common/WMath.h"

namespace Brevant {

void BrevantGCurrIndicatorAnim::Awake() { m_orgPos = GetTransform().LocalPosition(); }

void BrevantGCurrIndicatorAnim::Update() {
    // The phase in double: the engine clock keeps growing for the whole session.
    const double phase = eng::Time::TimeSinceStart() * static_cast<double>(WMath::PIf) * m_speed;
    GetTransform().SetLocalPosition(m_orgPos + m_dir * static_cast<float>(std::sin(phase)));
}

} // namespace Brevant
