#pragma once
// A straight shot that changes its picture when it sticks.

#include <string>

#include "engine/core/Ref.h"
#include "game/battle/BrevantGBullet.h"

namespace eng {
class SpriteRenderer;
}

namespace Brevant {

class BrevantGBulletArrow : public BrevantGBullet {
public:
    /// Its picture.
    eng::Ref<eng::SpriteRenderer> m_arrowSpriteRenderer;
    /// Sprite name of a stuck arrow.
    std::string m_arrowHitSpr;

    /// Shows the stuck picture.
    void OnBulletHit() override;
};

} // namespace Brevant
