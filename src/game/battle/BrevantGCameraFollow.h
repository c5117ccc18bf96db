#pragma once
// Keeps the camera on the hero: after every frame's updates the camera's local x glides to the
// hero's local x (plus the offset once the hero is ready) on a critically damped spring, on real
// frame time.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Brevant {

class BrevantGPlayer;

class BrevantGCameraFollow : public eng::Component {
public:
    /// Spring smoothing times (seconds) with the hero ready and otherwise.
    static constexpr float READY_SMOOTH_TIME = 0.25f;
    static constexpr float IDLE_SMOOTH_TIME = 0.5f;

    eng::Ref<BrevantGPlayer> m_player;
    /// The spring's velocity.
    float m_velX = 0.0f;
    /// Offset from the hero once ready; only x is used.
    glm::vec3 m_offset{0.0f};

protected:
    void LateUpdate() override;
};

} // namespace Brevant
