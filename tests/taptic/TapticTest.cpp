#include "taptic/Taptic.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/prefs/Prefs.h"

namespace {

using Brevant::Taptic;
using eng::HapticType;

class TapticTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Prefs::OpenInMemory();
        auto recorder = std::make_unique<eng::RecordingHaptics>();
        m_haptics = recorder.get();
        eng::Haptics::SetBackend(std::move(recorder));
        Taptic::tapticOn = true;
    }
    void TearDown() override {
        eng::Haptics::SetBackend(nullptr);
        Taptic::tapticOn = true;
    }

    // Every call the game can make, in order.
    static void CallAll() {
        Taptic::Light();
        Taptic::Medium();
        Taptic::Failure();
        Taptic::Heavy();
        Taptic::Selection();
        Taptic::Success();
        Taptic::Warning();
        Taptic::Default();
        Taptic::Vibrate();
    }

    eng::RecordingHaptics* m_haptics = nullptr;
};

TEST_F(TapticTest, EachPulseSendsItsKind) {
    ASSERT_TRUE(Taptic::IsVibrateOn()); // absent means on
    CallAll();
    using Event = eng::RecordingHaptics::Event;
    const std::vector<Event> expected = {{HapticType::LightImpact},
                                         {HapticType::MediumImpact},
                                         {HapticType::Failure},
                                         {HapticType::HeavyImpact},
                                         {HapticType::Selection},
                                         {HapticType::Success},
                                         {HapticType::Warning},
                                         {std::nullopt},
                                         {std::nullopt}};
    EXPECT_EQ(m_haptics->Events(), expected);
}

TEST_F(TapticTest, StoredSwitchOffSilencesEverything) {
    for (int stored : {0, 2}) { // only 1 means on
        SCOPED_TRACE(stored);
        m_haptics->Clear();
        eng::Prefs::SetInt(Taptic::LC_VIBRATE, stored);
        EXPECT_FALSE(Taptic::IsVibrateOn());
        CallAll();
        EXPECT_TRUE(m_haptics->Events().empty());
    }
}

TEST_F(TapticTest, TapticOffSilencesPulsesButNotTheVibration) {
    Taptic::tapticOn = false;
    CallAll();
    ASSERT_EQ(m_haptics->Events().size(), 1u);
    EXPECT_TRUE(m_haptics->Events()[0].IsVibration()); // Vibrate() heeds only the stored switch
}

TEST_F(TapticTest, SwitchVibrateStoresAndGivesFeedbackWhenTurnedOn) {
    Taptic::SwitchVibrate(); // from absent (on)
    EXPECT_EQ(eng::Prefs::GetInt(Taptic::LC_VIBRATE, -1), 0);
    EXPECT_TRUE(m_haptics->Events().empty());

    Taptic::SwitchVibrate(); // from 0
    EXPECT_EQ(eng::Prefs::GetInt(Taptic::LC_VIBRATE, -1), 1);
    EXPECT_EQ(m_haptics->VibrationCount(), 1);
    EXPECT_EQ(m_haptics->Events().size(), 1u);

    eng::Prefs::SetInt(Taptic::LC_VIBRATE, 5); // anything but 1 is off, so it turns on
    Taptic::SwitchVibrate();
    EXPECT_EQ(eng::Prefs::GetInt(Taptic::LC_VIBRATE, -1), 1);
    EXPECT_EQ(m_haptics->VibrationCount(), 2);
}

} // namespace
