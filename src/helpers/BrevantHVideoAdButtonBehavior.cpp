#include "helpers/BrevantHVideoAdButtonBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "taptic/Taptic.h"

namespace Brevant {

void BrevantHVideoAdButtonBehavior::Awake() {
    if (m_timer >= 1.0f) SetEnabled(false);
}

void BrevantHVideoAdButtonBehavior::StartBehaviour() {
    if (!GetEntity().ActiveInHierarchy()) return;
    SetEnabled(true);
    m_timer = 0.0f;
    OnStarted();
}

void BrevantHVideoAdButtonBehavior::OnStarted() { Taptic::Failure(); }

void BrevantHVideoAdButtonBehavior::Update() {
    const float t = std::min(m_timer, 1.0f);
    glm::vec3 euler = GetTransform().LocalEulerAngles();
    // 4.5 swings over the second, shrinking to nothing.
    euler.z = (1.0f - t) * MAX_ANGLE * std::sin(t * eng::kPi * 9.0f);
    m_timer += eng::Time::DeltaTime();
    if (t >= 1.0f) {
        euler.z = 0.0f;
        SetEnabled(false);
    }
    GetTransform().SetLocalEulerAngles(euler);
}

} // namespace Brevant
