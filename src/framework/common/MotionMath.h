#pragma once
// The easing and stepping functions behind WMath and BrevantHMathHelper: eased progress curves,
// capped steps towards a target and decaying wobble curves for scale and position pops. The two
// classes only derive from this one, so they always give the same results.

#include <glm/glm.hpp>

namespace Brevant {

class MotionMath {
public:
    MotionMath() = delete; // static functions only

    static constexpr float PIf = 3.1415927f;
    static constexpr float BUBBLOID_MOVE_H_IN_TIME = 2.0f;
    static constexpr float BUBBLOID_MOVE_H_OUT_TIME = 2.0f;
    static constexpr float EXITMOVEMENT_SCALE_FACTOR = 0.5f;
    static constexpr float EXITMOVEMENT_TIMER = 0.1f;
    static constexpr float EXITMOVEMENT_TIMER2 = 0.25f;
    static constexpr float BUBBLOID_SCALE_H_DOWN_FACTOR = 0.7f;
    static constexpr float BUBBLOID_SCALE_H_DOWN_FACTOR2 = 0.2f;
    static constexpr float BUBBLOID_SCALE_H_NORMAL_FACTOR = 1.0f;
    static constexpr float BUBBLOID_SCALE_H_TIMER_FACTOR = 2.0f;

    /// Smooth ease in and out, t clamped to [0, 1]: t^3 (t (6t - 15) + 10).
    static float SmoothStep(float t);
    /// The same curve as SmoothStep.
    static float SmoothIn(float t);
    /// Cheaper ease, t clamped to [0, 1]: t^2 (3 - 2t).
    static float SmoothStepFast(float t);
    /// SmoothStep(1 - t): eases from 1 down to 0.
    static float SmoothOut(float t);
    /// 0 outside [fStartIn, fStartOut + fOutDelta]; eases in over fInDelta, holds 1, eases out over
    /// fOutDelta from fStartOut.
    static float SmoothInOutFactor(float fTime, float fStartIn, float fInDelta, float fStartOut,
                                   float fOutDelta);

    /// The step (not the new value): fDesired - fCurr clamped to [-fMaxStep, fMaxStep].
    static float StepToDesiredValue(float fCurr, float fDesired, float fMaxStep);
    /// The step vector towards vDesired, at most fMaxStep long; zero when already (nearly) there.
    static glm::vec3 StepToDesiredVector3(glm::vec3 vCurr, glm::vec3 vDesired, float fMaxStep);
    /// The step towards cDesired in (r, g, b, a), at most fMaxStep long.
    static glm::vec4 StepToDesiredColor(glm::vec4 cCurr, glm::vec4 cDesired, float fMaxStep);

    /// Uniform random number in [0, 1] from the engine's shared generator.
    static float Random01();

    /// Scale pop around 1 that wobbles out within 1/3 s; 0 for a zoom-out that has not started.
    static float ScaleHandler2(bool bZoomOut, float fTimer, float scaleAmp);
    /// ScaleHandler2 with a slower zoom-out (about 0.635 s).
    static float ScaleHandler21(bool bZoomOut, float fTimer, float scaleAmp);
    /// Press-down (to 0.7) or release (back to 1) scale curve, paced by the current frame time.
    static float ScaleHandler(bool bDown, float fSpeedFactor, float fTimer);
    /// ScaleHandler paced by the frame time dt (dt <= 0 counts as 1/60).
    static float ScaleHandler(bool bDown, float fSpeedFactor, float fTimer, float dt);
    /// Position on a move-in (with a landing wobble) or move-out path, paced by the current frame
    /// time. Returns the move-in progress, the move-out remaining share, or -1 once moved out.
    static float MoveHandler(bool bIn, glm::vec3 vOrgPos, glm::vec3 vDisPos, glm::vec3& vOutPos,
                             float fSpeedFactor, float fTimer);
    /// MoveHandler paced by the frame time dt (dt <= 0 counts as 1/60).
    static float MoveHandler(bool bIn, glm::vec3 vOrgPos, glm::vec3 vDisPos, glm::vec3& vOutPos,
                             float fSpeedFactor, float fTimer, float dt);

    /// Whether segments p1-p2 and p3-p4 cross in the x-y plane; intersection gets the point
    /// (z = 0), or (0, 0, 0) when they do not cross.
    static bool LineSegmentsIntersection(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 p4,
                                         glm::vec3& intersection);
};

} // namespace Brevant
