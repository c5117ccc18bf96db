// The shake of a video offer whose video is not there: a second of swings that die away, with a
// failure pulse; it restarts in full when asked again and does nothing on a hidden button.

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "framework/ads/showingad/BrevantTAVIKVideoAdButtonBehavior.h"
#include "helpers/BrevantHVideoAdButtonBehavior.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantHVideoAdButtonBehavior;

class VideoAdButtonShake : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The backend takes ownership of the recorder, so the plain pointer is fetched before the
        // move and is only borrowed. It must not be used once TearDown has replaced the backend.
        auto haptics = std::make_unique<eng::RecordingHaptics>();
        m_haptics = haptics.get();
        eng::Haptics::SetBackend(std::move(haptics));
        m_button = eng::Entity::Create("VideoButton");
        m_shake = &m_button->AddComponent<BrevantHVideoAdButtonBehavior>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::Haptics::SetBackend(nullptr);
    }

    float Angle() const { return m_button->GetTransform().LocalEulerAngles().z; }

    eng::RecordingHaptics* m_haptics = nullptr;
    eng::Entity* m_button = nullptr;
    BrevantHVideoAdButtonBehavior* m_shake = nullptr;
};

TEST_F(VideoAdButtonShake, SwingsForASecondThenRestsAndSwitchesOff) {
    EXPECT_FALSE(m_shake->Enabled()) << "off until asked";
    m_shake->StartBehaviour();
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::Failure), 1);
    float largest = 0.0f;
    int signChanges = 0;
    float last = 0.0f;
    for (int i = 0; i < 58; ++i) {
        // The shake must still be running after each of these 58 steps, and the 5 further steps
        // below carry it past its end.
        Step();
        // Euler angles may be reported between 0 and 360, so 350 is read as -10. Without this a
        // small swing to the other side would look like a huge angle.
        const float a = Angle() > 180.0f ? Angle() - 360.0f : Angle();
        largest = std::max(largest, std::fabs(a));
        if (a * last < 0.0f) ++signChanges;
        // Remembers the last angle that was not zero. For 5, 0, -5 the crossing is then counted
        // once instead of being lost at the zero.
        if (a != 0.0f) last = a;
        EXPECT_TRUE(m_shake->IsShaking());
    }
    EXPECT_LE(largest, BrevantHVideoAdButtonBehavior::MAX_ANGLE);
    EXPECT_GT(largest, 10.0f);
    // A full swing crosses the middle twice, so 4.5 swings give about 8 or 9 changes of sign; the
    // bound leaves a little room.
    EXPECT_GE(signChanges, 7) << "4.5 swings";
    Step(5);
    EXPECT_FALSE(m_shake->Enabled());
    EXPECT_FLOAT_EQ(Angle(), 0.0f);
}

TEST_F(VideoAdButtonShake, AskingAgainRestartsAndAHiddenButtonStaysStill) {
    m_shake->StartBehaviour();
    Step(50);
    m_shake->StartBehaviour();
    EXPECT_EQ(m_shake->m_timer, 0.0f) << "from the full swing again";
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::Failure), 2);
    // Counted from the restart, 70 steps are enough to finish. The 50 steps before it no longer
    // count.
    Step(70);
    EXPECT_FALSE(m_shake->Enabled());

    m_button->SetActive(false);
    m_shake->StartBehaviour();
    EXPECT_FALSE(m_shake->Enabled());
    // Still the two pulses from before, so the hidden button was refused before the haptics were
    // reached.
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::Failure), 2);
}

} // namespace

namespace {

TEST_F(VideoAdButtonShake, TheFrameworksShakeSwingsTheSameWithoutAPulse) {
    eng::Entity* other = eng::Entity::Create("OtherVideoButton");
    auto& quiet = other->AddComponent<Brevant::TAVIK::BrevantTAVIKVideoAdButtonBehavior>();
    quiet.StartBehaviour();
    // Both start before the first step, so their timers advance together and the angles can be
    // compared frame by frame.
    m_shake->StartBehaviour();
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_FLOAT_EQ(other->GetTransform().LocalEulerAngles().z, Angle());
    }
    // Thirty steps end in the middle of the shake, so the angles compared were not just two
    // buttons at rest.
    EXPECT_TRUE(quiet.IsShaking());
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::Failure), 1) << "only the helper's pulsed";
}

} // namespace
