#pragma once
// Daily missions: up to MAX_MISSION_PER_DAY missions a day, one at a time. Game code reports
// actions through AddAmount; the mission bar collects a finished mission's reward and then asks
// for the next one. The current mission is an enciphered record; the day bookkeeping (last date,
// day counter, missions handed out today) is plain preferences. The day is checked once per
// process run, on first access, against the local date of eng::Clock.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/StaticReset.h"
#include "game/task/BrevantGMissionDesc.h"

namespace Brevant {

/// A notification without arguments; handlers may add or remove handlers while it is raised.
class BrevantGMissionEvent {
public:
    using Handler = std::function<void()>;
    /// Adds a handler; the id removes it again.
    int Add(Handler handler);
    /// Removes the handler with that id (unknown ids are ignored).
    void Remove(int id);
    /// Calls every handler that is still registered, in the order they were added.
    void Raise();

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_nextId = 1;
};

class BrevantGMissionHandler {
public:
    using MType = MissionType;

    static constexpr int MAX_MISSION_PER_DAY = 5;
    /// Extension of the mission record's key.
    static constexpr const char* TAG = "fernwick_tavik_mission_";
    /// String: the local date ("yyyy-MM-dd") of the last day change.
    static constexpr const char* LAST_DATE = "fernwick_tavik_mission_last_date";
    /// Int: the day counter (days with missions so far).
    static constexpr const char* ACTIVE_DAY = "fernwick_tavik_mission_active_date";
    /// Int: missions handed out today; above MAX_MISSION_PER_DAY the day is done.
    static constexpr const char* MISSION_COUNT = "fernwick_tavik_mission_count";

    /// The handler; the first access in a process run loads it and checks for a new day.
    static BrevantGMissionHandler& I();

    /// Reports `addAmount` of action `type` to I(): counted (and saved, and OnMissionChanged
    /// raised) when the current mission is of that kind; ignored otherwise. Static so that the
    /// many reporting places need no handler at hand; I().AddAmount(...) works as well.
    static void AddAmount(MType type, int addAmount) { I().Count(type, addAmount); }
    /// Moves on after the current mission's reward was collected: the next mission of the day
    /// (true), or none once the day's missions are used up (false).
    bool GetNextMission();
    /// True once the day's missions are used up.
    bool IsReachMax() const { return m_missionCount > MAX_MISSION_PER_DAY; }

    /// The current mission; null when there is none.
    const BrevantGMissionDesc* GetCurrMission() const { return m_currMission ? &*m_currMission : nullptr; }
    /// Days with missions so far (1 on the first day).
    int GetDayCount() const { return m_dayCount; }
    /// Missions handed out today.
    int GetMissionCount() const { return m_missionCount; }
    /// Kinds finished in this process run, newest last (not stored).
    const std::vector<MType>& GetOldList() const { return m_oldList; }

    /// Raised when a mission starts or progresses.
    BrevantGMissionEvent OnMissionChanged;

    /// The stored mission; nothing when absent, empty, unreadable or of no known kind.
    static std::optional<BrevantGMissionDesc> LoadMission();
    /// Stores the mission; null stores "no mission".
    static void SaveMission(const BrevantGMissionDesc* mission);

    /// The target of a mission of that kind on that day (1 for a value that is no kind).
    static int GetValueForMission(MType type, int day);

    /// What the automation driver shows: day, count and the current mission (if any).
    struct Snapshot {
        struct Current {
            std::string type; ///< the MissionType name ("KillEnemy")
            int index = 0;
            int target = 0;
            int amount = 0;
        };
        int day = 0;
        int count = 0;
        std::optional<Current> current;
    };
    /// The handler's state for the driver (accesses I(), so the day check runs first).
    static Snapshot GetSnapshot();

private:
    BrevantGMissionHandler() = default;
    void StartUp();
    void Count(MType type, int addAmount);
    void GetMissionForNewDay();
    MType GetMissionType();

    int m_dayCount = 0;
    int m_missionCount = 0;
    std::optional<BrevantGMissionDesc> m_currMission;
    std::vector<MType> m_oldList;

    static std::unique_ptr<BrevantGMissionHandler> s_instance;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;
};

} // namespace Brevant
