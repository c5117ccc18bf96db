#include "framework/common/BrevantTAVIKTimeCounterHelper.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Brevant::TAVIK {

namespace {
constexpr std::int64_t kFirstRunBackMs = 60 * 60 * 1000; // a first run starts one hour ago
}

BrevantTAVIKTimeCounterHelper::BrevantTAVIKTimeCounterHelper(std::string tag,
                                                             std::chrono::milliseconds dealTime)
    : m_dealTime(dealTime), m_tag(std::move(tag)) {
    if (m_dealTime.count() < 0) {
        eng::Log::Warning("TimeCounter '" + m_tag + "': negative duration, using zero");
        m_dealTime = std::chrono::milliseconds(0);
    }
}

eng::DateTime BrevantTAVIKTimeCounterHelper::GetDateTime() {
    const std::int64_t nowMs = eng::Clock::NowUnixMs();
    if (m_tag.empty()) return eng::DateTime::FromUnixMs(nowMs);

    const std::string stored = eng::Prefs::GetString(m_tag, "");
    if (stored.empty()) {
        eng::DateTime start = eng::DateTime::FromUnixMs(nowMs - kFirstRunBackMs);
        eng::Prefs::SetString(m_tag, start.ToString());
        return start;
    }
    if (auto parsed = eng::DateTime::Parse(stored)) return *parsed;

    eng::Log::Warning("TimeCounter '" + m_tag + "': unreadable start '" + stored + "', starting from now");
    eng::DateTime start = eng::DateTime::FromUnixMs(nowMs);
    eng::Prefs::SetString(m_tag, start.ToString());
    return start;
}

std::chrono::milliseconds BrevantTAVIKTimeCounterHelper::GetTimeLeft() {
    using std::chrono::milliseconds;
    if (m_isTimeOver) return milliseconds(0);
    if (!m_timeUpdate) {
        m_startDateTime = GetDateTime();
        m_timeUpdate = true;
    }
    const std::int64_t elapsed = eng::Clock::NowUnixMs() - m_startDateTime.ToUnixMs();
    const milliseconds left = m_dealTime - milliseconds(elapsed);
    if (left.count() < 0) {
        m_isTimeOver = true;
        return milliseconds(0);
    }
    return left;
}

void BrevantTAVIKTimeCounterHelper::ResetToBegin() {
    if (!m_tag.empty()) eng::Prefs::SetString(m_tag, eng::Clock::Now().ToString());
    m_isTimeOver = false;
    m_timeUpdate = false;
}

void BrevantTAVIKTimeCounterHelper::ResetMe() {
    m_isTimeOver = false;
    m_timeUpdate = false;
}

std::string BrevantTAVIKTimeCounterHelper::FormatTimeLeft(std::chrono::milliseconds left) {
    using namespace std::chrono;
    if (left.count() < 0) left = milliseconds(0);
    const auto days = duration_cast<hours>(left).count() / 24;
    const auto hoursPart = duration_cast<hours>(left).count() % 24;
    const auto minutesPart = duration_cast<minutes>(left).count() % 60;
    const auto secondsPart = duration_cast<seconds>(left).count() % 60;
    return eng::Format(TIME_FORMAT, days, hoursPart, minutesPart, secondsPart);
}

} // namespace Brevant::TAVIK
