#pragma once
// The wall clock in local time. Headless runs use a virtual clock that advances with frame time;
// a fixed date can be imposed so date-driven features (daily missions) replay.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// A local civil date and time with milliseconds.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    /// Local time of a Unix time in milliseconds.
    static DateTime FromUnixMs(std::int64_t ms);
    /// Unix time in milliseconds of this local time.
    std::int64_t ToUnixMs() const;
    /// 1 for the first of January.
    int DayOfYear() const;
    /// 0 Sunday, 1 Monday, … 6 Saturday.
    int DayOfWeek() const;
    DateTime AddMilliseconds(std::int64_t ms) const { return FromUnixMs(ToUnixMs() + ms); }
    DateTime AddDays(int days) const;
    /// "YYYY-MM-DD HH:MM:SS.mmm", read back exactly by Parse.
    std::string ToString() const;
    /// "YYYY-MM-DD" of the date part.
    std::string DateString() const;
    /// Reads ToString's form, or a bare "YYYY-MM-DD"; nothing for anything else.
    static std::optional<DateTime> Parse(std::string_view text);

    bool operator==(const DateTime&) const = default;
    bool operator<(const DateTime& o) const { return ToUnixMs() < o.ToUnixMs(); }
};

class Clock {
public:
    /// Now, in local time.
    static DateTime Now();
    static std::int64_t NowUnixMs();

    /// A virtual clock that starts at `startUnixMs` and advances with the engine's frame time.
    static void UseVirtual(std::int64_t startUnixMs);
    /// Back to the real clock.
    static void UseReal();
    /// Shifts the clock so that today is that date (the time of day is kept; a virtual clock
    /// starts at noon of it, so a short run never crosses midnight by accident).
    static void SetDate(int year, int month, int day);
    static bool IsVirtual();
};

} // namespace eng
