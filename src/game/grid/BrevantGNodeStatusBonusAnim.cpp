#include "game/grid/BrevantGNodeStatusBonusAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "framework/common/MotionMath.h"

namespace Brevant {

void BrevantGNodeStatusBonusAnim::OnEnable() { m_time = 0.0f; }

void BrevantGNodeStatusBonusAnim::Update() {
    m_time += eng::Time::DeltaTime();
    eng::Entity* holder = m_holder ? m_holder.Get() : &GetEntity();
    if (holder) {
        // A decaying sideways wobble over the first second, then still until the cycle restarts.
        const float u = std::min(m_time, 1.0f);
        eng::Transform& tm = holder->GetTransform();
        glm::vec3 p = tm.LocalPosition();
        p.x = (1.0f - u) * 5.0f * std::sin(3.0f * MotionMath::PIf * u);
        tm.SetLocalPosition(p);
    }
    if (m_time > CYCLE) m_time = 0.0f;
}

} // namespace Brevant
