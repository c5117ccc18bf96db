#pragma once
// Fits its orthographic camera to the screen's shape: 9:16 shows m_baseSize, taller screens up to
// m_factor more (full at 1:2), wider ones up to half of m_factor less (full at 3:4).

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ui/BrevantTAVIKOnScreenResize.h"

namespace Brevant {

class BrevantHCamera2DSizeHelper : public TAVIK::BrevantTAVIKOnScreenResize {
public:
    /// Orthographic half-height at a 9:16 screen.
    float m_baseSize = 5.0f;
    /// Most the half-height grows on tall screens (half of it is taken off on wide ones).
    float m_factor = 1.0f;

    void OnResize() override;

    /// The half-height for a screen of this aspect (width / height).
    float SizeForAspect(float aspect) const;

private:
    eng::Ref<eng::Camera> m_camera;
    bool m_warned = false;
};

} // namespace Brevant
