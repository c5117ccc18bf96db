// The built-in player, through the real executable: a long headless run on a fresh data
// directory plays the first-play tutorial and then wins waves of the first world.

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Progress = Brevant::BrevantGPlayerAmountManager;

// Reads the stored progress of a finished run, the way the next launch would.
struct StoredProgress {
    int map = -1;
    int lastBattle = -1;
    int battle = -1;
    int wave = -1;
    bool tutShown = false;
};

StoredProgress ReadProgress(const std::filesystem::path& dataDir) {
    StoredProgress p;
    if (!eng::Prefs::Open(dataDir)) return p;
    Progress::ForgetCache();
    p.map = Progress::MapIndex();
    p.lastBattle = Progress::LastBattleIndex();
    p.battle = Progress::CurrBattleIndex();
    p.wave = Progress::WaveIndex();
    p.tutShown = Progress::IsTUTShown();
    eng::Prefs::Close();
    Progress::ForgetCache();
    return p;
}

TEST(Autoplay, FlagIsParsedAndOffByDefault) {
    const char* with[] = {"bastion", "--autoplay", "--headless"};
    const char* without[] = {"bastion", "--headless"};
    bastion::Options on, off;
    EXPECT_EQ(bastion::ParseCommandLine(3, with, on).exitCode, -1);
    EXPECT_EQ(bastion::ParseCommandLine(2, without, off).exitCode, -1);
    EXPECT_TRUE(on.autoplay);
    EXPECT_FALSE(off.autoplay);
}

TEST(Autoplay, FreshLaunchGoesThroughTheTutorialAndWinsWavesOfWorldOne) {
    testing_support::TempDir data;
    const auto run = testing_support::RunProcess(
        BASTION_EXE,
        {"--autoplay", "--headless", "--frames", "40000", "--seed", "7", "--data-dir", data.Path().string()},
        "");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.stdoutLines.empty()) << "without --driver nothing goes to standard output";
    EXPECT_EQ(run.stderrText.find("[error]"), std::string::npos) << run.stderrText;

    const StoredProgress p = ReadProgress(data.Path());
    EXPECT_TRUE(p.tutShown) << "the first-play tutorial ran to its end";
    EXPECT_EQ(p.map, 0) << "still the first world";
    // Every won wave advances the stored wave (a lost one starts the battle over); nine clear it.
    const int wavesWon = p.battle * Progress::MAX_WAVE + p.wave;
    EXPECT_GE(wavesWon, 3) << "battle " << p.battle << ", last battle " << p.lastBattle << ", wave " << p.wave
                           << "\n"
                           << run.stderrText.substr(0, 4000);
}

} // namespace
