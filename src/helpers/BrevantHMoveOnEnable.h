#pragma once
// Slides its element in from an offset every time it is activated (local position). Its delay
// runs in plain seconds, unlike the framework's movers whose delay scales with the speed.

#include <glm/glm.hpp>

#include "framework/ui/BrevantTAVIKMoverBase.h"

namespace Brevant {

class BrevantHMoveOnEnable : public TAVIK::BrevantTAVIKMoverBase {
public:
    /// Home to out position.
    glm::vec3 m_outOffset{0.0f};

    /// Shifts home by `v` until the next activation or ResetOrgAdjust.
    void SetOrgAdjust(const glm::vec3& v) { m_orgAdjust = v; }
    /// Back to the recorded home.
    void ResetOrgAdjust() { m_orgAdjust = glm::vec3(0.0f); }

protected:
    void ResetExtraOffset() override { m_orgAdjust = glm::vec3(0.0f); }
    glm::vec3 ExtraOffset() const override { return m_orgAdjust; }
    glm::vec3 OutOffset() const override { return m_outOffset; }
    float TimerStep(float deltaTime) const override;

private:
    glm::vec3 m_orgAdjust{0.0f};
};

} // namespace Brevant
