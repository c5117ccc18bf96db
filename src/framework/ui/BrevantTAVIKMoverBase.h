#pragma once
// What the three slide-in movers share: an element waits out its delay at the out position, then
// eases its in/out factor towards the wanted one (critically damped), and switches itself off
// once it has slid out. The movers differ only in where the position goes, which extra offset
// they add and how the delay timer runs, so those are the hooks.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Brevant::TAVIK {

class BrevantTAVIKMoverBase : public eng::Component {
public:
    /// Seconds to wait at the out position after each activation (set before activating).
    float m_delayTimer = 0.0f;
    /// Smoothing time of the slide; also speeds up the delay timer.
    float m_speedFactor = 1.0f;

    /// Switches the element off (when on) and on again: the slide-in starts over.
    void SetIn();
    /// Slides back in without starting over (turns an element that is sliding out around).
    void SetIn2();
    /// Starts sliding out; the element switches itself off once it is out.
    void SetOut();
    /// True while sliding out.
    bool IsMovingOut() const;
    /// True once the element is (nearly) in and not sliding out.
    bool IsDone() const;
    /// 0 = out, 1 = in.
    float GetFactor() const { return m_factor; }

protected:
    BrevantTAVIKMoverBase() = default;

    void OnEnable() override;
    void Update() override;

    /// Records the home pose (first activation only).
    virtual void RecordHome();
    /// Clears the offset added on top of home (every activation).
    virtual void ResetExtraOffset() = 0;
    /// The offset added on top of home.
    virtual glm::vec3 ExtraOffset() const = 0;
    /// Home to out position.
    virtual glm::vec3 OutOffset() const = 0;
    /// Puts the element at a position.
    virtual void WritePosition(const glm::vec3& position);
    /// Puts the element at its pose for factor f (0 = out, 1 = in).
    virtual void WritePose(float f);
    /// How far the delay timer advances this frame.
    virtual float TimerStep(float deltaTime) const;

    float m_timer = 0.0f;
    bool m_firstTime = true;
    glm::vec3 m_orgPos{0.0f};
    float m_factor = 0.0f;
    float m_factorVel = 0.0f;
    float m_desiredFactor = 0.0f;
};

} // namespace Brevant::TAVIK
