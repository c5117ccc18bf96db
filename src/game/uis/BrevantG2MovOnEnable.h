#pragma once
// Slides its element in from an offset every time it is activated, tilted by an angle at the out
// position. UI elements move by their anchored position, others by their local position.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BrevantTAVIKMoverBase.h"

namespace Brevant {

class BrevantG2MovOnEnable : public TAVIK::BrevantTAVIKMoverBase {
public:
    /// Home to out position.
    glm::vec3 m_offsetOut{0.0f};
    /// Tilt about z in degrees at the out position (none at home).
    float m_angle = 0.0f;

    /// Like IsDone, a little earlier (factor 0.95).
    bool IsMovedIn() const;
    /// Shifts home by `v` until the next activation.
    void SetExtraOffset(const glm::vec3& v) { m_offsetExtra = v; }

protected:
    void RecordHome() override;
    void ResetExtraOffset() override { m_offsetExtra = glm::vec3(0.0f); }
    glm::vec3 ExtraOffset() const override { return m_offsetExtra; }
    glm::vec3 OutOffset() const override { return m_offsetOut; }
    void WritePosition(const glm::vec3& position) override;
    void WritePose(float f) override;

private:
    glm::vec3 m_orgRot{0.0f};
    glm::vec3 m_offsetExtra{0.0f};
    eng::Ref<eng::RectTransform> m_rectTransform;
};

} // namespace Brevant
