/*
 * Hooks into the base class's hit to swap the picture before the shot sticks or goes.
 */
#include "game/battle/BrevantGBulletArrow.h"

#include "engine/render/SpriteRenderer.h"

namespace Brevant {

void BrevantGBulletArrow::OnBulletHit() {
    if (eng::SpriteRenderer* picture = m_arrowSpriteRenderer.Get(); picture && !m_arrowHitSpr.empty())
        picture->SetSprite(m_arrowHitSpr);
}

} // namespace Brevant
