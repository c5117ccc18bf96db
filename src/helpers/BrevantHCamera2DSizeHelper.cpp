#include "helpers/BrevantHCamera2DSizeHelper.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace Brevant {

namespace {
constexpr float kBaseAspect = 0.5625f; // 9:16
} // namespace

float BrevantHCamera2DSizeHelper::SizeForAspect(float aspect) const {
    if (aspect <= kBaseAspect)
        return m_baseSize + eng::Clamp((kBaseAspect - aspect) * 16.0f, 0.0f, 1.0f) * m_factor;
    return m_baseSize - 0.5f * eng::Clamp((aspect - kBaseAspect) / 0.1875f, 0.0f, 1.0f) * m_factor;
}

void BrevantHCamera2DSizeHelper::OnResize() {
    BrevantTAVIKOnScreenResize::OnResize();
    if (!m_camera) m_camera = GetComponent<eng::Camera>();
    eng::Camera* camera = m_camera.Get();
    if (!camera) {
        if (!m_warned) {
            eng::Log::Warning("BrevantHCamera2DSizeHelper on '" + GetEntity().Name() +
                              "' has no Camera to fit");
            m_warned = true;
        }
        return;
    }
    camera->orthographicSize = SizeForAspect(camera->Aspect());
}

} // namespace Brevant
