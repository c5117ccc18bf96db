#include "framework/ui/BrevantTAVIKMovOnEnable.h"

namespace Brevant::TAVIK {

void BrevantTAVIKMovOnEnable::SetIn(const glm::vec3& offset) {
    // After SetIn2: activating an inactive element clears the offset, so it is set last.
    SetIn2();
    m_orgPosOffset = offset;
}

} // namespace Brevant::TAVIK
