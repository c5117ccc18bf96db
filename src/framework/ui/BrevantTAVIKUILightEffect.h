#pragma once
// A shine that sweeps across a button forever: a 2 s eased sweep from m_range.x to m_range.y
// (anchored x relative to home), 2 s at rest at the end, then a jump back. Runs on the engine
// clock, so every shine with the same phase moves in step.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Brevant::TAVIK {

class BrevantTAVIKUILightEffect : public eng::Component {
public:
    /// Start and end of the sweep, as x offsets from home.
    glm::vec2 m_range{0.0f};
    /// Phase offset in seconds.
    float m_delayTimer = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Ref<eng::RectTransform> m_rectTransform;
    glm::vec2 m_orgPos{0.0f};
};

} // namespace Brevant::TAVIK
