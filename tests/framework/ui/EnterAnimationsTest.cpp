// The self-driven UI animations: slide-in movers, pop-in scalers, the fade-in, the shine sweep
// and the bobbing indicator, all stepped frame by frame at 1/60 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/WMath.h"
#include "framework/ui/BrevantTAVIKMovOnEnable.h"
#include "framework/ui/BrevantTAVIKScaleOnEnable.h"
#include "framework/ui/BrevantTAVIKUILightEffect.h"
#include "game/uis/BrevantG2MovOnEnable.h"
#include "game/uis/BrevantGCurrIndicatorAnim.h"
#include "helpers/BrevantHFadeInUI.h"
#include "helpers/BrevantHMoveOnEnable.h"
#include "helpers/BrevantHScaleOnEnable.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantG2MovOnEnable;
using Brevant::BrevantGCurrIndicatorAnim;
using Brevant::BrevantHFadeInUI;
using Brevant::BrevantHMoveOnEnable;
using Brevant::BrevantHScaleOnEnable;
using Brevant::TAVIK::BrevantTAVIKMovOnEnable;
using Brevant::TAVIK::BrevantTAVIKScaleOnEnable;
using Brevant::TAVIK::BrevantTAVIKUILightEffect;

// Turns frame counts into seconds. It has to match the time that one Step advances, or the
// duration checks below would be off.
constexpr float kFrame = 1.0f / 60.0f;

// Compares each axis on its own, so the tolerance is per component and not a distance.
void ExpectVec(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Components are added to an inactive entity so fields can be set before the first activation,
// as the menu layouts do.
eng::Entity* InactiveEntity(const char* name, eng::Entity* parent = nullptr) {
    eng::Entity* e = eng::Entity::Create(name, parent);
    e->SetActive(false);
    return e;
}

// ---------------------------------------------------------------------------------------------
// Movers: the behaviour all three share, each with its own delay clock.

template <class M>
struct MoverTraits;
template <>
struct MoverTraits<BrevantG2MovOnEnable> {
    // The movers name this field differently, m_offsetOut or m_outOffset, and the traits let the
    // shared tests set it without knowing which.
    static void SetOutOffset(BrevantG2MovOnEnable& m, glm::vec3 v) { m.m_offsetOut = v; }
    // The delay runs at frame time x speed x 2.5.
    static float WaitSeconds(float delay, float speed) { return delay / (speed * 2.5f); }
};
template <>
struct MoverTraits<BrevantTAVIKMovOnEnable> {
    static void SetOutOffset(BrevantTAVIKMovOnEnable& m, glm::vec3 v) { m.m_offsetOut = v; }
    // Same rule as the mover above: a delay of 1.5 at speed 1 lasts 1.5 / 2.5 = 0.6 s, and
    // doubling the speed halves it.
    static float WaitSeconds(float delay, float speed) { return delay / (speed * 2.5f); }
};
template <>
struct MoverTraits<BrevantHMoveOnEnable> {
    static void SetOutOffset(BrevantHMoveOnEnable& m, glm::vec3 v) { m.m_outOffset = v; }
    // The delay runs in plain seconds.
    static float WaitSeconds(float delay, float /*speed*/) { return delay; }
};

// The authored resting place. Its three different non-zero values would expose a mover that
// swapped or dropped an axis.
constexpr glm::vec3 kHome{10.0f, 20.0f, 3.0f};
// Relative to home, so the slide starts at (10, -280, 3), 300 units below the resting place.
constexpr glm::vec3 kOut{0.0f, -300.0f, 0.0f};

template <class M>
class MoverTest : public testing_support::EngineTest {
protected:
    // Builds a mover on an inactive entity and activates it last. The activation records the
    // current position as home and moves the element out, so the position and the fields must be
    // set before it.
    M& Make(float delay = 0.0f, float speed = 1.0f) {
        eng::Entity* e = InactiveEntity("Mover");
        e->GetTransform().SetLocalPosition(kHome);
        M& m = e->AddComponent<M>();
        MoverTraits<M>::SetOutOffset(m, kOut);
        m.m_delayTimer = delay;
        m.m_speedFactor = speed;
        e->SetActive(true);
        return m;
    }
    static glm::vec3 Pos(const M& m) { return m.GetTransform().LocalPosition(); }
    // Steps until the mover is done (nearly in); false when it never gets there.
    static bool StepUntilIn(const M& m, int maxFrames = 1200) {
        // The limit of 1200 frames is 20 s of stepping. IsDone is tested before each frame, so a
        // mover that is already in returns true without advancing.
        for (int i = 0; i < maxFrames && !m.IsDone(); ++i) Step();
        return m.IsDone();
    }
};

using MoverTypes = ::testing::Types<BrevantG2MovOnEnable, BrevantTAVIKMovOnEnable, BrevantHMoveOnEnable>;
// Each TYPED_TEST below runs once per mover type. The aliases are for tests of behaviour that only
// one of them has.
TYPED_TEST_SUITE(MoverTest, MoverTypes);
using G2MoverTest = MoverTest<BrevantG2MovOnEnable>;
using TavikMoverTest = MoverTest<BrevantTAVIKMovOnEnable>;
using HelperMoverTest = MoverTest<BrevantHMoveOnEnable>;

// Within the in-position tolerance of IsDone (factor 0.975).
void ExpectNearlyHome(const glm::vec3& pos, const glm::vec3& home) {
    // A factor of 0.975 leaves at most 2.5% of the way to go: 0.025 * 300 = 7.5 units, plus a
    // little for rounding.
    EXPECT_LE(glm::length(pos - home), 0.025f * glm::length(kOut) + 1e-3f);
}

TYPED_TEST(MoverTest, WaitsOutItsDelayAtTheOutPositionThenSlidesIn) {
    struct Case {
        float delay, speed;
    };
    // 1.5 s at speed 1: the framework movers start after 0.6 s, the helper one after 1.5 s.
    for (const Case c : {Case{1.5f, 1.0f}, Case{1.5f, 2.0f}, Case{0.5f, 0.5f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " speed " << c.speed);
        // Clears away the previous case's element so that each case starts on a fresh engine.
        eng::Engine::Reset();
        auto& m = this->Make(c.delay, c.speed);
        ExpectVec(this->Pos(m), kHome + kOut);
        // The factor runs from 0 at the out position to 1 at home.
        EXPECT_FLOAT_EQ(m.GetFactor(), 0.0f);

        int waited = 0;
        // Only frames that leave the factor at exactly 0 are counted; the frame that starts the
        // movement is not. The cap of 600 frames ends the loop if the mover never starts.
        while (m.GetFactor() == 0.0f && waited < 600) {
            this->Step();
            if (m.GetFactor() == 0.0f) {
                ++waited;
                ExpectVec(this->Pos(m), kHome + kOut);
                ASSERT_TRUE(m.GetEntity().ActiveSelf()) << "a waiting element stays shown";
            }
        }
        const float wait = MoverTraits<TypeParam>::WaitSeconds(c.delay, c.speed);
        // For delay 1.5 at speed 2 the framework movers wait 0.3 s, or 18 frames, and the helper
        // one 1.5 s, or 90. One frame either way is allowed because movement can only start on a
        // frame.
        EXPECT_NEAR(waited * kFrame, wait, kFrame * 1.01f);
        EXPECT_GT(m.GetFactor(), 0.0f);
        EXPECT_LT(this->Pos(m).y, kHome.y) << "moving in from below";
        ASSERT_TRUE(this->StepUntilIn(m));
        ExpectNearlyHome(this->Pos(m), kHome);
    }
}

TYPED_TEST(MoverTest, SetOutThenSetIn2TurnsBackWithoutAJump) {
    auto& m = this->Make();
    ASSERT_TRUE(this->StepUntilIn(m));
    m.SetOut();
    EXPECT_TRUE(m.IsMovingOut());
    // 45 frames should catch the element part way out. The limits on turnAt confirm it, since
    // turning back near either end would prove nothing about a jump.
    this->Step(45);
    const float turnAt = m.GetFactor();
    ASSERT_GT(turnAt, 0.1f);
    ASSERT_LT(turnAt, 0.9f);
    ASSERT_TRUE(m.GetEntity().ActiveSelf());

    m.SetIn2();
    EXPECT_FALSE(m.IsMovingOut());
    EXPECT_FLOAT_EQ(m.GetFactor(), turnAt) << "no restart";
    // Follows the smallest factor seen after the turn, to measure how far the element still drifts
    // outward.
    float lowest = turnAt;
    glm::vec3 last = this->Pos(m);
    for (int i = 0; i < 600 && !m.IsDone(); ++i) {
        this->Step();
        lowest = std::min(lowest, m.GetFactor());
        // A jump back to the out position would move the full offset in one frame.
        EXPECT_LT(glm::length(this->Pos(m) - last), 0.05f * glm::length(kOut));
        last = this->Pos(m);
        ASSERT_TRUE(m.GetEntity().ActiveSelf());
    }
    EXPECT_TRUE(m.IsDone());
    // The speed carries over the turn, so the factor may dip a little before it rises. A dip of
    // 0.1 or more would mean that SetIn2 had not taken hold.
    EXPECT_GT(lowest, turnAt - 0.1f) << "only the outward speed carries on briefly";
}

TYPED_TEST(MoverTest, IsDoneFromFactor0975AndNeverWhileMovingOut) {
    auto& m = this->Make();
    float before = 0.0f;
    for (int i = 0; i < 1200 && !m.IsDone(); ++i) {
        // Keeps the factor from before the step, so that afterwards the two values enclose the
        // frame on which IsDone turned true.
        before = m.GetFactor();
        this->Step();
    }
    ASSERT_TRUE(m.IsDone());
    EXPECT_GE(m.GetFactor(), 0.975f);
    EXPECT_LT(before, 0.975f) << "turned true at the first frame past 0.975";

    m.SetOut();
    // The factor has not changed yet, so the direction alone must make IsDone false.
    EXPECT_FALSE(m.IsDone()) << "factor still " << m.GetFactor();
}

TEST_F(G2MoverTest, IsMovedInFromFactor095) {
    auto& m = Make();
    int movedInFrame = -1, doneFrame = -1;
    float beforeMovedIn = 0.0f;
    // Finds both turning points in one slide and stops once the mover is done. The frame numbers
    // start at -1, meaning not reached.
    for (int i = 0; i < 1200 && doneFrame < 0; ++i) {
        const float before = m.GetFactor();
        Step();
        if (movedInFrame < 0 && m.IsMovedIn()) {
            movedInFrame = i;
            beforeMovedIn = before;
            EXPECT_GE(m.GetFactor(), 0.95f);
        }
        if (doneFrame < 0 && m.IsDone()) doneFrame = i;
    }
    ASSERT_GE(movedInFrame, 0);
    EXPECT_LT(beforeMovedIn, 0.95f);
    // The two thresholds, 0.95 and 0.975, must be crossed on different frames for callers to be
    // able to react before the slide is done.
    EXPECT_LT(movedInFrame, doneFrame) << "moved in before done";
    m.SetOut();
    EXPECT_FALSE(m.IsMovedIn());
}

TYPED_TEST(MoverTest, ElementThatSlidOutSwitchesItselfOff) {
    auto& m = this->Make();
    ASSERT_TRUE(this->StepUntilIn(m));
    m.SetOut();
    int frames = 0;
    // The mover deactivates its own entity, which ends the loop. The frame cap covers the case
    // where it never does.
    while (m.GetEntity().ActiveSelf() && frames < 1200) {
        this->Step();
        ++frames;
    }
    ASSERT_FALSE(m.GetEntity().ActiveSelf());
    // It switches off just short of the end: a factor of 0.01 or less is within 3 units of the out
    // position.
    EXPECT_LE(m.GetFactor(), 0.01f);
    // The position is home plus (1 - factor) of the offset. At a factor of 0.01 that puts y at 20
    // - 297 = -277.
    ExpectVec(this->Pos(m), kHome + (1.0f - m.GetFactor()) * kOut);

    // Bringing it back starts the slide-in over from the out position.
    m.SetIn2();
    EXPECT_TRUE(m.GetEntity().ActiveSelf());
    EXPECT_FLOAT_EQ(m.GetFactor(), 0.0f);
    ExpectVec(this->Pos(m), kHome + kOut);
    EXPECT_TRUE(this->StepUntilIn(m));
    ExpectNearlyHome(this->Pos(m), kHome); // home is not re-recorded at the out position
}

TYPED_TEST(MoverTest, SetOutWhileStillWaitingHidesAtOnce) {
    // The shortest wait among the three movers is 3 / 2.5 = 1.2 s, so two frames later the element
    // is certainly still waiting.
    auto& m = this->Make(3.0f);
    this->Step(2);
    m.SetOut();
    this->Step();
    // One frame is enough because the factor is still 0: there is no way out left to slide.
    EXPECT_FALSE(m.GetEntity().ActiveSelf());
}

TYPED_TEST(MoverTest, SetInRestartsTheSlide) {
    auto& m = this->Make();
    this->Step(60);
    ASSERT_GT(m.GetFactor(), 0.3f);
    // Unlike SetIn2, which carries on from the current factor, SetIn starts from 0 even when the
    // element is active and part way in.
    m.SetIn();
    EXPECT_TRUE(m.GetEntity().ActiveSelf());
    EXPECT_FLOAT_EQ(m.GetFactor(), 0.0f);
    ExpectVec(this->Pos(m), kHome + kOut);
}

TEST_F(G2MoverTest, MovesTheAnchoredPositionAndTilts) {
    eng::Entity* panel = eng::Entity::Create("Panel");
    panel->AddComponent<eng::RectTransform>().SetSize({200.0f, 100.0f});
    eng::Entity* e = InactiveEntity("Button", panel);
    auto& rt = e->AddComponent<eng::RectTransform>();
    // Anchoring to the panel's corner makes the anchored position differ from the local one, so a
    // mover that wrote the wrong one would be caught.
    rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt.SetAnchoredPosition({30.0f, 40.0f});
    auto& m = e->AddComponent<BrevantG2MovOnEnable>();
    m.m_offsetOut = {0.0f, -100.0f, 0.0f};
    m.m_angle = 30.0f;
    e->SetActive(true);

    // The offset applies to the anchored position: 40 - 100 = -60.
    EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(30.0f, -60.0f));
    const glm::vec3 local = e->GetTransform().LocalPosition();
    EXPECT_NE(glm::vec2(local), rt.AnchoredPosition()) << "anchored and local differ here";
    Step();
    EXPECT_LT(m.GetFactor(), 0.001f);
    // The tilt shrinks as the element comes in: 30 degrees when out, 15 at a factor of 0.5, none
    // at home.
    EXPECT_NEAR(e->GetTransform().LocalEulerAngles().z, 30.0f * (1.0f - m.GetFactor()), 1e-3f)
        << "fully tilted when out";

    m.SetExtraOffset({5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(StepUntilIn(m));
    // Done means a factor of 0.975, not 1. These 5 s let the rest of the movement die away before
    // the exact position is compared.
    Step(300);
    // The home x of 30 plus the extra 5.
    EXPECT_NEAR(rt.AnchoredPosition().x, 35.0f, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, 40.0f, 0.1f);
    // An angle just below zero can read as nearly 360, so the signed difference from 0 is compared
    // instead.
    EXPECT_NEAR(eng::DeltaAngle(0.0f, e->GetTransform().LocalEulerAngles().z), 0.0f, 0.05f);

    m.SetIn(); // the extra offset lasts until the next activation
    ASSERT_TRUE(StepUntilIn(m));
    Step(300);
    EXPECT_NEAR(rt.AnchoredPosition().x, 30.0f, 1e-3f);
}

TEST_F(TavikMoverTest, SetInWithOffsetShiftsHomeWithoutRestarting) {
    auto& m = Make();
    ASSERT_TRUE(StepUntilIn(m));
    const float factor = m.GetFactor();
    // This overload only moves the target. The plain SetIn would put the factor back to 0.
    m.SetIn(glm::vec3(50.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(m.GetFactor(), factor);
    Step(300);
    ExpectVec(Pos(m), kHome + glm::vec3(50.0f, 0.0f, 0.0f), 0.1f);

    // On a hidden element the activation clears offsets first; the new one still holds.
    m.GetEntity().SetActive(false);
    m.SetIn(glm::vec3(0.0f, 0.0f, 7.0f));
    Step(600);
    // Only the new offset remains. The earlier 50 on x went with the activation, so the offsets do
    // not add up.
    ExpectVec(Pos(m), kHome + glm::vec3(0.0f, 0.0f, 7.0f), 0.1f);

    // Called without an offset it runs a fresh activation, which brings the target back to the
    // original home.
    m.SetIn();
    Step(600);
    ExpectVec(Pos(m), kHome, 0.1f);
}

TEST_F(HelperMoverTest, OrgAdjustShiftsHomeUntilReset) {
    auto& m = Make();
    // The slide-in is finished first, so the later checks see the adjustment alone.
    Step(600);
    m.SetOrgAdjust({0.0f, 25.0f, 0.0f});
    // One frame is enough: the adjustment shifts the position directly and is not eased in over
    // time.
    Step();
    ExpectVec(Pos(m), kHome + glm::vec3(0.0f, 25.0f, 0.0f), 0.1f);
    m.ResetOrgAdjust();
    Step();
    ExpectVec(Pos(m), kHome, 0.1f);
    // Set again just before SetIn, so that there is an adjustment for the activation to clear.
    m.SetOrgAdjust({0.0f, 25.0f, 0.0f});
    m.SetIn();
    Step(600);
    SCOPED_TRACE("the activation clears the adjustment");
    ExpectVec(Pos(m), kHome, 0.1f);
}

// ---------------------------------------------------------------------------------------------
// Scalers.

class ScalerTest : public testing_support::EngineTest {
protected:
    // Frames after activation during which the element stays at scale 0.
    template <class S>
    static int FramesHidden(const S& s, int maxFrames = 600) {
        // A frame is stepped before each look, and the one on which the element appears is not
        // counted. An element that never appears gives maxFrames.
        int hidden = 0;
        for (; hidden < maxFrames; ++hidden) {
            Step();
            if (s.GetTransform().LocalScale().x != 0.0f) break;
        }
        return hidden;
    }
};

TEST_F(ScalerTest, TavikPopAppearsAt072OvershootsAndSettlesAfterAThird) {
    eng::Entity* e = InactiveEntity("Pop");
    e->GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& s = e->AddComponent<BrevantTAVIKScaleOnEnable>();
    e->SetActive(true);
    // Activation sets the scale to 0 at once, so the element is not seen at full size before its
    // pop.
    EXPECT_EQ(e->GetTransform().LocalScale(), glm::vec3(0.0f));

    Step();
    const float appear = 1.0f - 0.4f * std::sqrt(0.5f); // 1 + amp * sin(-2.75 pi)
    EXPECT_NEAR(appear, 0.72f, 0.005f);
    // The curve is multiplied by the authored scale of 2, so the first visible size is about 1.43.
    EXPECT_NEAR(e->GetTransform().LocalScale().x, 2.0f * appear, 1e-4f);

    float highest = 0.0f;
    // The first step above showed the curve at t = 0, so these 19 steps show t = 1/60 to 19/60 s
    // and the next one lands on 20/60.
    for (int i = 1; i < 20; ++i) { // up to t = 1/3 s
        Step();
        highest = std::max(highest, e->GetTransform().LocalScale().x);
    }
    EXPECT_GT(highest, 2.0f) << "overshoots";
    Step();
    EXPECT_NEAR(e->GetTransform().LocalScale().x, 2.0f, 1e-4f) << "settled at t = 1/3 s";
    Step(30);
    EXPECT_EQ(e->GetTransform().LocalScale(), glm::vec3(2.0f));
    // 51 steps have put the curve at t = 50/60 s. The ten that follow bring it to 60/60, where the
    // pop counts as finished although its size settled long before.
    EXPECT_FALSE(s.IsFnished()) << "finished counts a full second";
    Step(10);
    EXPECT_TRUE(s.IsFnished());

    s.SetFactor(0.5f);
    Step();
    // The factor multiplies the authored scale: 2 * 0.5 = 1.
    EXPECT_EQ(e->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(ScalerTest, TavikDelayFixedOrRandom) {
    struct Case {
        const char* name;
        float delayTimer;
        glm::vec2 range;
        float wait;
    };
    // Covers the ways a delay is chosen without chance: a positive m_delayTimer is used as it is,
    // and a negative one falls back to the range, unless the range is too short to count.
    const Case cases[] = {
        {"fixed delay", 0.5f, {0.0f, 0.0f}, 0.5f},
        {"fixed delay wins over a range", 0.5f, {0.1f, 0.3f}, 0.5f},
        {"negative without a range: none", -1.0f, {0.0f, 0.0f}, 0.0f},
        {"range too short to count", -1.0f, {0.0005f, 0.0005f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        eng::Entity* e = InactiveEntity("Pop");
        auto& s = e->AddComponent<BrevantTAVIKScaleOnEnable>();
        s.m_delayTimer = c.delayTimer;
        s.m_delayRange = c.range;
        e->SetActive(true);
        // The timer starts at minus the delay and counts up, and the element appears when it
        // reaches 0.
        EXPECT_NEAR(s.GetTimer(), -c.wait, 1e-6f);
        EXPECT_NEAR(FramesHidden(s) * kFrame, c.wait, kFrame * 1.01f);
    }
}

TEST_F(ScalerTest, TavikRandomDelayDrawnFromTheRange) {
    std::vector<float> drawn;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        eng::Engine::Reset();
        eng::Random::Seed(seed);
        const float expected = eng::Random::Range(0.1f, 0.3f);
        // Seeding again rewinds the generator, so the draw made on activation repeats the one just
        // taken as the expected value. Another random draw in between would break the match.
        eng::Random::Seed(seed);

        eng::Entity* e = InactiveEntity("Pop");
        auto& s = e->AddComponent<BrevantTAVIKScaleOnEnable>();
        s.m_delayTimer = -1.0f;
        s.m_delayRange = {0.1f, 0.3f};
        e->SetActive(true);
        const float wait = -s.GetTimer();
        EXPECT_FLOAT_EQ(wait, expected);
        EXPECT_GE(wait, 0.1f);
        EXPECT_LE(wait, 0.3f);
        EXPECT_NEAR(FramesHidden(s) * kFrame, wait, kFrame * 1.01f);
        drawn.push_back(wait);
    }
    // The smallest and largest of the six delays must lie more than 0.01 s apart, which a constant
    // delay inside the range could not manage.
    EXPECT_GT(*std::max_element(drawn.begin(), drawn.end()) - *std::min_element(drawn.begin(), drawn.end()),
              0.01f)
        << "each activation draws its own delay";
}

TEST_F(ScalerTest, HelperPopDurationAndBulge) {
    struct Case {
        float speed, delay;
    };
    // Both speed and delay vary. The last row's delay of -2 has to act as none and must not cut
    // the pop short.
    for (const Case c : {Case{1.75f, 0.0f}, Case{3.5f, 0.0f}, Case{1.75f, 0.5f}, Case{1.0f, -2.0f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " delay " << c.delay);
        eng::Engine::Reset();
        eng::Entity* e = InactiveEntity("Pop");
        e->GetTransform().SetLocalScale(glm::vec3(1.5f));
        auto& s = e->AddComponent<BrevantHScaleOnEnable>();
        s.m_speedFactor = c.speed;
        s.m_delayTimer = c.delay;
        e->SetActive(true);
        EXPECT_EQ(e->GetTransform().LocalScale(), glm::vec3(0.0f));

        int frames = 0;
        float highest = 0.0f;
        while (!s.IsFnished() && frames < 600) {
            Step();
            ++frames;
            highest = std::max(highest, e->GetTransform().LocalScale().x);
        }
        // The delay is plain seconds (a negative one counts as none); the pop lasts 1/speed.
        const float expected = std::max(0.0f, c.delay) + 1.0f / c.speed;
        EXPECT_GE(frames * kFrame, expected - 1e-4f);
        // The pop may run up to two frames late, since its end is only noticed on a frame, but it
        // may not end early.
        EXPECT_LE(frames * kFrame, expected + 2.0f * kFrame);
        // The bulge peaks late in the grow, where b is already near 1 (about 1.16 at m_extra 0.25).
        EXPECT_GT(highest, 1.5f * 1.12f) << "bulges";
        // Holds the peak between 1.5 * 1.12 = 1.68 and 1.5 * 1.25 = 1.875.
        EXPECT_LE(highest, 1.5f * 1.25f) << "by at most m_extra";
        EXPECT_NEAR(e->GetTransform().LocalScale().x, 1.5f, 1e-4f) << "ends at full size";
    }
}

TEST_F(ScalerTest, HelperScaleFactorLastsUntilReActive) {
    eng::Entity* e = eng::Entity::Create("Pop");
    auto& s = e->AddComponent<BrevantHScaleOnEnable>();
    // The original scale is recorded when the component starts, and the factor set next multiplies
    // it without replacing it.
    EXPECT_EQ(s.GetOrgScale(), glm::vec3(1.0f));
    s.SetScaleFactor(2.0f);
    Step(60);
    EXPECT_NEAR(e->GetTransform().LocalScale().y, 2.0f, 1e-4f);
    s.ReActive();
    EXPECT_EQ(e->GetTransform().LocalScale(), glm::vec3(0.0f)) << "the pop plays again";
    Step(60);
    // Back to 1 and not 2: ReActive drops the factor along with restarting the pop.
    EXPECT_NEAR(e->GetTransform().LocalScale().y, 1.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Fade-in.

using FadeInTest = testing_support::EngineTest;

TEST_F(FadeInTest, OpaqueAfterHalfASecondAtSpeed1) {
    // The fade lasts 0.5 / speed seconds: 30 frames at speed 1, 15 at speed 2 and 60 at speed 0.5.
    for (const float speed : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "speed " << speed);
        eng::Engine::Reset();
        eng::Entity* e = InactiveEntity("Panel");
        auto& group = e->AddComponent<eng::CanvasGroup>();
        auto& fade = e->AddComponent<BrevantHFadeInUI>();
        fade.m_speed = speed;
        e->SetActive(true);
        EXPECT_EQ(group.alpha, 0.0f);

        int frames = 0;
        while (group.alpha < 1.0f && frames < 600) {
            Step();
            ++frames;
            // Checked on each frame, because the last step of the fade could otherwise carry alpha
            // past 1.
            ASSERT_LE(group.alpha, 1.0f);
        }
        EXPECT_NEAR(frames * kFrame, 0.5f / speed, kFrame * 1.01f);

        // Switched off and on after a finished fade, so alpha has to come down from 1 again and
        // not keep its old value.
        e->SetActive(false);
        e->SetActive(true);
        EXPECT_EQ(group.alpha, 0.0f) << "every activation fades in again";
    }
}

TEST_F(FadeInTest, WithoutAGroupLogsAndLeavesTheElementAlone) {
    eng::LogCapture log;
    eng::Entity* e = eng::Entity::Create("Panel");
    e->AddComponent<BrevantHFadeInUI>();
    // Frames are stepped as well, since the missing group must not trouble the updates either.
    Step(5);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no CanvasGroup"));
    EXPECT_TRUE(e->ActiveSelf());
}

// ---------------------------------------------------------------------------------------------
// Idle motions on the engine clock.

using IdleMotionTest = testing_support::EngineTest;

TEST_F(IdleMotionTest, LightSweepsOverAFourSecondCycle) {
    eng::Entity* e = InactiveEntity("Shine");
    auto& rt = e->AddComponent<eng::RectTransform>();
    rt.SetAnchoredPosition({10.0f, 5.0f});
    auto& light = e->AddComponent<BrevantTAVIKUILightEffect>();
    // The range is relative to the authored x of 10, so the sweep runs from 10 - 100 = -90 to 10 +
    // 200 = 210.
    light.m_range = {-100.0f, 200.0f};
    e->SetActive(true);
    EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(-90.0f, 5.0f)) << "parked at the sweep start";

    const float startX = -90.0f, span = 300.0f;
    struct Case {
        double seconds;
        float expectedX;
    };
    // A sweep takes 2 s and is followed by 2 s of rest at the end. At 1 s it is half way, -90 +
    // 150 = 60, and 4.5 s is 0.5 s into the second cycle. The times must rise from row to row,
    // because the clock is only stepped forward.
    const Case cases[] = {
        {0.5, startX + Brevant::WMath::SmoothStep(0.25f) * span},
        {1.0, startX + 0.5f * span},
        {1.5, startX + Brevant::WMath::SmoothStep(0.75f) * span},
        {2.5, startX + span}, // resting at the end
        {3.9, startX + span},
        {4.5, startX + Brevant::WMath::SmoothStep(0.25f) * span}, // jumped back, second sweep
        {5.0, startX + 0.5f * span},
    };
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t = " << c.seconds);
        // Rounded to the nearest frame, since a product such as 3.9 * 60 may fall just under the
        // whole number and would lose a frame if cut off.
        const int target = static_cast<int>(std::lround(c.seconds * 60.0));
        Step(target - frame);
        frame = target;
        EXPECT_NEAR(rt.AnchoredPosition().x, c.expectedX, 0.01f);
        EXPECT_EQ(rt.AnchoredPosition().y, 5.0f);
    }

    // The delay is added to the engine time: 5 s, one frame and 1 s make about 6.02 s, which is
    // 2.02 s into the cycle and just past the end of the sweep.
    light.m_delayTimer = 1.0f; // phase shift: at t = 5 s the sweep is at its end
    Step();
    EXPECT_NEAR(rt.AnchoredPosition().x, startX + span, 0.01f);
}

TEST_F(IdleMotionTest, IndicatorBobsWithATwoSecondPeriod) {
    struct Case {
        float speed;
        double seconds;
        float swing; // share of m_dir
    };
    // The swing follows a sine whose period is 2 s divided by the speed. At speed 1 it peaks at
    // 0.5 s and again one period later at 2.5 s; at speed 2 the peak comes at 0.25 s.
    const Case cases[] = {
        {1.0f, 0.5, 1.0f},  {1.0f, 1.0, 0.0f},   {1.0f, 1.5, -1.0f}, {1.0f, 2.5, 1.0f},
        {2.0f, 0.25, 1.0f}, {2.0f, 0.75, -1.0f}, {2.0f, 1.0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " t = " << c.seconds);
        // The motion runs on the engine clock, so the reset puts time back to 0 for each row.
        eng::Engine::Reset();
        eng::Entity* e = InactiveEntity("Indicator");
        e->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
        auto& anim = e->AddComponent<BrevantGCurrIndicatorAnim>();
        anim.m_dir = {0.0f, 10.0f, 0.0f};
        anim.m_speed = c.speed;
        e->SetActive(true);
        Step(static_cast<int>(std::lround(c.seconds * 60.0)));
        // The swing is added to the authored position: y goes from 2 up to 12 and down to -8.
        ExpectVec(e->GetTransform().LocalPosition(), {1.0f, 2.0f + 10.0f * c.swing, 0.0f}, 1e-3f);
    }
}

} // namespace
