#pragma once
// The HUD's wave meter: a bar that fills as the opponent castle loses health.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
}

namespace Brevant {

class BrevantGWaveMeter : public eng::Component {
public:
    eng::Ref<eng::Image> m_fill;
    float m_percentage = 0.0f;

    /// Fill 0..1 (clamped).
    void SetPercentage(float percentage);
    float GetPercentage() const { return m_percentage; }
};

} // namespace Brevant
