// The stored real-time countdown: first run, unreadable start, reset and restarts, on the
// virtual clock.

#include <chrono>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/common/BrevantTAVIKTimeCounterHelper.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::TAVIK::BrevantTAVIKTimeCounterHelper;
using namespace std::chrono_literals;
using std::chrono::milliseconds;

// The preferences key the start time is stored under. The counters and StoredStartMs must use the
// same one, or the checks would read a different entry.
constexpr const char* kTag = "fernwick_tavik_speed_x2_time";

class TimeCounterTest : public testing_support::EngineTest {
protected:
    // Gives each test an empty store and a clock standing at a fixed date, so that remaining times
    // can be compared exactly instead of within a tolerance.
    void SetUp() override {
        EngineTest::SetUp();
        eng::Prefs::OpenInMemory();
        eng::DateTime start;
        start.year = 2024;
        start.month = 3;
        start.day = 14;
        start.hour = 9;
        start.minute = 30;
        eng::Clock::UseVirtual(start.ToUnixMs());
    }
    void TearDown() override {
        // The virtual clock is global state, so it is handed back here; otherwise later tests
        // would go on running at this fixed date.
        eng::Clock::UseReal();
        EngineTest::TearDown();
    }

    // Sets the virtual clock to its present reading plus the given time. A negative value turns it
    // back, which one test relies on.
    static void Advance(milliseconds ms) { eng::Clock::UseVirtual(eng::Clock::NowUnixMs() + ms.count()); }
    // Returns the stored start in Unix milliseconds, or -1 when the text is absent, empty or
    // unreadable. No expected start in these tests is -1, so a missing value fails the comparison.
    static std::int64_t StoredStartMs() {
        auto parsed = eng::DateTime::Parse(eng::Prefs::GetString(kTag, ""));
        return parsed ? parsed->ToUnixMs() : -1;
    }
};

TEST_F(TimeCounterTest, FirstRunStartsAnHourAgoSoAShortCountdownIsOver) {
    // Absent and empty stored text both count as a first run.
    for (bool storeEmpty : {false, true}) {
        SCOPED_TRACE(storeEmpty ? "empty text" : "no key");
        // Removes the start that the previous pass stored; without this the second pass would not
        // be a first run.
        eng::Prefs::DeleteAll();
        if (storeEmpty) eng::Prefs::SetString(kTag, "");
        BrevantTAVIKTimeCounterHelper counter(kTag, 5min);
        // The countdown ended 55 minutes ago, yet IsOver is still false: it reports what
        // GetTimeLeft last found and works nothing out itself. Callers have to ask for the time
        // left first.
        EXPECT_FALSE(counter.IsOver());
        EXPECT_EQ(counter.GetTimeLeft(), 0ms);
        EXPECT_TRUE(counter.IsOver());
        // 3600 * 1000 ms is one hour, and the assumed start is written to the store, not just kept
        // in memory.
        EXPECT_EQ(StoredStartMs(), eng::Clock::NowUnixMs() - 3600 * 1000);
    }
}

TEST_F(TimeCounterTest, UnreadableStartRestartsFromNowAndOverwritesIt) {
    eng::Prefs::SetString(kTag, "yesterday-ish");
    BrevantTAVIKTimeCounterHelper counter(kTag, 5min);
    // Opened after the constructor and still expected to see the warning, so the stored text is
    // read by the first GetTimeLeft and not on construction.
    eng::LogCapture capture;
    EXPECT_EQ(counter.GetTimeLeft(), milliseconds(5min));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "yesterday-ish"));
    // The unreadable text is replaced by the current time in the format that DateTime::Parse reads
    // back.
    EXPECT_EQ(eng::Prefs::GetString(kTag, ""), eng::Clock::Now().ToString());

    Advance(2min);
    // 5 minutes from the new start, less the 2 that have passed.
    EXPECT_EQ(counter.GetTimeLeft(), milliseconds(3min));
    EXPECT_FALSE(counter.IsOver());
}

TEST_F(TimeCounterTest, ResetToBeginRunsTheFullTimeAgainAndSurvivesARestart) {
    BrevantTAVIKTimeCounterHelper counter(kTag, 5min);
    // Called for its effect: on a first run it finds the time used up, which is what makes IsOver
    // true on the next line.
    counter.GetTimeLeft();
    ASSERT_TRUE(counter.IsOver());

    counter.ResetToBegin();
    EXPECT_FALSE(counter.IsOver());
    // The new start reaches the store during ResetToBegin itself, before GetTimeLeft is called
    // again.
    EXPECT_EQ(StoredStartMs(), eng::Clock::NowUnixMs());
    EXPECT_EQ(counter.GetTimeLeft(), milliseconds(5min));

    Advance(4min + 59s);
    EXPECT_EQ(counter.GetTimeLeft(), milliseconds(1s));
    // A restarted game reads the same stored start.
    BrevantTAVIKTimeCounterHelper restarted(kTag, 5min);
    // The second object shares only the tag with the first. It gets 5:00 - 4:59 = 1 s from the
    // stored start alone.
    EXPECT_EQ(restarted.GetTimeLeft(), milliseconds(1s));

    // Frames move the virtual clock too; the exact end (zero left) is not yet over.
    Advance(1s);
    EXPECT_EQ(counter.GetTimeLeft(), 0ms);
    EXPECT_FALSE(counter.IsOver());
    // These frames carry the clock past the end, and the GetTimeLeft call after them is what turns
    // the state to over.
    Step(3);
    EXPECT_EQ(counter.GetTimeLeft(), 0ms);
    EXPECT_TRUE(counter.IsOver());

    // Over stays over, even if the clock is turned back, until a reset.
    Advance(-10s);
    // Worked out afresh, this would be nearly 10 s. The remembered over state has to win, so
    // turning the clock back does not revive a finished countdown.
    EXPECT_EQ(counter.GetTimeLeft(), 0ms);
    EXPECT_TRUE(counter.IsOver());
}

TEST_F(TimeCounterTest, ResetMeReadsTheStoredStartAgain) {
    BrevantTAVIKTimeCounterHelper counter(kTag, 10min);
    counter.ResetToBegin();
    EXPECT_EQ(counter.GetTimeLeft(), milliseconds(10min));

    // Something else moves the stored start back by 4 minutes: only a ResetMe notices.
    eng::Prefs::SetString(kTag, eng::DateTime::FromUnixMs(eng::Clock::NowUnixMs() - 240000).ToString());
    EXPECT_EQ(counter.GetTimeLeft(), milliseconds(10min));
    counter.ResetMe();
    EXPECT_EQ(counter.GetTimeLeft(), milliseconds(6min));
}

TEST_F(TimeCounterTest, WithoutATagItStartsNowAndStoresNothing) {
    BrevantTAVIKTimeCounterHelper counter;
    // The default countdown is seven days.
    EXPECT_EQ(counter.DealTime(), milliseconds(std::chrono::hours(24 * 7)));
    EXPECT_EQ(counter.GetTimeLeft(), milliseconds(std::chrono::hours(24 * 7)));
    Advance(std::chrono::hours(24));
    EXPECT_EQ(counter.GetTimeLeft(), milliseconds(std::chrono::hours(24 * 6)));
    counter.ResetToBegin();
    EXPECT_EQ(counter.GetTimeLeft(), milliseconds(std::chrono::hours(24 * 7)));
    // Checked last, so it covers the first read and ResetToBegin alike: without a tag neither may
    // write a key.
    EXPECT_TRUE(eng::Prefs::Keys().empty());
}

TEST_F(TimeCounterTest, FormatsDaysHoursMinutesSeconds) {
    struct Case {
        milliseconds left;
        const char* text;
    };
    // 26 h splits into 1 day and 2 h, and the 999 ms are dropped, not rounded up to a fifth
    // second. Days are not folded into weeks, and a negative time shows as zero.
    const Case cases[] = {
        {std::chrono::hours(26) + 3min + 4s + 999ms, "Time left: <color=#FDFF7A>1d 2h 3m 4s</color>"},
        {0ms, "Time left: <color=#FDFF7A>0d 0h 0m 0s</color>"},
        {-5s, "Time left: <color=#FDFF7A>0d 0h 0m 0s</color>"},
        {std::chrono::hours(24 * 7), "Time left: <color=#FDFF7A>7d 0h 0m 0s</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BrevantTAVIKTimeCounterHelper::FormatTimeLeft(c.left), c.text);
    }
}

} // namespace
