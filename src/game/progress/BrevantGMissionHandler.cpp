#include "game/progress/BrevantGMissionHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/prefs/Prefs.h"
#include "helpers/BrevantHSaveHelper.h"

namespace Brevant {

// --- BrevantGMissionEvent -------------------------------------------------------------------

int BrevantGMissionEvent::Add(Handler handler) {
    const int id = m_nextId++;
    m_handlers.emplace_back(id, std::move(handler));
    return id;
}

void BrevantGMissionEvent::Remove(int id) {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [id](const auto& entry) { return entry.first == id; }),
                     m_handlers.end());
}

void BrevantGMissionEvent::Raise() {
    // Handlers may subscribe or unsubscribe while being called: walk a copy of the ids and call
    // only those still registered.
    std::vector<int> ids;
    ids.reserve(m_handlers.size());
    for (const auto& entry : m_handlers) ids.push_back(entry.first);
    for (const int id : ids) {
        const auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                                     [id](const auto& entry) { return entry.first == id; });
        if (it == m_handlers.end() || !it->second) continue;
        Handler handler = it->second; // the call may remove (and destroy) the stored one
        handler();
    }
}

// --- BrevantGMissionHandler -----------------------------------------------------------------

namespace {

constexpr int kKindCount = static_cast<int>(MissionType::Count);

bool IsKind(MissionType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < kKindCount;
}

} // namespace

std::unique_ptr<BrevantGMissionHandler> BrevantGMissionHandler::s_instance;

BrevantGMissionHandler& BrevantGMissionHandler::I() {
    if (!s_instance) {
        s_instance.reset(new BrevantGMissionHandler());
        s_instance->StartUp();
    }
    return *s_instance;
}

const eng::StaticReset BrevantGMissionHandler::s_reset("BrevantGMissionHandler", [] { s_instance.reset(); });

void BrevantGMissionHandler::StartUp() {
    m_currMission = LoadMission();
    m_missionCount = eng::Prefs::GetInt(MISSION_COUNT, 0);
    m_dayCount = eng::Prefs::GetInt(ACTIVE_DAY, 0);
    if (m_dayCount < 0) {
        eng::Log::Warning("MissionHandler: stored day counter " + std::to_string(m_dayCount) +
                          " is negative, counting from 0");
        m_dayCount = 0;
    }

    const std::string today = eng::Clock::Now().DateString();
    const std::string last = eng::Prefs::GetString(LAST_DATE, "");
    // Same day only while there is something to show for it; a lost record restarts the day.
    if (!last.empty() && last == today && (m_currMission || IsReachMax())) return;

    // Any other date, earlier ones too, starts a new day.
    if (m_dayCount < std::numeric_limits<int>::max()) ++m_dayCount;
    eng::Prefs::SetInt(ACTIVE_DAY, m_dayCount);
    eng::Prefs::SetString(LAST_DATE, today);
    GetMissionForNewDay();
}

void BrevantGMissionHandler::GetMissionForNewDay() {
    m_missionCount = 1;
    // The very first mission is always a kill mission, so a new player meets the simplest one.
    const MType type = m_dayCount == 1 ? MType::KillEnemy : GetMissionType();
    m_currMission = BrevantGMissionDesc(type, 1, GetValueForMission(type, m_dayCount), 0);
    SaveMission(&*m_currMission);
    eng::Prefs::SetInt(MISSION_COUNT, m_missionCount);
    OnMissionChanged.Raise();
}

void BrevantGMissionHandler::Count(MType type, int addAmount) {
    if (!m_currMission || m_currMission->m_type != type) return;
    m_currMission->AddAmount(addAmount);
    SaveMission(&*m_currMission);
    OnMissionChanged.Raise();
}

bool BrevantGMissionHandler::GetNextMission() {
    if (m_missionCount < std::numeric_limits<int>::max()) ++m_missionCount;
    if (IsReachMax()) {
        m_currMission.reset();
        SaveMission(nullptr);
        eng::Prefs::SetInt(MISSION_COUNT, m_missionCount);
        return false;
    }

    int index = 1;
    if (m_currMission) {
        if (std::find(m_oldList.begin(), m_oldList.end(), m_currMission->m_type) == m_oldList.end())
            m_oldList.push_back(m_currMission->m_type);
        index = m_currMission->m_index + 1;
    }
    const MType type = GetMissionType();
    m_currMission = BrevantGMissionDesc(type, index, GetValueForMission(type, m_dayCount), 0);
    SaveMission(&*m_currMission);
    eng::Prefs::SetInt(MISSION_COUNT, m_missionCount);
    OnMissionChanged.Raise();
    return true;
}

BrevantGMissionHandler::MType BrevantGMissionHandler::GetMissionType() {
    // At most six kinds stay excluded, so the draw below always ends.
    while (m_oldList.size() >= 7) m_oldList.erase(m_oldList.begin());
    for (;;) {
        const MType type = static_cast<MType>(eng::Random::Range(0, 2147483647) % kKindCount);
        if (std::find(m_oldList.begin(), m_oldList.end(), type) == m_oldList.end()) return type;
    }
}

std::optional<BrevantGMissionDesc> BrevantGMissionHandler::LoadMission() {
    std::optional<BrevantGMissionDesc> mission = BrevantHSaveHelper::Load<BrevantGMissionDesc>(TAG);
    if (mission && !IsKind(mission->m_type)) {
        // Nothing could ever be reported to it; treat it like an unreadable record.
        eng::Log::Warning("MissionHandler: stored mission has no known kind (" +
                          std::to_string(static_cast<int>(mission->m_type)) + "), ignoring it");
        return std::nullopt;
    }
    return mission;
}

void BrevantGMissionHandler::SaveMission(const BrevantGMissionDesc* mission) {
    if (mission != nullptr)
        BrevantHSaveHelper::Save(*mission, TAG);
    else
        BrevantHSaveHelper::SaveEmpty(TAG);
}

int BrevantGMissionHandler::GetValueForMission(MType type, int day) {
    const float x = 4.0f * static_cast<float>(day);
    // Single-precision inputs and results; the functions themselves are evaluated in double and
    // rounded once, so the targets do not depend on the maths library's float variants.
    const float power = static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(0.6f)));
    const float sine = static_cast<float>(std::sin(static_cast<double>(x)));
    float a = (power + 1.5f + 1.5f * sine) / 50.0f;
    if (!(a >= 0.0f)) a = 0.0f; // also catches NaN from a negative day
    if (a > 1.0f) a = 1.0f;

    const auto R = [](float v) { return eng::RoundToInt(v); };
    switch (type) {
    case MType::CollectCoins: return R(400.0f * a) / 5 * 5 + 50;
    case MType::SpendCoins: return R(250.0f * a) / 5 * 5 + 35;
    case MType::KillEnemy: return R(65.0f * a) / 3 * 3 + 3;
    case MType::SpawnEnemy: return R(50.0f * a) / 3 * 3 + 3;
    case MType::WatchAds: return R(5.0f * a) + 1;
    case MType::Reroll: return R(5.0f * a) + 3;
    case MType::PassWave: return R(4.0f * a) + 1;
    case MType::MergeShape: return R(2.0f * a) + 1;
    default: return 1;
    }
}

BrevantGMissionHandler::Snapshot BrevantGMissionHandler::GetSnapshot() {
    const BrevantGMissionHandler& handler = I();
    Snapshot snapshot;
    snapshot.day = handler.m_dayCount;
    snapshot.count = handler.m_missionCount;
    if (const BrevantGMissionDesc* mission = handler.GetCurrMission()) {
        snapshot.current = Snapshot::Current{ToString(mission->m_type), mission->m_index,
                                             mission->m_targetAmount, mission->m_currAmount};
    }
    return snapshot;
}

} // namespace Brevant
