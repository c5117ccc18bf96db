#pragma once
// Shakes a video-offer button when the player asks for a rewarded video that is not there yet:
// one second of swings that die away, with a failure pulse. Switched off except while it shakes.

#include "engine/core/Component.h"

namespace Brevant {

class BrevantHVideoAdButtonBehavior : public eng::Component {
public:
    /// Largest swing, degrees about the screen axis.
    static constexpr float MAX_ANGLE = 17.5f;

    /// Seconds into the shake; starts past its end so an enable without a start ends at once.
    float m_timer = 10.0f;

    /// Starts (or restarts) the shake with a failure pulse; nothing on an inactive button.
    void StartBehaviour();
    bool IsShaking() const { return Enabled() && m_timer < 1.0f; }

protected:
    void Awake() override;
    void Update() override;
    /// What a start gives besides the shake: a failure pulse.
    virtual void OnStarted();
};

} // namespace Brevant
