#include "framework/common/MotionMath.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brevant {
namespace {

// Before the first frame (or with a stopped clock) the frame time may be 0; pace as at 60 fps
// rather than divide by it.
float PacingTime(float dt) { return dt > 0.0f ? dt : 1.0f / 60.0f; }

// The shared decaying wobble: amplitude k * amp dies out while the phase grows.
float Wobble(float k, float amp, float phase, float cycles) {
    return k * amp * std::sin((1.0f - 0.5f * k) * phase * cycles);
}

glm::vec3 DirectionOf(glm::vec3 d, float length) { return length > 0.00001f ? d / length : glm::vec3(0.0f); }

} // namespace

float MotionMath::SmoothStep(float t) {
    t = eng::Clamp01(t);
    return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
}

float MotionMath::SmoothIn(float t) { return SmoothStep(t); }

float MotionMath::SmoothStepFast(float t) {
    t = eng::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

float MotionMath::SmoothOut(float t) { return SmoothStep(1.0f - t); }

float MotionMath::SmoothInOutFactor(float fTime, float fStartIn, float fInDelta, float fStartOut,
                                    float fOutDelta) {
    // The two range checks also keep both divisions away from a zero delta.
    if (fTime <= fStartIn || fTime >= fStartOut + fOutDelta) return 0.0f;
    float r = 1.0f;
    if (fTime <= fStartIn + fInDelta) r = SmoothStep((fTime - fStartIn) / fInDelta);
    if (fTime >= fStartOut) r *= SmoothStep(1.0f - (fTime - fStartOut) / fOutDelta);
    return r;
}

float MotionMath::StepToDesiredValue(float fCurr, float fDesired, float fMaxStep) {
    return eng::Clamp(fDesired - fCurr, -fMaxStep, fMaxStep);
}

glm::vec3 MotionMath::StepToDesiredVector3(glm::vec3 vCurr, glm::vec3 vDesired, float fMaxStep) {
    const glm::vec3 d = vDesired - vCurr;
    const float length = glm::length(d);
    if (!(length > std::numeric_limits<float>::denorm_min())) return glm::vec3(0.0f);
    return DirectionOf(d, length) * std::min(fMaxStep, length);
}

glm::vec4 MotionMath::StepToDesiredColor(glm::vec4 cCurr, glm::vec4 cDesired, float fMaxStep) {
    const glm::vec4 d = cDesired - cCurr;
    const float length = glm::length(d);
    if (length < std::numeric_limits<float>::denorm_min()) return glm::vec4(0.0f);
    if (fMaxStep < length) return d * (fMaxStep / length);
    return d;
}

float MotionMath::Random01() { return eng::Random::Value(); }

float MotionMath::ScaleHandler2(bool bZoomOut, float fTimer, float scaleAmp) {
    if (bZoomOut && fTimer < 0.0f) return 0.0f;
    const float k = std::max(0.0f, 1.0f - 3.0f * fTimer);
    const float phase = bZoomOut ? -PIf : PIf;
    return Wobble(k, scaleAmp, phase, 5.5f) + 1.0f;
}

float MotionMath::ScaleHandler21(bool bZoomOut, float fTimer, float scaleAmp) {
    const float b = -3.0f * fTimer;
    float k = 0.0f;
    float phase = PIf;
    if (bZoomOut) {
        if (fTimer < 0.0f) return 0.0f;
        k = std::max(0.0f, 0.525f * b + 1.0f);
        phase = -PIf;
    } else {
        k = std::max(0.0f, b + 1.0f);
    }
    return Wobble(k, scaleAmp, phase, 5.5f) + 1.0f;
}

float MotionMath::ScaleHandler(bool bDown, float fSpeedFactor, float fTimer) {
    return ScaleHandler(bDown, fSpeedFactor, fTimer, eng::Time::DeltaTime());
}

float MotionMath::ScaleHandler(bool bDown, float /*fSpeedFactor*/, float fTimer, float dt) {
    // The linear part covers its 0.3 of scale in about two frames, whatever the frame rate.
    const float s = 0.14142126f / PacingTime(dt);
    const float a = 0.3f / s;
    const float v = s * fTimer;
    if (bDown) {
        if (fTimer <= a) return 1.0f - v;
        const float k = std::max(0.0f, 2.0f - 3.0f * (fTimer - a));
        return 0.7f * (1.0f - Wobble(k, 0.1f, PIf, 5.5f));
    }
    if (fTimer <= a) return 0.7f + v;
    const float k = std::max(0.0f, 2.0f - 3.0f * std::max(0.0f, fTimer - a));
    return 1.0f + Wobble(k, 0.1f, PIf, 5.5f);
}

float MotionMath::MoveHandler(bool bIn, glm::vec3 vOrgPos, glm::vec3 vDisPos, glm::vec3& vOutPos,
                              float fSpeedFactor, float fTimer) {
    return MoveHandler(bIn, vOrgPos, vDisPos, vOutPos, fSpeedFactor, fTimer, eng::Time::DeltaTime());
}

float MotionMath::MoveHandler(bool bIn, glm::vec3 vOrgPos, glm::vec3 vDisPos, glm::vec3& vOutPos,
                              float fSpeedFactor, float fTimer, float dt) {
    if (fTimer < 0.0f) {
        vOutPos = vOrgPos;
        return bIn ? 0.0f : 1.0f;
    }
    if (glm::length(vOrgPos - vDisPos) < 0.01f) {
        vOutPos = vDisPos;
        return 1.0f;
    }
    const glm::vec3 offset = vDisPos - vOrgPos;
    const float g = glm::length(offset);
    const glm::vec3 dir = DirectionOf(offset, g);
    const float h = g * (0.1f / PacingTime(dt)) * fSpeedFactor;

    if (bIn) {
        // Straight in at speed h, then a landing wobble about the destination.
        const float straight = h > 0.0f ? g / h : std::numeric_limits<float>::infinity();
        if (fTimer <= straight) {
            vOutPos = vOrgPos + dir * h * fTimer;
        } else {
            const float k = std::max(0.0f, 2.0f - 3.0f * (fTimer - straight));
            const float w = Wobble(k, 0.05f, PIf, 3.5f);
            vOutPos = vDisPos + dir * w * g;
        }
        return glm::length(vOutPos - vOrgPos) / g;
    }

    // Out: back away for the first 0.1 s, then accelerate towards and past the destination.
    const float m = eng::Clamp((fTimer - 0.1f) / 0.1f, -1.0f, 1.0f);
    vOutPos = vOrgPos + dir * h * fTimer * m * fSpeedFactor;
    if (glm::dot(vDisPos - vOutPos, dir) > 0.0f) return glm::length(vDisPos - vOutPos) / g;
    vOutPos = vDisPos;
    return -1.0f;
}

bool MotionMath::LineSegmentsIntersection(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 p4,
                                          glm::vec3& intersection) {
    intersection = glm::vec3(0.0f);
    const glm::vec2 d1(p2.x - p1.x, p2.y - p1.y);
    const glm::vec2 d2(p4.x - p3.x, p4.y - p3.y);
    const float den = d1.x * d2.y - d1.y * d2.x;
    if (den == 0.0f) return false; // parallel or degenerate
    const glm::vec2 c(p3.x - p1.x, p3.y - p1.y);
    const float v = (d1.y * c.x - d1.x * c.y) / den;
    if (v < 0.0f || v > 1.0f) return false;
    const float u = (c.x * d2.y - c.y * d2.x) / den;
    if (u < 0.0f || u > 1.0f) return false;
    intersection = glm::vec3(p1.x + d1.x * u, p1.y + d1.y * u, 0.0f);
    return true;
}

} // namespace Brevant
