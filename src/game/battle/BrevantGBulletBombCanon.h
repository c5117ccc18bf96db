#pragma once
// A lobbed shot whose arc rises more gently at first: the height factor grows from 0 to 1 over
// the first fifth of the flight.

#include "game/battle/BrevantGBulletBomb.h"

namespace Brevant {

class BrevantGBulletBombCanon : public BrevantGBulletBomb {
public:
    void OnBulletHit() override {}

protected:
    void Update() override { BrevantGBulletBomb::Update(); }
    float ArcHeight() const override;
};

} // namespace Brevant
