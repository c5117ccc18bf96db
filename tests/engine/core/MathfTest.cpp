#include "engine/core/Mathf.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct DampCase {
    const char* name;
    float from;
    float to;
    float smoothTime;
    float maxSpeed;
    float dt;
};

TEST(MathfSmoothDamp, ConvergesWithoutOvershootOverFrames) {
    const std::vector<DampCase> cases = {
        {"upwards", 0.0f, 10.0f, 0.3f, eng::kInfinity, kDt},
        {"downwards", 5.0f, -3.0f, 0.15f, eng::kInfinity, kDt},
        {"long frames", 0.0f, 1.0f, 0.1f, eng::kInfinity, 0.25f},
        {"speed limited", 100.0f, 0.0f, 0.5f, 20.0f, kDt},
        {"tiny distance", 1.0f, 1.0001f, 0.2f, eng::kInfinity, kDt},
    };
    for (const DampCase& c : cases) {
        SCOPED_TRACE(c.name);
        float value = c.from;
        float velocity = 0.0f;
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        for (int frame = 0; frame < 1200; ++frame) {
            const float next = eng::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, c.dt);
            // Moves only towards the target and never beyond it.
            ASSERT_GE((next - value) * direction, 0.0f) << "frame " << frame;
            ASSERT_LE((next - c.to) * direction, 0.0f) << "frame " << frame;
            value = next;
        }
        EXPECT_NEAR(value, c.to, 1e-4f);
    }
}

TEST(MathfSmoothDamp, SnapsOntoTargetInsteadOfPassingIt) {
    struct Case {
        const char* name;
        float current;
        float target;
        float velocity;
    };
    const std::vector<Case> cases = {
        {"fast upwards", 0.0f, 1.0f, 100.0f},
        {"fast downwards", 1.0f, 0.0f, -100.0f},
        {"resting on target", 2.0f, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float velocity = c.velocity;
        EXPECT_EQ(eng::SmoothDamp(c.current, c.target, velocity, 0.3f, eng::kInfinity, kDt), c.target);
        EXPECT_EQ(velocity, 0.0f);
    }
    // A step that stays short of the target keeps its velocity.
    float velocity = 0.0f;
    const float next = eng::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, eng::kInfinity, kDt);
    EXPECT_GT(next, 0.0f);
    EXPECT_LT(next, 1.0f);
    EXPECT_GT(velocity, 0.0f);
}

TEST(MathfSmoothDamp, MaximumSpeedLimitsTheApproach) {
    const float maxSpeed = 2.0f;
    float value = 0.0f;
    float velocity = 0.0f;
    float fastest = 0.0f;
    for (int frame = 0; frame < 1200; ++frame) {
        const float next = eng::SmoothDamp(value, 100.0f, velocity, 0.5f, maxSpeed, kDt);
        fastest = std::max(fastest, (next - value) / kDt);
        value = next;
    }
    // After 20 s at no more than 2 units/s it is nearly 40 units along, cruising close to the
    // limit.
    EXPECT_LE(fastest, maxSpeed);
    EXPECT_GT(fastest, 0.95f * maxSpeed);
    EXPECT_GT(value, 37.0f);
    EXPECT_LT(value, 40.0f);

    eng::LogCapture log;
    float v = 0.0f;
    EXPECT_EQ(eng::SmoothDamp(3.0f, 10.0f, v, 0.5f, -1.0f, kDt), 3.0f); // negative counts as 0
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "maximum speed"));
}

TEST(MathfSmoothDamp, ZeroOrNegativeSmoothTimeActsAsTheSmallestOne) {
    for (float smoothTime : {0.0f, -1.0f}) {
        SCOPED_TRACE(smoothTime);
        float velocity = 0.0f;
        float smallest = 0.0f;
        const float got = eng::SmoothDamp(0.0f, 10.0f, velocity, smoothTime, eng::kInfinity, kDt);
        const float want = eng::SmoothDamp(0.0f, 10.0f, smallest, 0.0001f, eng::kInfinity, kDt);
        ASSERT_TRUE(std::isfinite(got));
        EXPECT_EQ(got, want);
        EXPECT_EQ(velocity, smallest);
        EXPECT_NEAR(got, 10.0f, 1e-3f); // all but there in a single frame
    }
}

TEST(MathfSmoothDamp, VectorSnapsByDotProductNotPerComponent) {
    // x runs past the target while the whole step still falls short along the approach line:
    // the scalar rule would clamp x, the vector rule keeps going.
    const glm::vec2 current(0.0f, 0.0f);
    const glm::vec2 target(1.0f, 1.0f);
    glm::vec2 velocity(150.0f, -150.0f);
    const glm::vec2 next = eng::SmoothDamp(current, target, velocity, 0.3f, eng::kInfinity, kDt);
    EXPECT_GT(next.x, target.x);
    EXPECT_LT(glm::dot(target - current, next - target), 0.0f);
    EXPECT_NE(velocity, glm::vec2(0.0f));
    float vx = 150.0f;
    EXPECT_EQ(eng::SmoothDamp(0.0f, 1.0f, vx, 0.3f, eng::kInfinity, kDt), 1.0f);

    // Overall past the target: lands on it with zero velocity.
    glm::vec3 v3(300.0f, 300.0f, 0.0f);
    const glm::vec3 target3(1.0f, 1.0f, 0.0f);
    const glm::vec3 snapped = eng::SmoothDamp(glm::vec3(0.0f), target3, v3, 0.3f, eng::kInfinity, kDt);
    EXPECT_EQ(snapped, target3);
    EXPECT_EQ(v3, glm::vec3(0.0f));
}

TEST(MathfSmoothDamp, VectorLimitsTheLengthOfTheDistance) {
    // 50 units away along (0.6, 0.8) with a limit of 1 unit/s: the path is the scalar path of a
    // 50 unit approach at the same limit, along the same line.
    const glm::vec3 target(30.0f, 40.0f, 0.0f);
    glm::vec3 position(0.0f);
    glm::vec3 velocity(0.0f);
    float along = 0.0f;
    float scalarVelocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        position = eng::SmoothDamp(position, target, velocity, 1.0f, 1.0f, kDt);
        along = eng::SmoothDamp(along, 50.0f, scalarVelocity, 1.0f, 1.0f, kDt);
    }
    EXPECT_NEAR(glm::length(position), along, 1e-4f);
    EXPECT_NEAR(position.x / position.y, 0.75f, 1e-3f);
    EXPECT_NEAR(glm::length(velocity), scalarVelocity, 1e-4f);
    EXPECT_LT(glm::length(velocity), 1.0f);
}

TEST(MathfRounding, HalvesGoToEvenAndExtremesSaturate) {
    struct Case {
        float value;
        int round;
        int floor;
        int ceil;
    };
    const std::vector<Case> cases = {
        {0.5f, 0, 0, 1},
        {1.5f, 2, 1, 2},
        {2.5f, 2, 2, 3},
        {3.5f, 4, 3, 4},
        {-0.5f, 0, -1, 0},
        {-2.5f, -2, -3, -2},
        {-3.5f, -4, -4, -3},
        {2.4f, 2, 2, 3},
        {2.6f, 3, 2, 3},
        {-0.4f, 0, -1, 0},
        {7.0f, 7, 7, 7},
        {1e20f, INT_MAX, INT_MAX, INT_MAX},
        {-1e20f, INT_MIN, INT_MIN, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(eng::RoundToInt(c.value), c.round);
        EXPECT_EQ(eng::FloorToInt(c.value), c.floor);
        EXPECT_EQ(eng::CeilToInt(c.value), c.ceil);
    }
}

TEST(MathfBasics, SmallHelpersTable) {
    struct Case {
        const char* name;
        float got;
        float want;
    };
    const std::vector<Case> cases = {
        {"Clamp below", eng::Clamp(-1.0f, 0.0f, 3.0f), 0.0f},
        {"Clamp above", eng::Clamp(5.0f, 0.0f, 3.0f), 3.0f},
        {"Clamp int", static_cast<float>(eng::Clamp(7, -2, 4)), 4.0f},
        {"Clamp01", eng::Clamp01(1.5f), 1.0f},
        {"Lerp clamps t", eng::Lerp(2.0f, 4.0f, 1.5f), 4.0f},
        {"Lerp middle", eng::Lerp(2.0f, 4.0f, 0.25f), 2.5f},
        {"LerpUnclamped", eng::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f},
        {"InverseLerp", eng::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f},
        {"InverseLerp clamps", eng::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f},
        {"InverseLerp equal ends", eng::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f},
        {"MoveTowards partial", eng::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards backwards", eng::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f},
        {"MoveTowards arrives", eng::MoveTowards(0.0f, 1.0f, 3.0f), 1.0f},
        {"Sign of zero", eng::Sign(0.0f), 1.0f},
        {"Sign negative", eng::Sign(-0.1f), -1.0f},
        {"Repeat negative", eng::Repeat(-1.0f, 3.0f), 2.0f},
        {"Repeat beyond", eng::Repeat(7.5f, 3.0f), 1.5f},
        {"DeltaAngle across 0", eng::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle across 360", eng::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle half turn", eng::DeltaAngle(0.0f, 180.0f), 180.0f},
        {"DeltaAngle many turns", eng::DeltaAngle(0.0f, 540.0f), 180.0f},
        {"DeltaAngle negative", eng::DeltaAngle(0.0f, -190.0f), 170.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.got, c.want);
    }
    EXPECT_TRUE(eng::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(eng::Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(eng::Approximately(1.0f, 1.001f));
}

TEST(MathfBasics, RepeatWithoutLengthWarnsAndGivesZero) {
    eng::LogCapture log;
    EXPECT_EQ(eng::Repeat(5.0f, 0.0f), 0.0f);
    EXPECT_EQ(eng::Repeat(5.0f, -2.0f), 0.0f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Repeat"));
}

} // namespace
