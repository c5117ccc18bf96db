// Camera shake (a one-second jolt fading with its timer) and the camera following the hero on a
// critically damped spring.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Mathf.h"
#include "game/battle/BrevantGCameraFollow.h"
#include "game/battle/BrevantGCameraHelper.h"
#include "game/battle/BrevantGPlayer.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantGCameraFollow;
using Brevant::BrevantGCameraHelper;
using Brevant::BrevantGPlayer;

// Must equal the frame time that Step advances by, since the tests work out timers and spring
// positions from it on their own.
constexpr float kDt = 1.0f / 60.0f;

class CameraEffectsTest : public testing_support::EngineTest {};

TEST_F(CameraEffectsTest, ShakeStartsAtHalfAUnitAndDiesOutWithinOneSecond) {
    eng::Entity* rig = eng::Entity::Create("Rig");
    rig->GetTransform().SetLocalPosition({0.3f, 0.2f, 0.0f}); // reset at creation
    auto& shake = rig->AddComponent<BrevantGCameraHelper>();
    EXPECT_EQ(shake.m_holder, rig);
    // A negative timer means idle, so a new helper doesn't shake until asked.
    EXPECT_EQ(shake.m_shakeTimer, -1.0f);
    EXPECT_EQ(rig->GetTransform().LocalPosition(), glm::vec3(0.0f));

    shake.Shake();
    float expectedTimer = 1.0f;
    bool moved = false;
    // Stops one frame short of the full second: after 59 frames 1/60 s is left, so the bound of
    // 0.25 × the timer is still positive.
    for (int f = 0; f < 59; ++f) {
        Step();
        expectedTimer -= kDt;
        ASSERT_NEAR(shake.m_shakeTimer, expectedTimer, 1e-4f);
        const glm::vec3 p = rig->GetTransform().LocalPosition();
        // Each axis stays within ±0.25 × the time left.
        EXPECT_LE(std::fabs(p.x), 0.25f * shake.m_shakeTimer + 1e-6f);
        EXPECT_LE(std::fabs(p.y), 0.25f * shake.m_shakeTimer + 1e-6f);
        EXPECT_EQ(p.z, 0.0f);
        // The bounds above would also hold for a camera that never moves, so at least one real
        // jolt is required.
        moved = moved || p != glm::vec3(0.0f);
    }
    EXPECT_TRUE(moved);
    // The last shaking frame may take the timer just below zero (a jolt of a few thousandths).
    Step(3);
    EXPECT_FALSE(shake.IsShaking());
    // The holder returns to exactly zero; left at its last jolt, the view would stay slightly off
    // after each shake.
    EXPECT_EQ(rig->GetTransform().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(CameraEffectsTest, ASecondShakeStartsOverAndAGivenShakeNodeIsTheOneThatMoves) {
    eng::Entity* rig = eng::Entity::Create("Rig");
    eng::Entity* node = eng::Entity::Create("ShakeNode", rig);
    auto& shake = rig->AddComponent<BrevantGCameraHelper>();
    // Replaces the default holder, which is the helper's own entity.
    shake.m_holder = node;
    shake.Shake();
    Step(40);
    // 40 frames use up 0.667 s, leaving about 0.333. The second shake sets the timer back to 1
    // instead of adding to what is left.
    ASSERT_LT(shake.m_shakeTimer, 0.4f);
    shake.Shake();
    EXPECT_EQ(shake.m_shakeTimer, 1.0f);
    Step();
    EXPECT_NEAR(shake.m_shakeTimer, 1.0f - kDt, 1e-5f);
    EXPECT_EQ(rig->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_NE(node->GetTransform().LocalPosition(), glm::vec3(0.0f));
}

class CameraFollowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_heroEntity = eng::Entity::Create("Hero");
        m_hero = &m_heroEntity->AddComponent<BrevantGPlayer>();
        m_cam = eng::Entity::Create("CameraRig");
        m_follow = &m_cam->AddComponent<BrevantGCameraFollow>();
        m_follow->m_player = m_hero;
    }
    eng::Entity* m_heroEntity = nullptr;
    BrevantGPlayer* m_hero = nullptr;
    eng::Entity* m_cam = nullptr;
    BrevantGCameraFollow* m_follow = nullptr;
};

// Steps a second spring beside the camera and compares position and velocity frame by frame, so a
// wrong smooth time or target shows on the way and not just at the end.
TEST_F(CameraFollowTest, GlidesToTheHeroOnASpringWithTheOffsetOnlyOnceReady) {
    struct Case {
        const char* name;
        bool ready;
        float target;
        float smoothTime;
    };
    // Hero at x = 4 with an offset of 1.5.
    for (const Case& c : {Case{"not ready: the hero itself, slowly", false, 4.0f, 0.5f},
                          Case{"ready: hero plus offset, quicker", true, 5.5f, 0.25f}}) {
        SCOPED_TRACE(c.name);
        m_cam->GetTransform().SetLocalPosition({0.0f, 1.0f, -10.0f});
        // The second case would otherwise start with the first one's leftover velocity, while the
        // expected spring starts at rest.
        m_follow->m_velX = 0.0f;
        m_follow->m_offset = {1.5f, 9.0f, 9.0f}; // only x counts
        m_heroEntity->GetTransform().SetLocalPosition({4.0f, -1.0f, 0.0f});
        m_hero->m_isReady = c.ready;
        float x = 0.0f;
        float v = 0.0f;
        for (int f = 0; f < 30; ++f) {
            Step();
            // x and v carry over from frame to frame, as the camera's position and m_velX do.
            // Infinity means no speed limit.
            x = eng::SmoothDamp(x, c.target, v, c.smoothTime, std::numeric_limits<float>::infinity(), kDt);
            ASSERT_NEAR(m_cam->GetTransform().LocalPosition().x, x, 1e-5f) << "frame " << f;
            ASSERT_NEAR(m_follow->m_velX, v, 1e-4f);
        }
        // Four more seconds are at least eight smooth times, enough to settle on the target in
        // both cases.
        Step(240);
        EXPECT_NEAR(m_cam->GetTransform().LocalPosition().x, c.target, 1e-3f);
        // Only x follows: the hero stands at y = -1 and the offset has 9 in y and z, yet the
        // camera keeps its own height and depth.
        EXPECT_EQ(m_cam->GetTransform().LocalPosition().y, 1.0f);
        EXPECT_EQ(m_cam->GetTransform().LocalPosition().z, -10.0f);
    }
}

TEST_F(CameraFollowTest, TracksAWalkingHeroAndStaysPutWithoutOne) {
    m_hero->m_isReady = true;
    for (int f = 0; f < 120; ++f) {
        m_heroEntity->GetTransform().SetLocalPosition({6.5f * kDt * static_cast<float>(f), 0.0f, 0.0f});
        Step();
    }
    const float lag =
        m_heroEntity->GetTransform().LocalPosition().x - m_cam->GetTransform().LocalPosition().x;
    // A spring like this trails a steadily moving target by about speed × smooth time, here 6.5 ×
    // 0.25 = 1.625 units before any offset. Two seconds of walking are enough to reach that.
    EXPECT_GT(lag, 0.0f);
    EXPECT_LT(lag, 2.0f) << "the spring keeps up with a walk";

    // The camera is still moving at about walking speed here, so the exact comparison below also
    // shows that it doesn't coast on once the hero is gone.
    m_follow->m_player = nullptr;
    const glm::vec3 before = m_cam->GetTransform().LocalPosition();
    Step(10);
    EXPECT_EQ(m_cam->GetTransform().LocalPosition(), before);
}

} // namespace
