#pragma once
// A marker that stays pinned to the middle of one screen edge in world space, at the depth of
// the world plane in front of the main camera; follows camera moves and screen resizes.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ui/BrevantTAVIKMarker.h"

namespace Brevant::TAVIK {

class BrevantTAVIKScreenMarker : public BrevantTAVIKMarker {
public:
    enum class Marker { Top = 0, Left = 1, Bottom = 2, Right = 3 };

    /// The screen edge to stay on.
    Marker marker = Marker::Top;
    /// Distance in front of the camera (overwritten from the camera on every update).
    float m_zOffest = 10.0f;

    /// The marker's world position after its last update.
    const glm::vec3& GetPos() const { return m_pos; }

protected:
    void Awake() override;
    void Start() override;
    /// After every other per-frame step, so this frame's camera move is seen.
    void LateUpdate() override;

private:
    void UpdateMarker();

    eng::Ref<eng::Camera> m_mainCamera;
    glm::vec3 m_pos{0.0f};
    bool m_warned = false;
};

} // namespace Brevant::TAVIK
