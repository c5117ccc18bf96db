#pragma once
// Slides its element in from an offset every time it is activated (local position). Code can
// slide it out, back in, or in to a shifted home.

#include <glm/glm.hpp>

#include "framework/ui/BrevantTAVIKMoverBase.h"

namespace Brevant::TAVIK {

class BrevantTAVIKMovOnEnable : public BrevantTAVIKMoverBase {
public:
    /// Home to out position.
    glm::vec3 m_offsetOut{0.0f};

    using BrevantTAVIKMoverBase::SetIn;
    /// SetIn2, then home is shifted by `offset` until the next activation.
    void SetIn(const glm::vec3& offset);

protected:
    void ResetExtraOffset() override { m_orgPosOffset = glm::vec3(0.0f); }
    glm::vec3 ExtraOffset() const override { return m_orgPosOffset; }
    glm::vec3 OutOffset() const override { return m_offsetOut; }

private:
    glm::vec3 m_orgPosOffset{0.0f};
};

} // namespace Brevant::TAVIK
