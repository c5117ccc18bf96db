// Daily missions: targets, the first mission, progress reports, the day change on start-up, the
// five missions of a day and the stored record.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AppSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/task/BrevantGMissionDesc.h"
#include "helpers/BrevantHSaveHelper.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantGMissionDesc;
using Brevant::BrevantGMissionEvent;
using Brevant::BrevantGMissionHandler;
using Brevant::BrevantHSaveHelper;
using Brevant::MissionType;
using Handler = BrevantGMissionHandler;

// Checks the daily mission handler against an in-memory store and a virtual clock. The handler
// loads or creates a mission when it is built, reports of the matching kind raise its amount, and
// GetNextMission moves on until the day's five are used up. Date, day number, mission count and
// the mission itself are stored under separate keys, and start-up uses them to choose between
// going on and opening a new day. Tests therefore change the store or the date first and then call
// Restart, since a running handler does not look at the date again.
constexpr const char* kKey = "savedata_bastionblocksfernwick_tavik_mission_";

class MissionHandlerTest : public testing_support::EngineTest {
protected:
    // The clock is made virtual before the date is set, so that SetDate governs the date the
    // handler sees. Otherwise the start-up rules would depend on the day the test ran.
    void SetUp() override {
        EngineTest::SetUp();
        eng::Prefs::OpenInMemory();
        m_oldProduct = eng::AppSettings::ProductName();
        eng::AppSettings::SetProductName("Bastion Blocks");
        eng::Clock::UseVirtual(0);
        SetDate(2024, 3, 10);
    }
    void TearDown() override {
        eng::Clock::UseReal();
        eng::AppSettings::SetProductName(m_oldProduct);
        EngineTest::TearDown();
    }

    static void SetDate(int y, int m, int d) { eng::Clock::SetDate(y, m, d); }
    /// A new process run: the handler is built again from the store.
    static Handler& Restart() {
        eng::StaticReset::RunAll();
        return Handler::I();
    }
    // Returns nullopt when the text cannot be deciphered. This keeps a broken record apart from
    // one that deciphers to an empty text, the form in which a finished day is stored.
    static std::optional<std::string> StoredJson() {
        std::string plain;
        if (!BrevantHSaveHelper::TryDecrypt(eng::Prefs::GetString(kKey), "73901846252", plain))
            return std::nullopt;
        return plain;
    }

private:
    std::string m_oldProduct;
};

TEST(MissionTargets, MatchTheWorkedValues) {
    // The order matches the columns of the rows below: column 2 is KillEnemy, so day 1 asks for 6
    // kills.
    const MissionType kinds[] = {MissionType::CollectCoins, MissionType::SpendCoins, MissionType::KillEnemy,
                                 MissionType::SpawnEnemy,   MissionType::WatchAds,   MissionType::Reroll,
                                 MissionType::PassWave,     MissionType::MergeShape};
    struct Row {
        int day;
        int targets[8];
    };
    // Targets do not rise day by day: the coins to collect are 70, 100 and 90 on days 1 to 3, so
    // an easier day can follow a harder one.
    const Row rows[] = {
        {1, {70, 45, 6, 6, 1, 3, 1, 1}},       {2, {100, 65, 9, 9, 2, 4, 2, 1}},
        {3, {90, 60, 9, 6, 2, 4, 1, 1}},       {10, {140, 90, 18, 15, 2, 4, 2, 1}},
        {100, {340, 215, 51, 39, 5, 7, 4, 2}},
    };
    for (const Row& row : rows) {
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(std::string("day ") + std::to_string(row.day) + " " + ToString(kinds[k]));
            EXPECT_EQ(Handler::GetValueForMission(kinds[k], row.day), row.targets[k]);
        }
    }
    // Past the clamp every target sits at its ceiling; a value that is no kind asks for 1.
    EXPECT_EQ(Handler::GetValueForMission(MissionType::CollectCoins, 1000000), 450);
    EXPECT_EQ(Handler::GetValueForMission(MissionType::MergeShape, 1000000), 3);
    EXPECT_EQ(Handler::GetValueForMission(MissionType::Invalid, 5), 1);
    EXPECT_EQ(Handler::GetValueForMission(MissionType::Count, 5), 1);
    EXPECT_GE(Handler::GetValueForMission(MissionType::KillEnemy, -3), 3); // no NaN surprises
}

TEST(MissionDesc, TextsAndProgress) {
    BrevantGMissionDesc fresh;
    EXPECT_EQ(fresh.m_type, MissionType::Invalid);
    EXPECT_EQ(fresh.GetMissionText(), "");
    EXPECT_TRUE(fresh.IsOneTimeUpdate());

    // The arguments are kind, index, target and current amount, hence 3/6. The amount may pass the
    // target: 3 + 5 gives 8/6, and the mission counts as finished.
    BrevantGMissionDesc kill(MissionType::KillEnemy, 1, 6, 3);
    EXPECT_EQ(kill.GetProgressText(), "Kill enemy 3/6");
    EXPECT_FALSE(kill.IsFinished());
    kill.AddAmount(5);
    EXPECT_EQ(kill.GetProgressText(), "Kill enemy 8/6");
    EXPECT_TRUE(kill.IsFinished());
    EXPECT_EQ(kill.GetCurrAmount(), 8.0f);
    EXPECT_EQ(kill.GetDesiredAmount(), 6.0f);

    const char* texts[] = {"Collect coins",   "Spend coins", "Kill enemy", "Spawn enemy",
                           "Watch video ads", "Reroll",      "Pass Waves", "Merge Shapes"};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(BrevantGMissionDesc::MissionText(static_cast<MissionType>(k)), std::string(texts[k]));
    EXPECT_EQ(BrevantGMissionDesc::MissionText(MissionType::Count), std::string());

    // Just 647 is left below the largest int, so adding 100000 must stop at 2147483647 instead of
    // overflowing, which is undefined for signed integers.
    BrevantGMissionDesc big(MissionType::SpendCoins, 2, 35, 2147483000);
    big.AddAmount(100000);
    EXPECT_EQ(big.m_currAmount, 2147483647);
}

TEST_F(MissionHandlerTest, FirstStartIsAKillMissionOfSixOnDayOne) {
    Handler& h = Handler::I();
    EXPECT_EQ(h.GetDayCount(), 1);
    EXPECT_EQ(h.GetMissionCount(), 1);
    ASSERT_NE(h.GetCurrMission(), nullptr);
    EXPECT_EQ(*h.GetCurrMission(), BrevantGMissionDesc(MissionType::KillEnemy, 1, 6, 0));
    EXPECT_FALSE(h.IsReachMax());

    EXPECT_EQ(eng::Prefs::GetString(Handler::LAST_DATE), "2024-03-10");
    // The default -1 differs from the expected number, so a key that was not written fails the
    // check.
    EXPECT_EQ(eng::Prefs::GetInt(Handler::ACTIVE_DAY, -1), 1);
    EXPECT_EQ(eng::Prefs::GetInt(Handler::MISSION_COUNT, -1), 1);
    // KillEnemy has the value 2 and that number goes into the record, so reordering the
    // enumeration would change what stored missions mean.
    EXPECT_EQ(StoredJson(), R"({"m_type":2,"m_index":1,"m_targetAmount":6,"m_currAmount":0})");

    const Handler::Snapshot s = Handler::GetSnapshot();
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.count, 1);
    ASSERT_TRUE(s.current.has_value());
    EXPECT_EQ(s.current->type, "KillEnemy");
    EXPECT_EQ(s.current->index, 1);
    EXPECT_EQ(s.current->target, 6);
    EXPECT_EQ(s.current->amount, 0);
}

TEST_F(MissionHandlerTest, OnlyReportsOfTheCurrentKindCount) {
    Handler& h = Handler::I();
    int changes = 0;
    h.OnMissionChanged.Add([&] { ++changes; });

    // The stored text is compared as it is, without deciphering, because even a save of the
    // unchanged mission would alter it.
    const std::string before = eng::Prefs::GetString(kKey);
    Handler::AddAmount(MissionType::SpendCoins, 50);
    Handler::AddAmount(MissionType::Invalid, 1);
    EXPECT_EQ(h.GetCurrMission()->m_currAmount, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(eng::Prefs::GetString(kKey), before) << "an ignored report must not save";

    // Eight kills against a target of 6: reports go on counting, and raising the event, after the
    // mission is finished.
    for (int n = 0; n < 8; ++n) h.AddAmount(MissionType::KillEnemy, 1);
    EXPECT_EQ(changes, 8);
    EXPECT_EQ(h.GetCurrMission()->GetProgressText(), "Kill enemy 8/6");
    EXPECT_TRUE(h.GetCurrMission()->IsFinished());
    EXPECT_EQ(StoredJson(), R"({"m_type":2,"m_index":1,"m_targetAmount":6,"m_currAmount":8})");
}

TEST_F(MissionHandlerTest, TheDayIsCheckedOnceAtStartUp) {
    Handler::I();
    Handler::AddAmount(MissionType::KillEnemy, 3);
    SetDate(2024, 3, 11);
    // The running game keeps its day; the change is seen at the next start.
    EXPECT_EQ(Handler::I().GetDayCount(), 1);
    EXPECT_EQ(Handler::I().GetCurrMission()->m_currAmount, 3);
    // The new run finds 2024-03-10 stored and the clock on the 11th, so the day count goes from 1
    // to 2.
    EXPECT_EQ(Restart().GetDayCount(), 2);
}

// The loop plays two runs per case. The first stands at mission 2 of day 1 with 3 counted, then
// the store or the date is changed, and the second run decides. Resuming needs the stored date to
// match today and a readable mission of a known kind; otherwise the handler opens day 2 at mission
// 1.
TEST_F(MissionHandlerTest, RestartRules) {
    struct Expect {
        int day;
        int count;
        bool mission;
        int index;
        int amount;
    };
    struct Case {
        const char* name;
        std::function<void()> between; // what happens between the two runs
        Expect expect;
        const char* warning = nullptr; // what the second run says about the stored record
    };
    // The day number goes up by one for a mismatch, not by the days passed: a year later is also
    // day 2, and so is an earlier date. Losing the mission record on the same date ends the day as
    // well.
    const Case cases[] = {
        {"same day, mission in progress", [] {}, {1, 2, true, 2, 3}},
        {"later date", [] { SetDate(2024, 3, 11); }, {2, 1, true, 1, 0}},
        {"earlier date", [] { SetDate(2024, 3, 9); }, {2, 1, true, 1, 0}},
        {"a year later", [] { SetDate(2025, 3, 10); }, {2, 1, true, 1, 0}},
        {"same day, record lost", [] { eng::Prefs::DeleteKey(kKey); }, {2, 1, true, 1, 0}},
        {"same day, record damaged",
         [] { eng::Prefs::SetString(kKey, "Zm9vYmFy!!"); },
         {2, 1, true, 1, 0},
         "is unreadable and counts as absent"},
        {"same day, record of no known kind",
         [] { BrevantHSaveHelper::Save(BrevantGMissionDesc(MissionType::Count, 2, 6, 0), Handler::TAG); },
         {2, 1, true, 1, 0},
         "stored mission has no known kind"},
        {"same day, date record lost", [] { eng::Prefs::DeleteKey(Handler::LAST_DATE); }, {2, 1, true, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the store and setting the date back gives each case a true first start, since
        // the cases before it may have changed both.
        eng::Prefs::DeleteAll();
        SetDate(2024, 3, 10);
        Handler& first = Restart();
        first.GetNextMission(); // mission 2 of day 1
        const MissionType kind = first.GetCurrMission()->m_type;
        Handler::AddAmount(kind, 3);

        c.between();
        eng::LogCapture log;
        Handler& h = Restart();
        if (c.warning)
            EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.warning));
        else
            EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "") || log.Contains(eng::LogLevel::Error, ""));
        EXPECT_EQ(h.GetDayCount(), c.expect.day);
        EXPECT_EQ(h.GetMissionCount(), c.expect.count);
        EXPECT_EQ(eng::Prefs::GetInt(Handler::ACTIVE_DAY, -1), c.expect.day);
        EXPECT_EQ(eng::Prefs::GetInt(Handler::MISSION_COUNT, -1), c.expect.count);
        EXPECT_EQ(eng::Prefs::GetString(Handler::LAST_DATE), eng::Clock::Now().DateString());
        ASSERT_EQ(h.GetCurrMission() != nullptr, c.expect.mission);
        EXPECT_EQ(h.GetCurrMission()->m_index, c.expect.index);
        EXPECT_EQ(h.GetCurrMission()->m_currAmount, c.expect.amount);
        const MissionType now = h.GetCurrMission()->m_type;
        // A new day may draw another kind, so the kinds are compared just where the first day goes
        // on.
        if (c.expect.day == 1) {
            EXPECT_EQ(now, kind);
        }
        EXPECT_EQ(h.GetCurrMission()->m_targetAmount, Handler::GetValueForMission(now, c.expect.day));
        // Whatever was stored before, the record now holds the current mission.
        EXPECT_EQ(Handler::LoadMission(), *h.GetCurrMission());
    }
}

TEST_F(MissionHandlerTest, ADamagedRecordStartsFreshAndIsOverwritten) {
    Handler::I();
    Handler::AddAmount(MissionType::KillEnemy, 4);
    eng::Prefs::SetString(kKey, "this is not a stored mission");

    eng::LogCapture capture;
    Handler& h = Restart();
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "not Base64"));
    EXPECT_EQ(h.GetDayCount(), 2);
    ASSERT_NE(h.GetCurrMission(), nullptr);
    EXPECT_EQ(h.GetCurrMission()->m_index, 1);
    EXPECT_EQ(h.GetCurrMission()->m_currAmount, 0);

    const BrevantGMissionDesc& m = *h.GetCurrMission();
    // The kind that opens day 2 is not assumed here: the expected text takes kind and target from
    // the mission itself and pins the index at 1 and the amount at 0.
    const std::string expected = "{\"m_type\":" + std::to_string(static_cast<int>(m.m_type)) +
                                 ",\"m_index\":1,\"m_targetAmount\":" + std::to_string(m.m_targetAmount) +
                                 ",\"m_currAmount\":0}";
    EXPECT_EQ(StoredJson(), expected);
}

TEST_F(MissionHandlerTest, TheFifthCollectEndsTheDayWithAnEmptyRecord) {
    Handler& h = Handler::I();
    int changes = 0;
    h.OnMissionChanged.Add([&] { ++changes; });
    // The first mission has index 1, so four calls reach index 5 and raise the event four times.
    for (int index = 2; index <= 5; ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(h.GetNextMission());
        ASSERT_NE(h.GetCurrMission(), nullptr);
        EXPECT_EQ(h.GetCurrMission()->m_index, index);
        EXPECT_EQ(h.GetCurrMission()->m_currAmount, 0);
        EXPECT_EQ(h.GetMissionCount(), index);
        EXPECT_EQ(eng::Prefs::GetInt(Handler::MISSION_COUNT, -1), index);
    }
    EXPECT_EQ(changes, 4);

    // The fifth call still raises the stored count, to 6, one past the day's five. This tells a
    // finished day from one that is at its last mission.
    EXPECT_FALSE(h.GetNextMission());
    EXPECT_EQ(h.GetCurrMission(), nullptr);
    EXPECT_TRUE(h.IsReachMax());
    EXPECT_EQ(eng::Prefs::GetInt(Handler::MISSION_COUNT, -1), 6);
    EXPECT_EQ(StoredJson(), "") << "no mission is stored as the enciphered empty text";
    EXPECT_EQ(Handler::LoadMission(), std::nullopt);
    EXPECT_FALSE(Handler::GetSnapshot().current.has_value());
    Handler::AddAmount(MissionType::KillEnemy, 1); // nothing to count, nothing breaks

    // The day stays done through restarts on the same day; the next day starts over.
    Handler& same = Restart();
    // The empty text deciphers properly, so with a count of 6 the day stays done. A deleted
    // record, by contrast, opens a new day in the restart table above.
    EXPECT_EQ(same.GetCurrMission(), nullptr);
    EXPECT_EQ(same.GetMissionCount(), 6);
    EXPECT_EQ(same.GetDayCount(), 1);
    SetDate(2024, 3, 11);
    Handler& next = Restart();
    EXPECT_EQ(next.GetDayCount(), 2);
    EXPECT_EQ(next.GetMissionCount(), 1);
    ASSERT_NE(next.GetCurrMission(), nullptr);
    EXPECT_EQ(next.GetCurrMission()->m_index, 1);
}

TEST_F(MissionHandlerTest, KindsFinishedInARunAreNotHandedOutAgain) {
    // Two hundred seeds vary the random choice, so a repeat that depends on the drawn order has
    // many chances to appear.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        eng::Prefs::DeleteAll();
        eng::Random::Seed(seed);
        Handler& h = Restart();
        std::vector<MissionType> kinds = {h.GetCurrMission()->m_type};
        for (int n = 0; n < 4; ++n) {
            ASSERT_TRUE(h.GetNextMission());
            const MissionType kind = h.GetCurrMission()->m_type;
            EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 0) << ToString(kind) << " again";
            EXPECT_EQ(h.GetCurrMission()->m_targetAmount, Handler::GetValueForMission(kind, 1));
            kinds.push_back(kind);
        }
        // Four moves finish four kinds. The fifth kind is still the current mission and is left
        // out of the list.
        EXPECT_EQ(h.GetOldList(), std::vector<MissionType>(kinds.begin(), kinds.begin() + 4));
    }
    // The list lives in memory only: a restart forgets it but keeps the mission.
    const MissionType current = Handler::I().GetCurrMission()->m_type;
    Handler& restarted = Restart();
    EXPECT_TRUE(restarted.GetOldList().empty());
    EXPECT_EQ(restarted.GetCurrMission()->m_type, current);
}

TEST(MissionEvent, HandlersMayUnsubscribeWhileRaised) {
    BrevantGMissionEvent event;
    std::vector<int> calls;
    // The id is known only after Add returns, so the handler captures this variable by reference
    // and reads it when it is called.
    int second = 0;
    event.Add([&] { calls.push_back(1); });
    second = event.Add([&] {
        calls.push_back(2);
        event.Remove(second); // one-shot
    });
    const int third = event.Add([&] { calls.push_back(3); });
    event.Raise();
    event.Remove(third);
    event.Remove(12345); // unknown ids are ignored
    event.Raise();
    // The first raise calls 1, 2 and 3: removing handler 2 in the middle must not skip 3. By the
    // second raise 2 and 3 are gone, which leaves 1.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1}));
}

} // namespace
