// The clock's date-time text and arithmetic, and the shared random generator's ranges.

#include <set>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace {

TEST(DateTime, TextRoundTripsAndRejectsNonsense) {
    eng::DateTime d{2024, 2, 29, 23, 59, 58, 7};
    EXPECT_EQ(d.ToString(), "2024-02-29 23:59:58.007");
    EXPECT_EQ(eng::DateTime::Parse(d.ToString()), d);
    EXPECT_EQ(eng::DateTime::Parse("2026-12-30")->DayOfYear(), 364);
    for (const char* bad : {"", "garbage", "2023-02-29", "2024-13-01", "2024-01-01 25:00:00.000",
                            "2024-01-01 10:00:00.000x", "2024-1-1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(eng::DateTime::Parse(bad).has_value());
    }
}

TEST(DateTime, CalendarHelpers) {
    EXPECT_EQ((eng::DateTime{2024, 12, 31}).DayOfYear(), 366);
    EXPECT_EQ((eng::DateTime{2026, 12, 30}).DayOfWeek(), 3); // a Wednesday
    EXPECT_EQ((eng::DateTime{2023, 12, 30, 8}).AddDays(3), (eng::DateTime{2024, 1, 2, 8}));
    eng::DateTime d{2024, 3, 1, 12, 0, 0, 500};
    EXPECT_EQ(eng::DateTime::FromUnixMs(d.ToUnixMs()), d);
}

class VirtualClock : public testing_support::EngineTest {};

TEST_F(VirtualClock, AdvancesWithFrameTimeAndHonoursAFixedDate) {
    eng::Clock::UseVirtual(0);
    eng::Clock::SetDate(2026, 5, 17);
    auto start = eng::Clock::Now();
    EXPECT_EQ(start.DateString(), "2026-05-17");
    Step(60);
    EXPECT_EQ(eng::Clock::NowUnixMs() - start.ToUnixMs(), 1000);
    eng::Clock::UseReal();
}

TEST(Random, SeedReplaysAndRangesHoldTheirEnds) {
    eng::Random::Seed(99);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(eng::Random::Value());
    eng::Random::Seed(99);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(eng::Random::Value(), first[static_cast<std::size_t>(i)]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = eng::Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = eng::Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(eng::Random::Range(4, 4), 4);
    EXPECT_EQ(eng::Random::Range(5, 1), 5);
}

} // namespace
