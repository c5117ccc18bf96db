#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace eng {
namespace {

bool g_virtual = false;
std::int64_t g_virtualStart = 0; // Unix ms at Time 0
std::int64_t g_realOffsetMs = 0; // added to the real clock by SetDate

std::int64_t RealUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

} // namespace

DateTime DateTime::FromUnixMs(std::int64_t ms) {
    std::int64_t secs = ms / 1000;
    std::int64_t rem = ms % 1000;
    if (rem < 0) {
        rem += 1000;
        --secs;
    }
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.millisecond = static_cast<int>(rem);
    return d;
}

std::int64_t DateTime::ToUnixMs() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    return static_cast<std::int64_t>(t) * 1000 + millisecond;
}

int DateTime::DayOfYear() const {
    int n = day;
    for (int m = 1; m < month; ++m) n += DaysInMonth(year, m);
    return n;
}

int DateTime::DayOfWeek() const {
    // Sakamoto's method.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = month < 3 ? year - 1 : year;
    return (y + y / 4 - y / 100 + y / 400 + t[month - 1] + day) % 7;
}

DateTime DateTime::AddDays(int days) const {
    // Civil arithmetic keeps the time of day across daylight-saving changes.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day + days;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    DateTime d = *this;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    return d;
}

std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day, hour, minute,
                  second, millisecond);
    return buf;
}

std::string DateTime::DateString() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::string s(text);
    DateTime d;
    char tail = 0;
    int n = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d%c", &d.year, &d.month, &d.day, &d.hour,
                        &d.minute, &d.second, &d.millisecond, &tail);
    if (n == 3 && s.size() == 10) {
        d.hour = d.minute = d.second = d.millisecond = 0;
    } else if (n != 7) {
        return std::nullopt;
    }
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) ||
        d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 60 ||
        d.millisecond < 0 || d.millisecond > 999)
        return std::nullopt;
    return d;
}

DateTime Clock::Now() { return DateTime::FromUnixMs(NowUnixMs()); }

std::int64_t Clock::NowUnixMs() {
    if (g_virtual) return g_virtualStart + static_cast<std::int64_t>(Time::TimeSinceStart() * 1000.0);
    return RealUnixMs() + g_realOffsetMs;
}

void Clock::UseVirtual(std::int64_t startUnixMs) {
    g_virtual = true;
    g_virtualStart = startUnixMs - static_cast<std::int64_t>(Time::TimeSinceStart() * 1000.0);
}

void Clock::UseReal() {
    g_virtual = false;
    g_realOffsetMs = 0;
}

void Clock::SetDate(int year, int month, int day) {
    DateTime target;
    target.year = year;
    target.month = month;
    target.day = day;
    if (g_virtual) {
        target.hour = 12;
        UseVirtual(target.ToUnixMs());
        return;
    }
    DateTime now = DateTime::FromUnixMs(RealUnixMs());
    target.hour = now.hour;
    target.minute = now.minute;
    target.second = now.second;
    target.millisecond = now.millisecond;
    g_realOffsetMs = target.ToUnixMs() - RealUnixMs();
}

bool Clock::IsVirtual() { return g_virtual; }

} // namespace eng
