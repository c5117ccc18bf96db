#pragma once
// Pops its element in every time it is activated: it grows to full size along an eased curve and
// bulges a little on the way.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Brevant {

class BrevantHScaleOnEnable : public eng::Component {
public:
    /// How fast the pop runs once the delay is over (1.75: the pop takes 1/1.75 s).
    float m_speedFactor = 1.75f;
    /// How far the element bulges beyond full size.
    float m_extra = 0.25f;
    /// Seconds before the pop (negative counts as none).
    float m_delayTimer = 0.0f;

    float GetTimer() const { return m_timer; }
    void SetTimer(float t) { m_timer = t; }
    /// True once the pop has run to its end.
    bool IsFnished() const { return m_timer >= 1.0f; }
    void SetOrgScale(const glm::vec3& s) { m_orgScale = s; }
    const glm::vec3& GetOrgScale() const { return m_orgScale; }
    /// Multiplier on the scale until the next activation.
    void SetScaleFactor(float f) { m_scaleFactor = f; }
    void ResetScaleFactor() { m_scaleFactor = 1.0f; }
    /// A multiplier callers may keep here; the pop curve ignores it.
    void SetFactor(float f) { m_factor = f; }
    float GetFactor() const { return m_factor; }
    /// Switches the element off and on again, so the pop plays once more.
    void ReActive();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float m_factor = 1.0f;
    float m_timer = 0.0f;
    glm::vec3 m_orgScale{1.0f};
    float m_scaleFactor = 1.0f;
    // The curve's last point and its sines; the point starts where no curve can be.
    float m_curveAt = -1.0f;
    float m_grow = 0.0f, m_bulge = 0.0f;
};

} // namespace Brevant
