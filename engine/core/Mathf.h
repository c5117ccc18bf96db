#pragma once
// Generic float math used across the engine and the game: clamping, interpolation, rounding and
// the critically damped smoothing step. Pure functions; time is always passed in explicitly.

#include <glm/glm.hpp>

#include <cstring>
#include <limits>

namespace eng {

/// Pi in single precision.
inline constexpr float kPi = 3.1415927f;
/// Positive infinity; the "no limit" value for maxSpeed.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// value limited to [min, max] (min wins when the bounds are swapped).
float Clamp(float value, float min, float max);
/// value limited to [min, max] (min wins when the bounds are swapped).
int Clamp(int value, int min, int max);
/// value limited to [0, 1].
float Clamp01(float value);

/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
/// a + (b - a) * t, t not clamped.
float LerpUnclamped(float a, float b, float t);
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// current moved towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);

/// True when a and b differ by less than 1e-6 of the larger magnitude (8 * FLT_EPSILON near 0).
bool Approximately(float a, float b);
/// 1 for zero and positive values, -1 for negative ones.
float Sign(float f);
/// t wrapped into [0, length); 0 (with a warning) when length is not positive.
float Repeat(float t, float length);
/// The shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

/// Rounded to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4); saturates, NaN -> 0.
int RoundToInt(float f);
/// True when both floats have the same bit pattern (tells -0 from 0, matches NaN with itself).
bool SameBits(float a, float b);
/// The same for vectors, quaternions and other plain values: equal in every bit.
template <class V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}
/// Rounded down; saturates, NaN -> 0.
int FloorToInt(float f);
/// Rounded up; saturates, NaN -> 0.
int CeilToInt(float f);

/// One critically damped smoothing step from current towards target over deltaTime seconds.
/// velocity is the caller's state; smoothTime below 0.0001 counts as 0.0001; maxSpeed (kInfinity
/// for none) limits the distance taken into account to maxSpeed * smoothTime; the step never
/// passes the target (it then lands on it with zero velocity).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// The vector smoothing step: the distance is limited as a length, the snap uses a dot product.
glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
/// The vector smoothing step: the distance is limited as a length, the snap uses a dot product.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

} // namespace eng
