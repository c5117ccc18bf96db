/*
 * Eases the camera's local x toward the hero's and writes y and z back unchanged. m_velX must
 * persist between frames, because the spring continues from it.
 */
#include "game/battle/BrevantGCameraFollow.h"

#include <limits>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/battle/BrevantGPlayer.h"

namespace Brevant {

void BrevantGCameraFollow::LateUpdate() {
    const BrevantGPlayer* player = m_player.Get();
    if (!player) return;
    const bool ready = player->IsReady();
    float target = player->GetTransform().LocalPosition().x;
    // The target jumps by the offset when the hero becomes ready; the spring smooths that jump.
    if (ready) target += m_offset.x;
    eng::Transform& tr = GetTransform();
    glm::vec3 p = tr.LocalPosition();
    // Infinite max speed: the spring alone sets the pace.
    p.x = eng::SmoothDamp(p.x, target, m_velX, ready ? READY_SMOOTH_TIME : IDLE_SMOOTH_TIME,
                          std::numeric_limits<float>::infinity(), eng::Time::DeltaTime());
    tr.SetLocalPosition(p);
}

} // namespace Brevant
