#include "framework/popup/BrevantTAVIKRedeemWaitting.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Brevant::TAVIK {

void BrevantTAVIKRedeemWaitting::Update() {
    eng::Transform& t = GetTransform();
    const float step = glm::radians(TURN_SPEED * eng::Time::DeltaTime());
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(step, glm::vec3(0.0f, 0.0f, 1.0f)));
}

} // namespace Brevant::TAVIK
