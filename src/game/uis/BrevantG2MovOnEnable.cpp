/*
 * Supplies the position and tilt handling for a sliding element, using the anchored position where
 * a RectTransform exists and the local position otherwise.
 */
#include "game/uis/BrevantG2MovOnEnable.h"

#include "engine/core/Entity.h"

namespace Brevant {

bool BrevantG2MovOnEnable::IsMovedIn() const { return m_factor >= 0.95f && !IsMovingOut(); }

void BrevantG2MovOnEnable::RecordHome() {
    m_rectTransform = GetComponent<eng::RectTransform>();
    // An anchored position has only x and y, so z is taken from here.
    const glm::vec3 local = GetTransform().LocalPosition();
    if (eng::RectTransform* rt = m_rectTransform.Get())
        m_orgPos = glm::vec3(rt->AnchoredPosition(), local.z);
    else
        m_orgPos = local;
    m_orgRot = GetTransform().LocalEulerAngles();
}

void BrevantG2MovOnEnable::WritePosition(const glm::vec3& position) {
    if (eng::RectTransform* rt = m_rectTransform.Get())
        rt->SetAnchoredPosition(glm::vec2(position));
    else
        GetTransform().SetLocalPosition(position);
}

void BrevantG2MovOnEnable::WritePose(float f) {
    BrevantTAVIKMoverBase::WritePose(f);
    // The tilt fades as the factor nears 1: an angle of 10 at factor 0.75 leaves 2.5 degrees on
    // top of the home rotation.
    GetTransform().SetLocalEulerAngles(m_orgRot + glm::vec3(0.0f, 0.0f, m_angle * (1.0f - f)));
}

} // namespace Brevant
