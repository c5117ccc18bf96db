/*
 * Pins down the motion helpers by comparing them with known numbers: easing curves, capped steps,
 * scale wobbles, moves in and out, segment crossing and random draws. The handlers are tested as
 * functions of an elapsed timer and a frame time, so one call with a chosen timer checks one point
 * of an animation without playing the frames before it. The clock and the random generator are the
 * shared state here, and the tests that need them set them up first.
 */
#include "framework/common/WMath.h"
#include "helpers/BrevantHMathHelper.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Both names must give the same results; every test runs against each.
template <class M>
class MotionMathTest : public ::testing::Test {};
using MotionMathClasses = ::testing::Types<Brevant::WMath, Brevant::BrevantHMathHelper>;
// Instantiates each TYPED_TEST below once per class in the list, with TypeParam as the class under
// test.
TYPED_TEST_SUITE(MotionMathTest, MotionMathClasses);

struct ValueCase {
    const char* name;
    float got;
    float want;
};

// A tolerance of 0 demands equality, which the constants use; the wobble tables need a looser one
// because their expected values are rounded decimals.
void ExpectTable(const std::vector<ValueCase>& cases, float tolerance = 1e-6f) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.got, c.want, tolerance);
    }
}

void ExpectVec(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TYPED_TEST(MotionMathTest, ConstantsKeepTheirValues) {
    using M = TypeParam;
    ExpectTable(
        {
            {"PIf", M::PIf, 3.1415927f},
            {"BUBBLOID_MOVE_H_IN_TIME", M::BUBBLOID_MOVE_H_IN_TIME, 2.0f},
            {"BUBBLOID_MOVE_H_OUT_TIME", M::BUBBLOID_MOVE_H_OUT_TIME, 2.0f},
            {"EXITMOVEMENT_SCALE_FACTOR", M::EXITMOVEMENT_SCALE_FACTOR, 0.5f},
            {"EXITMOVEMENT_TIMER", M::EXITMOVEMENT_TIMER, 0.1f},
            {"EXITMOVEMENT_TIMER2", M::EXITMOVEMENT_TIMER2, 0.25f},
            {"BUBBLOID_SCALE_H_DOWN_FACTOR", M::BUBBLOID_SCALE_H_DOWN_FACTOR, 0.7f},
            {"BUBBLOID_SCALE_H_DOWN_FACTOR2", M::BUBBLOID_SCALE_H_DOWN_FACTOR2, 0.2f},
            {"BUBBLOID_SCALE_H_NORMAL_FACTOR", M::BUBBLOID_SCALE_H_NORMAL_FACTOR, 1.0f},
            {"BUBBLOID_SCALE_H_TIMER_FACTOR", M::BUBBLOID_SCALE_H_TIMER_FACTOR, 2.0f},
        },
        0.0f);
}

TYPED_TEST(MotionMathTest, EasingAndStepEdgeCases) {
    using M = TypeParam;
    // SmoothStep fits 6t^5 - 15t^4 + 10t^3: at 0.25 that is 0.015625 * 6.625 = 0.103515625, and
    // SmoothOut gives 1 minus it. SmoothStepFast fits 3t^2 - 2t^3, so 0.1875 - 0.03125 = 0.15625.
    // SmoothInOutFactor rises from 1 to 2 and falls from 3 to 4 here; when both ramps cover the
    // same second, their halves multiply to 0.25. StepToDesiredValue returns the signed step, not
    // the new value: from 3 towards 10 with a cap of 2 it gives 2, not 5.
    ExpectTable({
        {"SmoothStep(0.5)", M::SmoothStep(0.5f), 0.5f},
        {"SmoothStep(-1) clamps", M::SmoothStep(-1.0f), 0.0f},
        {"SmoothStep(2) clamps", M::SmoothStep(2.0f), 1.0f},
        {"SmoothStep(0.25)", M::SmoothStep(0.25f), 0.103515625f},
        {"SmoothIn(0.25)", M::SmoothIn(0.25f), 0.103515625f},
        {"SmoothOut(0.25)", M::SmoothOut(0.25f), 0.896484375f},
        {"SmoothStepFast(0.25)", M::SmoothStepFast(0.25f), 0.15625f},
        {"SmoothStepFast(3) clamps", M::SmoothStepFast(3.0f), 1.0f},
        {"InOut before start", M::SmoothInOutFactor(0.5f, 1.0f, 1.0f, 3.0f, 1.0f), 0.0f},
        {"InOut at start", M::SmoothInOutFactor(1.0f, 1.0f, 1.0f, 3.0f, 1.0f), 0.0f},
        {"InOut easing in", M::SmoothInOutFactor(1.5f, 1.0f, 1.0f, 3.0f, 1.0f), 0.5f},
        {"InOut holding", M::SmoothInOutFactor(2.5f, 1.0f, 1.0f, 3.0f, 1.0f), 1.0f},
        {"InOut easing out", M::SmoothInOutFactor(3.5f, 1.0f, 1.0f, 3.0f, 1.0f), 0.5f},
        {"InOut at end", M::SmoothInOutFactor(4.0f, 1.0f, 1.0f, 3.0f, 1.0f), 0.0f},
        {"InOut overlapping", M::SmoothInOutFactor(1.5f, 1.0f, 1.0f, 1.0f, 1.0f), 0.25f},
        {"Step capped up", M::StepToDesiredValue(3.0f, 10.0f, 2.0f), 2.0f},
        {"Step short", M::StepToDesiredValue(3.0f, 2.0f, 2.0f), -1.0f},
        {"Step capped down", M::StepToDesiredValue(3.0f, -10.0f, 2.0f), -2.0f},
    });
}

TYPED_TEST(MotionMathTest, StepToDesiredVectorAndColor) {
    using M = TypeParam;
    const glm::vec3 from(1.0f, 2.0f, 3.0f);
    ExpectVec(M::StepToDesiredVector3(from, from, 1.0f), glm::vec3(0.0f), 0.0f);
    // Too short to have a direction: no step at all, not a step of length |d|.
    ExpectVec(M::StepToDesiredVector3(from, from + glm::vec3(5e-6f, 0.0f, 0.0f), 1.0f), glm::vec3(0.0f),
              0.0f);
    // The distance is 0.5, under the cap of 2, so the whole difference comes back and the target
    // is reached exactly.
    ExpectVec(M::StepToDesiredVector3(from, from + glm::vec3(0.3f, 0.0f, 0.4f), 2.0f),
              glm::vec3(0.3f, 0.0f, 0.4f), 1e-6f);
    // The distance is 5 and the cap 2, so the difference is scaled by 2/5. The cap applies to the
    // length, not to each axis, which keeps the direction.
    ExpectVec(M::StepToDesiredVector3(from, from + glm::vec3(3.0f, 4.0f, 0.0f), 2.0f),
              glm::vec3(1.2f, 1.6f, 0.0f), 1e-5f);

    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(M::StepToDesiredColor(grey, grey, 0.1f), glm::vec4(0.0f));
    // Alpha counts towards the length like the other channels: 0.03 and -0.04 make 0.05, which is
    // under the cap of 0.1.
    const glm::vec4 near = M::StepToDesiredColor(grey, grey + glm::vec4(0.0f, 0.03f, 0.0f, -0.04f), 0.1f);
    EXPECT_NEAR(near.y, 0.03f, 1e-6f);
    EXPECT_NEAR(near.w, -0.04f, 1e-6f);
    // A length of 0.5 against a cap of 0.25 halves each channel, giving 0.15 and -0.2.
    const glm::vec4 far = M::StepToDesiredColor(grey, grey + glm::vec4(0.3f, 0.0f, 0.0f, -0.4f), 0.25f);
    EXPECT_NEAR(far.x, 0.15f, 1e-6f);
    EXPECT_NEAR(far.w, -0.2f, 1e-6f);
}

TYPED_TEST(MotionMathTest, ScaleHandler2WobblesForAThirdOfASecond) {
    using M = TypeParam;
    const float amp = 0.3f;
    // The first frame already stands off the resting size by 0.7071 of the amplitude, above it for
    // a pop (1.212) and below it for a zoom-out (0.788). A negative timer hides a zoom-out at
    // scale 0. Once settled the amplitude no longer matters, which the row with 5 shows.
    ExpectTable({
        {"pop at start", M::ScaleHandler2(false, 0.0f, amp), 1.0f + 0.70710678f * amp},
        {"zoom-out at start", M::ScaleHandler2(true, 0.0f, amp), 1.0f - 0.70710678f * amp},
        {"zoom-out not started", M::ScaleHandler2(true, -0.1f, amp), 0.0f},
        {"settled at 1/3", M::ScaleHandler2(false, 1.0f / 3.0f, amp), 1.0f},
        {"settled later", M::ScaleHandler2(false, 0.5f, 5.0f), 1.0f},
        {"zoom-out settled", M::ScaleHandler2(true, 1.0f / 3.0f, amp), 1.0f},
    });
    EXPECT_GT(std::abs(M::ScaleHandler2(false, 0.3f, amp) - 1.0f), 1e-3f); // still moving
}

TYPED_TEST(MotionMathTest, ScaleHandler21ZoomsOutMoreSlowly) {
    using M = TypeParam;
    const float amp = 0.3f;
    // The zoom-out runs at 0.525 of the pop's pace, so its third of a second stretches to 1 /
    // 1.575.
    const float zoomOutEnd = 1.0f / (3.0f * 0.525f); // about 0.635 s
    // At 0.6 s the zoom-out is still 0.0147 above 1, while a pop has been at rest since 1/3 s. The
    // settled row adds 1e-4 s so that rounding cannot leave the timer just short of the end.
    ExpectTable({
        {"pop at start", M::ScaleHandler21(false, 0.0f, amp), 1.0f + 0.70710678f * amp},
        {"zoom-out at start", M::ScaleHandler21(true, 0.0f, amp), 1.0f - 0.70710678f * amp},
        {"zoom-out not started", M::ScaleHandler21(true, -0.1f, amp), 0.0f},
        {"pop settled at 1/3", M::ScaleHandler21(false, 1.0f / 3.0f, amp), 1.0f},
        {"zoom-out at 0.6", M::ScaleHandler21(true, 0.6f, amp), 1.0f + 0.0489069f * amp},
        {"zoom-out settled", M::ScaleHandler21(true, zoomOutEnd + 1e-4f, amp), 1.0f},
    });
    EXPECT_GT(std::abs(M::ScaleHandler21(true, 0.5f, amp) - 1.0f), 1e-3f);
}

TYPED_TEST(MotionMathTest, ScaleHandlerPressesDownAndReleases) {
    using M = TypeParam;
    // With a frame of 1/60 s this is 0.005 / 0.1414, about 0.0354 s. It grows with the frame time,
    // so the table depends on passing kDt.
    const float a = 0.3f * kDt / 0.14142126f; // end of the linear part, about two frames
    // Pressing goes from 1 to 0.7 in a straight line, so half of that time gives 0.85, and
    // releasing runs the same way back. The wobble that follows swings around the end value, below
    // 0.7 or above 1, and has died out a second later.
    ExpectTable(
        {
            {"down starts at 1", M::ScaleHandler(true, 1.0f, 0.0f, kDt), 1.0f},
            {"down halfway", M::ScaleHandler(true, 1.0f, a / 2.0f, kDt), 0.85f},
            {"down reaches 0.7", M::ScaleHandler(true, 1.0f, a, kDt), 0.7f},
            {"down wobbles", M::ScaleHandler(true, 1.0f, a + 0.1f, kDt), 0.6378227f},
            {"down rests at 0.7", M::ScaleHandler(true, 1.0f, a + 1.0f, kDt), 0.7f},
            {"up starts at 0.7", M::ScaleHandler(false, 1.0f, 0.0f, kDt), 0.7f},
            {"up reaches 1", M::ScaleHandler(false, 1.0f, a, kDt), 1.0f},
            {"up wobbles", M::ScaleHandler(false, 1.0f, a + 0.1f, kDt), 1.0888248f},
            {"up rests at 1", M::ScaleHandler(false, 1.0f, a + 1.0f, kDt), 1.0f},
            {"speed factor unused", M::ScaleHandler(true, 3.0f, a / 2.0f, kDt), 0.85f},
            {"zero dt paces at 60 fps", M::ScaleHandler(true, 1.0f, a / 2.0f, 0.0f), 0.85f},
        },
        1e-5f);
}

TYPED_TEST(MotionMathTest, MoveHandlerMovesInAndLands) {
    using M = TypeParam;
    const glm::vec3 org(0.0f);
    const glm::vec3 dis(10.0f, 0.0f, 0.0f);
    // Ten units in 1/6 s is 60 units per second. The time does not depend on the distance, so a
    // longer path is travelled faster.
    const float straight = 1.0f / 6.0f; // dt / (0.1 * speed factor) at speed factor 1
    struct Case {
        float speedFactor;
        float timer;
        float wantX;
        float wantProgress;
    };
    // The returned progress is the share of the path covered, and it may pass 1 while the landing
    // wobbles. Doubling the speed factor halves the straight part, but 0.2 s after landing both
    // speeds stand at 9.89, so the wobble itself keeps its pace.
    const std::vector<Case> cases = {
        {1.0f, -0.5f, 0.0f, 0.0f}, // not started: at the origin
        {1.0f, 0.0f, 0.0f, 0.0f},
        {1.0f, 0.1f, 6.0f, 0.6f}, // straight in at 60 units/s
        {1.0f, straight, 10.0f, 1.0f},
        {1.0f, straight + 0.2f, 9.8904959f, 0.9890496f}, // landing wobble
        {1.0f, straight + 0.5f, 10.2309699f, 1.0230970f},
        {1.0f, straight + 1.0f, 10.0f, 1.0f}, // settled
        {2.0f, 0.05f, 6.0f, 0.6f},            // twice as fast
        {2.0f, straight / 2.0f + 0.2f, 9.8904959f, 0.9890496f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speedFactor << " timer " << c.timer);
        // A start value far from the path shows that the position is written even when the timer
        // is negative.
        glm::vec3 pos(-99.0f);
        const float progress = M::MoveHandler(true, org, dis, pos, c.speedFactor, c.timer, kDt);
        ExpectVec(pos, glm::vec3(c.wantX, 0.0f, 0.0f));
        EXPECT_NEAR(progress, c.wantProgress, 1e-5f);
    }

    // Along a diagonal the path follows the direction: 3 of 5 units after 0.1 s.
    glm::vec3 pos(0.0f);
    // The path is (3, 4), 5 units long. A progress of 0.6 adds 1.8 and 2.4 to the origin (1, 2).
    EXPECT_NEAR(
        M::MoveHandler(true, glm::vec3(1.0f, 2.0f, 0.0f), glm::vec3(4.0f, 6.0f, 0.0f), pos, 1.0f, 0.1f, kDt),
        0.6f, 1e-5f);
    ExpectVec(pos, glm::vec3(2.8f, 4.4f, 0.0f));

    // Already there: lands on the destination at once.
    const glm::vec3 close = dis + glm::vec3(0.005f, 0.0f, 0.0f);
    // With 0.005 units to go, the timer of 0 that would otherwise mean the origin gives full
    // progress instead.
    EXPECT_EQ(M::MoveHandler(true, dis, close, pos, 1.0f, 0.0f, kDt), 1.0f);
    ExpectVec(pos, close, 0.0f);
}

TYPED_TEST(MotionMathTest, MoveHandlerMovesOutAndArrives) {
    using M = TypeParam;
    const glm::vec3 org(0.0f);
    const glm::vec3 dis(10.0f, 0.0f, 0.0f);
    struct Case {
        float speedFactor;
        float timer;
        float wantX;
        float wantResult;
    };
    // Here the result is the share still to go, so it starts at 1 and exceeds 1 while backing
    // away; -1 marks arrival. The rows before arrival fit x = s * s * (600t^2 - 60t) for a started
    // timer t and speed factor s. At s = 1 and t = 0.15 that is 13.5 - 9 = 4.5, and at s = 2 and t
    // = 0.12 it is 4 * 1.44 = 5.76. At t = 0.2 it would be 12, beyond the 10 units, hence the
    // snap.
    const std::vector<Case> cases = {
        {1.0f, -0.5f, 0.0f, 1.0f}, // not started
        {1.0f, 0.0f, 0.0f, 1.0f},
        {1.0f, 0.05f, -1.5f, 1.15f}, // backs away first
        {1.0f, 0.15f, 4.5f, 0.55f},  // then accelerates towards the destination
        {1.0f, 0.2f, 10.0f, -1.0f},  // past it: snapped onto it, arrived
        {1.0f, 1.0f, 10.0f, -1.0f},
        {2.0f, 0.12f, 5.76f, 0.424f}, // the speed factor counts twice on the way out
        {2.0f, 0.15f, 10.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speedFactor << " timer " << c.timer);
        glm::vec3 pos(-99.0f);
        const float result = M::MoveHandler(false, org, dis, pos, c.speedFactor, c.timer, kDt);
        ExpectVec(pos, glm::vec3(c.wantX, 0.0f, 0.0f));
        EXPECT_NEAR(result, c.wantResult, 1e-5f);
    }
    // A zero frame time paces as 60 frames per second instead of dividing by zero.
    glm::vec3 paced(0.0f);
    // The same 0.55 as in the table row for 0.15 s, which was computed with kDt.
    EXPECT_NEAR(M::MoveHandler(false, org, dis, paced, 1.0f, 0.15f, 0.0f), 0.55f, 1e-5f);
}

TYPED_TEST(MotionMathTest, FrameTimeOverloadsReadTheEngineClock) {
    using M = TypeParam;
    const auto savedStep = eng::Time::FixedStep();
    // A fixed step would override the frame time given to BeginFrame, so it is switched off and
    // put back at the end.
    eng::Time::SetFixedStep(std::nullopt);
    eng::Time::BeginFrame(1.0f / 30.0f);
    const float clockDt = eng::Time::DeltaTime();
    ASSERT_GT(clockDt, 0.0f);

    EXPECT_EQ(M::ScaleHandler(true, 1.0f, 0.05f), M::ScaleHandler(true, 1.0f, 0.05f, clockDt));
    // The frame time sets the length of the linear part, so a clock at 1/30 s must differ from kDt
    // here. Without this check, an overload that ignored the clock and assumed 60 fps could go
    // unnoticed.
    EXPECT_NE(M::ScaleHandler(true, 1.0f, 0.05f), M::ScaleHandler(true, 1.0f, 0.05f, kDt));
    glm::vec3 fromClock(0.0f);
    glm::vec3 explicitDt(0.0f);
    const glm::vec3 dis(10.0f, 0.0f, 0.0f);
    EXPECT_EQ(M::MoveHandler(true, glm::vec3(0.0f), dis, fromClock, 1.0f, 0.1f),
              M::MoveHandler(true, glm::vec3(0.0f), dis, explicitDt, 1.0f, 0.1f, clockDt));
    EXPECT_EQ(fromClock, explicitDt);

    eng::Time::Reset();
    eng::Time::SetFixedStep(savedStep);
}

TYPED_TEST(MotionMathTest, LineSegmentsIntersection) {
    using M = TypeParam;
    struct Case {
        const char* name;
        glm::vec3 p1, p2, p3, p4;
        bool crosses;
        glm::vec3 point;
    };
    // Ends count as part of a segment, while parallel and overlapping collinear segments count as
    // not crossing. In the row beyond the first, the lines would meet at (3, 0) but the first
    // segment stops at x = 1. The point has z = 0 whatever heights go in, and is all zero on a
    // miss.
    const std::vector<Case> cases = {
        {"crossing", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true, {1, 1, 0}},
        {"z ignored", {0, 0, 5}, {4, 0, 5}, {1, -1, -3}, {1, 1, 7}, true, {1, 0, 0}},
        {"touching at an end", {0, 0, 0}, {2, 0, 0}, {2, -1, 0}, {2, 1, 0}, true, {2, 0, 0}},
        {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, false, {0, 0, 0}},
        {"collinear overlap", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, {0, 0, 0}},
        {"beyond the first", {0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, false, {0, 0, 0}},
        {"beyond the second", {0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, 3, 0}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec3 point(7.0f, 7.0f, 7.0f); // must be overwritten either way
        EXPECT_EQ(M::LineSegmentsIntersection(c.p1, c.p2, c.p3, c.p4, point), c.crosses);
        ExpectVec(point, c.point, 1e-6f);
    }
}

TYPED_TEST(MotionMathTest, Random01DrawsFromTheSharedGenerator) {
    using M = TypeParam;
    // Seeding twice with the same number replays the sequence, so the first draw through M must
    // equal the first draw taken directly from eng::Random.
    eng::Random::Seed(77);
    const float first = M::Random01();
    eng::Random::Seed(77);
    EXPECT_EQ(first, eng::Random::Value());
    for (int i = 0; i < 1000; ++i) {
        const float r = M::Random01();
        ASSERT_GE(r, 0.0f);
        // The upper end is included, so callers that scale the result to an index have to allow
        // for exactly 1.
        ASSERT_LE(r, 1.0f);
    }
}

} // namespace
