#pragma once
// Shakes the full-board bonus text sideways for a moment, once every five seconds.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Brevant {

class BrevantGNodeStatusBonusAnim : public eng::Component {
public:
    /// Seconds in the five-second cycle.
    static constexpr float CYCLE = 5.0f;

    /// The entity that shakes (this entity when left empty).
    eng::Ref<eng::Entity> m_holder;
    /// Seconds since the last shake began.
    float m_time = 0.0f;

protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace Brevant
