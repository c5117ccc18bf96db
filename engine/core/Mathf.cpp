#include "engine/core/Mathf.h"

#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// Float to int without undefined behaviour: NaN reads as 0 and huge values saturate.
int SaturatingInt(float rounded) {
    if (std::isnan(rounded)) return 0;
    constexpr float kMax = 2147483520.0f; // the largest float below 2^31
    if (rounded >= kMax) return std::numeric_limits<int>::max();
    if (rounded <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

// Shared smoothing factors: omega and the polynomial approximation of exp(-omega * dt).
struct DampFactors {
    float smoothTime;
    float omega;
    float decay;
};

DampFactors MakeDampFactors(float smoothTime, float deltaTime) {
    DampFactors f{};
    f.smoothTime = std::max(0.0001f, smoothTime);
    f.omega = 2.0f / f.smoothTime;
    float x = f.omega * deltaTime;
    f.decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    return f;
}

float CheckedMaxSpeed(float maxSpeed) {
    if (maxSpeed < 0.0f) {
        Log::Warning(fmt::format("SmoothDamp: negative maximum speed {} treated as 0", maxSpeed));
        return 0.0f;
    }
    return maxSpeed;
}

float CheckedDeltaTime(float deltaTime) {
    if (deltaTime < 0.0f) {
        Log::Warning(fmt::format("SmoothDamp: negative frame time {} treated as 0", deltaTime));
        return 0.0f;
    }
    return deltaTime;
}

template <glm::length_t N>
glm::vec<N, float> SmoothDampVector(glm::vec<N, float> current, glm::vec<N, float> target,
                                    glm::vec<N, float>& velocity, float smoothTime, float maxSpeed,
                                    float deltaTime) {
    using Vec = glm::vec<N, float>;
    deltaTime = CheckedDeltaTime(deltaTime);
    const DampFactors f = MakeDampFactors(smoothTime, deltaTime);
    Vec d = current - target;
    const float maxLength = CheckedMaxSpeed(maxSpeed) * f.smoothTime;
    const float lengthSq = glm::dot(d, d);
    if (lengthSq > maxLength * maxLength) d = d / std::sqrt(lengthSq) * maxLength;
    const Vec limitedTarget = current - d;
    const Vec k = (velocity + f.omega * d) * deltaTime;
    velocity = (velocity - f.omega * k) * f.decay;
    Vec result = limitedTarget + (d + k) * f.decay;
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Vec(0.0f);
    }
    return result;
}

} // namespace

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Approximately(float a, float b) {
    const float relative = 1e-6f * std::max(std::fabs(a), std::fabs(b));
    const float tolerance = std::max(relative, std::numeric_limits<float>::epsilon() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

float Repeat(float t, float length) {
    if (!(length > 0.0f)) {
        Log::Warning(fmt::format("Repeat: length {} is not positive, result 0", length));
        return 0.0f;
    }
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

int RoundToInt(float f) { return SaturatingInt(std::nearbyint(f)); }

int FloorToInt(float f) { return SaturatingInt(std::floor(f)); }

int CeilToInt(float f) { return SaturatingInt(std::ceil(f)); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    deltaTime = CheckedDeltaTime(deltaTime);
    const DampFactors f = MakeDampFactors(smoothTime, deltaTime);
    const float maxChange = CheckedMaxSpeed(maxSpeed) * f.smoothTime;
    const float d = Clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - d;
    const float k = (velocity + f.omega * d) * deltaTime;
    velocity = (velocity - f.omega * k) * f.decay;
    float result = limitedTarget + (d + k) * f.decay;
    // Never pass the target: it lay above and we went beyond it, or at or below and we reached it.
    if ((target > current) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

bool SameBits(float a, float b) {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

} // namespace eng
