#pragma once
// A lobbed shot on a high arc: it lands on the target's chest point after one unit of game time,
// following a moving target, and explodes at once where it is when the target dies first.

#include "game/battle/BrevantGBullet.h"

namespace Brevant {

class BrevantGBulletBomb : public BrevantGBullet {
public:
    /// Arc height over the flight distance.
    static constexpr float ARC_HEIGHT = 1.2f;

    void OnBulletHit() override {}

protected:
    void Update() override;
    /// Arc height factor at the current timer.
    virtual float ArcHeight() const { return ARC_HEIGHT; }
};

} // namespace Brevant
