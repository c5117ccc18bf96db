#include "framework/common/BrevantTAVIKGeneralHelper.h"

#include <cmath>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/Format.h"
#include "engine/render/Camera.h"

namespace Brevant::TAVIK {

const eng::StaticReset BrevantTAVIKGeneralHelper::s_reset("BrevantTAVIKGeneralHelper", [] {
    s_planeNormal = kDefaultPlaneNormal;
    s_noCameraLogged = false;
    s_pointerHits = {};
});

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// The date helpers index month tables, so a hand-made date with a month of 13 must stop here.
bool IsValidDate(const eng::DateTime& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysInMonth(d.year, d.month);
}

// The day count of GetDays on plain dates (the caller has ruled out start after end).
int DateDays(int startYear, int startDayOfYear, const eng::DateTime& end) {
    return (end.year - startYear) * 365 + end.DayOfYear() - startDayOfYear;
}

} // namespace

// --- World and screen ---------------------------------------------------------------------

void BrevantTAVIKGeneralHelper::LogNoCamera(std::string_view what) {
    // Once per stretch without a camera; callers run every frame.
    if (!s_noCameraLogged) {
        eng::Log::Warning(std::string("GeneralHelper.") + std::string(what) +
                          ": no main camera in the scene");
        s_noCameraLogged = true;
    }
}

glm::vec3 BrevantTAVIKGeneralHelper::GetScreenPos(const glm::vec3& wp) {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) {
        LogNoCamera("GetScreenPos");
        return wp;
    }
    s_noCameraLogged = false;
    return camera->WorldToScreenPoint(wp);
}

glm::vec3 BrevantTAVIKGeneralHelper::RayHit(const glm::vec2& screenPosition, const Plane& plane) {
    const eng::Ray ray = eng::Camera::Main()->ScreenPointToRay(screenPosition);
    const float denom = glm::dot(plane.normal, ray.direction);
    if (std::fabs(denom) < 1e-6f) return ray.origin;
    const float t = (plane.distance - glm::dot(plane.normal, ray.origin)) / denom;
    return ray.origin + ray.direction * t;
}

glm::vec3 BrevantTAVIKGeneralHelper::GetWorldPos(const glm::vec2& screenPosition, float z) {
    if (!eng::Camera::Main()) {
        LogNoCamera("GetWorldPos");
        return glm::vec3(0.0f);
    }
    s_noCameraLogged = false;
    s_plane = Plane{{0.0f, 0.0f, 1.0f}, z};
    return RayHit(screenPosition, s_plane);
}

void BrevantTAVIKGeneralHelper::SetPlaneNormal(const eng::Transform& tm) {
    const glm::vec3 up = tm.Up();
    const float length = glm::length(up);
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        eng::Log::Warning("GeneralHelper.SetPlaneNormal: transform has no usable up axis");
        return;
    }
    s_planeNormal = up / length;
}

glm::vec3 BrevantTAVIKGeneralHelper::GetWorldPos2(const glm::vec2& screenPosition, float z) {
    if (!eng::Camera::Main()) {
        LogNoCamera("GetWorldPos2");
        return glm::vec3(0.0f);
    }
    s_noCameraLogged = false;
    s_plane2 = Plane{s_planeNormal, z};
    return RayHit(screenPosition, s_plane2);
}

// --- Angles -------------------------------------------------------------------------------

float BrevantTAVIKGeneralHelper::GetAngle(const glm::vec3& fromPos, const glm::vec3& toPos,
                                          const glm::vec3& forwardDir) {
    return GetAngle(toPos - fromPos, forwardDir);
}

float BrevantTAVIKGeneralHelper::GetAngle(const glm::vec3& vDir, const glm::vec3& forwardDir) {
    const float lengths = glm::length(vDir) * glm::length(forwardDir);
    if (!(lengths > 1e-12f) || !std::isfinite(lengths)) return 0.0f;
    const float cosine = std::clamp(glm::dot(vDir, forwardDir) / lengths, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // forwardDir turned by -90 degrees about z is (f.y, -f.x).
    const float side = vDir.x * forwardDir.y - vDir.y * forwardDir.x;
    return side > 0.0f ? -angle : angle;
}

float BrevantTAVIKGeneralHelper::GetPositiveAngle(float a) { return a < 0.0f ? a + 360.0f : a; }

float BrevantTAVIKGeneralHelper::GetNegativeAngle(float a) { return a > 180.0f ? a - 360.0f : a; }

float BrevantTAVIKGeneralHelper::GetNormalAngle(float a) {
    if (!std::isfinite(a)) {
        eng::Log::Warning("GeneralHelper.GetNormalAngle: angle is not a number, using 0");
        return 0.0f;
    }
    float r = std::fmod(a, 360.0f);
    if (r > 180.0f)
        r -= 360.0f;
    else if (r <= -180.0f)
        r += 360.0f;
    return r;
}

glm::vec3 BrevantTAVIKGeneralHelper::GetPositiveAngle(const glm::vec3& a) {
    return {GetPositiveAngle(a.x), GetPositiveAngle(a.y), GetPositiveAngle(a.z)};
}

glm::vec3 BrevantTAVIKGeneralHelper::GetNegativeAngle(const glm::vec3& a) {
    return {GetNegativeAngle(a.x), GetNegativeAngle(a.y), GetNegativeAngle(a.z)};
}

glm::vec3 BrevantTAVIKGeneralHelper::GetNormalAngle(const glm::vec3& a) {
    return {GetNormalAngle(a.x), GetNormalAngle(a.y), GetNormalAngle(a.z)};
}

// --- Colours ------------------------------------------------------------------------------

std::uint8_t BrevantTAVIKGeneralHelper::ToByte(float f) {
    if (std::isnan(f)) return 0;
    return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f);
}

std::string BrevantTAVIKGeneralHelper::HexConverter(const glm::vec4& c) {
    return eng::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

std::string BrevantTAVIKGeneralHelper::ColorText(std::string_view text, const glm::vec4& c) {
    return eng::Format("<color={0}>{1}</color>", HexConverter(c), text);
}

glm::vec4 BrevantTAVIKGeneralHelper::ColorWithAlpha(const glm::vec4& c, float alpha) {
    return {c.r, c.g, c.b, std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f)};
}

// --- Dates --------------------------------------------------------------------------------

int BrevantTAVIKGeneralHelper::GetDays(const eng::DateTime& start, const eng::DateTime& end) {
    if (!IsValidDate(start) || !IsValidDate(end)) {
        eng::Log::Warning("GeneralHelper.GetDays: invalid date " + start.ToString() + " or " +
                          end.ToString());
        return -1;
    }
    if (end < start) return -1;
    return DateDays(start.year, start.DayOfYear(), end);
}

int BrevantTAVIKGeneralHelper::GetWorkingDays(const eng::DateTime& start, const eng::DateTime& end) {
    if (!IsValidDate(start) || !IsValidDate(end)) {
        eng::Log::Warning("GeneralHelper.GetWorkingDays: invalid date " + start.ToString() + " or " +
                          end.ToString());
        return -1;
    }
    if (end < start) return -1;
    // Walk the dates one day at a time while GetDays from the walked day stays positive. Plain
    // date arithmetic here: a later walked day is never after end, so GetDays reduces to the
    // day count, and long ranges need no clock conversions.
    int year = start.year, month = start.month, day = start.day;
    int dayOfYear = start.DayOfYear();
    int weekday = start.DayOfWeek(); // 0 Sunday .. 6 Saturday
    int working = 0;
    while (DateDays(year, dayOfYear, end) > 0) {
        if (weekday != 0 && weekday != 6) ++working;
        weekday = (weekday + 1) % 7;
        ++dayOfYear;
        if (++day > DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
                dayOfYear = 1;
            }
        }
    }
    return working;
}

// --- Input and platform -------------------------------------------------------------------

void BrevantTAVIKGeneralHelper::SetPointerHitsProvider(PointerHitsProvider provider) {
    s_pointerHits = std::move(provider);
}

bool BrevantTAVIKGeneralHelper::IsPointerOverUIObject() {
    if (!s_pointerHits) return false;
    for (eng::Entity* hit : s_pointerHits())
        if (hit) return true;
    return false;
}

bool BrevantTAVIKGeneralHelper::IsPointerOverUIObject(std::string_view uiName) {
    if (!s_pointerHits) return false;
    for (eng::Entity* hit : s_pointerHits())
        if (hit && hit->Name() == uiName) return true;
    return false;
}

bool BrevantTAVIKGeneralHelper::IsOnline() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        eng::Log::Warning("GeneralHelper.IsOnline: cannot list network interfaces");
        return false;
    }
    bool online = false;
    for (const ifaddrs* it = list; it && !online; it = it->ifa_next) {
        if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK) || !(it->ifa_flags & IFF_UP)) continue;
        const int family = it->ifa_addr->sa_family;
        online = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return online;
}

bool BrevantTAVIKGeneralHelper::RateUs(bool /*force*/) { return false; }

} // namespace Brevant::TAVIK
