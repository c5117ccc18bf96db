#pragma once
// Pops its element in with a decaying scale wobble every time it is activated, after a fixed or
// a random delay.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Brevant::TAVIK {

class BrevantTAVIKScaleOnEnable : public eng::Component {
public:
    /// Strength of the wobble (0.4: appears at about 0.72 of its size).
    float m_scaleAmp = 0.4f;
    /// Seconds before the pop; negative: a random delay from m_delayRange instead.
    float m_delayTimer = 0.0f;
    /// Delay range in seconds (x..y) used when m_delayTimer is negative; (0, 0): no delay.
    glm::vec2 m_delayRange{0.0f};

    float GetTimer() const { return m_timer; }
    void SetTimer(float t) { m_timer = t; }
    /// True once a second has passed since the pop began.
    bool IsFnished() const { return m_timer >= 1.0f; }
    /// The full-size scale the pop grows to.
    void SetOrgScale(const glm::vec3& s) { m_orgScale = s; }
    /// Multiplier on the scale, set by code.
    void SetFactor(float f) { m_factor = f; }
    float GetFactor() const { return m_factor; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float m_timer = 0.0f;
    glm::vec3 m_orgScale{1.0f};
    float m_factor = 1.0f;
};

} // namespace Brevant::TAVIK
