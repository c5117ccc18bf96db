#pragma once
// Fades its element in from transparent every time it is activated, through the element's
// CanvasGroup.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Brevant {

class BrevantHFadeInUI : public eng::Component {
public:
    /// Opacity gained per second at m_speed 1.
    static constexpr float FADE_IN_SPEED = 2.0f;

    /// Multiplies the fade speed (1: opaque after 0.5 s).
    float m_speed = 1.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
    bool m_warned = false;
};

} // namespace Brevant
