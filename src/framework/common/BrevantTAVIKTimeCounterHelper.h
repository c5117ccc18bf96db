#pragma once
// A real-time countdown that survives restarts: its start is kept as text in the preferences
// store under a tag. A tag read for the first time starts the countdown one hour in the past, so
// short countdowns (the doubled game speed) begin already over until their first ResetToBegin.

#include <chrono>
#include <string>

#include "engine/core/Clock.h"

namespace Brevant::TAVIK {

class BrevantTAVIKTimeCounterHelper {
public:
    /// Display pattern for days, hours, minutes and seconds ({0}..{3}).
    static constexpr const char* TIME_FORMAT = "Time left: <color=#FDFF7A>{0}d {1}h {2}m {3}s</color>";
    static constexpr std::chrono::milliseconds kDefaultDealTime = std::chrono::hours(24 * 7);

    /// A countdown of `dealTime` whose start is stored under `tag` (empty: not stored, starts now).
    explicit BrevantTAVIKTimeCounterHelper(std::string tag = "",
                                           std::chrono::milliseconds dealTime = kDefaultDealTime);

    /// The start: now without a tag; else the stored start, written first when absent (one hour
    /// ago) or unreadable (now).
    eng::DateTime GetDateTime();
    /// Time still to run; zero once over (and it stays over until a reset).
    std::chrono::milliseconds GetTimeLeft();
    /// Starts again in full from now and stores that start.
    void ResetToBegin();
    /// Forgets the loaded start, so the stored one is read again.
    void ResetMe();
    /// True once GetTimeLeft found the time run out.
    bool IsOver() const { return m_isTimeOver; }

    const std::string& Tag() const { return m_tag; }
    std::chrono::milliseconds DealTime() const { return m_dealTime; }

    /// TIME_FORMAT filled with the whole days, hours, minutes and seconds of `left` (negative: 0).
    static std::string FormatTimeLeft(std::chrono::milliseconds left);

private:
    bool m_isTimeOver = false;
    std::chrono::milliseconds m_dealTime;
    eng::DateTime m_startDateTime;
    bool m_timeUpdate = false;
    std::string m_tag;
};

} // namespace Brevant::TAVIK
