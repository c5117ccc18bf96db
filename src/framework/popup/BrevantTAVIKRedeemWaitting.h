#pragma once
// The spinner inside a waiting icon: a quarter turn per second about its own forward axis.

#include "engine/core/Component.h"

namespace Brevant::TAVIK {

class BrevantTAVIKRedeemWaitting : public eng::Component {
public:
    /// Degrees per second (negative: clockwise on screen).
    static constexpr float TURN_SPEED = -90.0f;

protected:
    void Update() override;
};

} // namespace Brevant::TAVIK
