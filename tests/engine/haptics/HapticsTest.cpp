#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/sdl/SdlRumble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using eng::HapticType;

TEST(HapticsTest, ServiceForwardsToTheInstalledBackend) {
    auto recorder = std::make_unique<eng::RecordingHaptics>();
    eng::RecordingHaptics* rec = recorder.get();
    eng::Haptics::SetBackend(std::move(recorder));
    eng::Haptics::Pulse(HapticType::LightImpact);
    eng::Haptics::Vibrate();
    eng::Haptics::Pulse(HapticType::LightImpact);
    EXPECT_EQ(rec->PulseCount(HapticType::LightImpact), 2);
    EXPECT_EQ(rec->VibrationCount(), 1);
    EXPECT_TRUE(rec->Events()[1].IsVibration());

    eng::Haptics::SetBackend(nullptr); // back to one that does nothing
    eng::Haptics::Vibrate();
}

TEST(HapticsTest, KindsKeepTheirNumbersAndNames) {
    const struct {
        HapticType type;
        int number;
        const char* name;
    } kinds[] = {{HapticType::Selection, 0, "Selection"},     {HapticType::Success, 1, "Success"},
                 {HapticType::Warning, 2, "Warning"},         {HapticType::Failure, 3, "Failure"},
                 {HapticType::LightImpact, 4, "LightImpact"}, {HapticType::MediumImpact, 5, "MediumImpact"},
                 {HapticType::HeavyImpact, 6, "HeavyImpact"}};
    for (const auto& k : kinds) {
        EXPECT_EQ(static_cast<int>(k.type), k.number);
        EXPECT_EQ(std::string(eng::HapticTypeName(k.type)), k.name);
    }
    EXPECT_EQ(std::string(eng::HapticTypeName(static_cast<HapticType>(42))), "Unknown");
}

// The test machines have no controller: every pulse must be a quiet no-op.
TEST(HapticsTest, RumbleWithoutAControllerDoesNothing) {
    eng::SdlRumble rumble;
    for (int k = 0; k <= 6; ++k) rumble.Pulse(static_cast<HapticType>(k));
    rumble.Vibrate();
    SUCCEED();
}

} // namespace
