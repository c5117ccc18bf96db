/*
 * Ramps the arc factor with the timer: 0.1 gives 0.5, 0.2 or more gives 1.
 */
#include "game/battle/BrevantGBulletBombCanon.h"

#include "engine/core/Mathf.h"

namespace Brevant {

float BrevantGBulletBombCanon::ArcHeight() const { return eng::Clamp01(5.0f * m_timer); }

} // namespace Brevant
