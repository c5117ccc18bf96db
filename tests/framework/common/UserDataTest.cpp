// The per-installation start counter.

#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/common/BrevantTAVIKUserData.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::TAVIK::BrevantTAVIKUserData;

class UserDataTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Prefs::OpenInMemory();
    }
};

TEST_F(UserDataTest, EachStartCountsOnceFromAFreshInstall) {
    EXPECT_EQ(BrevantTAVIKUserData::GetGameRun(), 0);
    // Reading the count must not create the key: 0 is the answer for an absent value, not a stored
    // one.
    EXPECT_FALSE(eng::Prefs::HasKey(BrevantTAVIKUserData::s_GAME_RUN));

    BrevantTAVIKUserData::OpenGame();
    // The key is spelled out here, so a change to the constant, which would lose the counts
    // already saved, fails the test. The default of -1 keeps a missing key apart from a real
    // count.
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_game_run", -1), 1);
    BrevantTAVIKUserData::OpenGame();
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_game_run", -1), 2);
    EXPECT_EQ(BrevantTAVIKUserData::GetGameRun(), 2);
}

TEST_F(UserDataTest, DamagedCountsRecover) {
    // A negative count (hand-edited store) starts over; the top of the range does not wrap.
    eng::Prefs::SetInt(BrevantTAVIKUserData::s_GAME_RUN, -4);
    eng::LogCapture capture;
    BrevantTAVIKUserData::OpenGame();
    // -4 is treated as 0 before the start is added, giving 1 and not -3.
    EXPECT_EQ(BrevantTAVIKUserData::GetGameRun(), 1);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "negative"));

    // Adding 1 to the largest int would overflow, so the count has to stay where it is.
    eng::Prefs::SetInt(BrevantTAVIKUserData::s_GAME_RUN, std::numeric_limits<int>::max());
    BrevantTAVIKUserData::OpenGame();
    EXPECT_EQ(BrevantTAVIKUserData::GetGameRun(), std::numeric_limits<int>::max());

    // A value stored as text reads as absent.
    eng::Prefs::SetString(BrevantTAVIKUserData::s_GAME_RUN, "seven");
    BrevantTAVIKUserData::OpenGame();
    // The text counts as 0, so this start is the first, and the number replaces the text.
    EXPECT_EQ(BrevantTAVIKUserData::GetGameRun(), 1);
}

} // namespace
