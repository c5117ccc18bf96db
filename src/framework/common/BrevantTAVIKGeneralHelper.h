#pragma once
// Small shared utilities: world/screen conversions through the main camera, angles, colour text,
// date counts, pointer-over-UI queries, reachability and a few entity and list helpers.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

namespace Brevant::TAVIK {

class BrevantTAVIKGeneralHelper {
public:
    /// The entities under the pointer, topmost first, as the UI event system reports them.
    using PointerHitsProvider = std::function<std::vector<eng::Entity*>()>;

    // --- World and screen ---------------------------------------------------------------------

    /// Screen point (pixels, bottom-left origin; z = depth in front of the camera) of a world
    /// point; without a main camera the point comes back unchanged.
    static glm::vec3 GetScreenPos(const glm::vec3& wp);
    /// Where the main camera's ray through a screen point meets the plane z = `z` (the ray's
    /// origin when it runs parallel); zero without a main camera.
    static glm::vec3 GetWorldPos(const glm::vec2& screenPosition, float z);
    /// Takes the up axis of `tm` as the normal of the plane GetWorldPos2 uses.
    static void SetPlaneNormal(const eng::Transform& tm);
    /// Like GetWorldPos against the plane {p : dot(normal, p) = z} of SetPlaneNormal (world up
    /// until set).
    static glm::vec3 GetWorldPos2(const glm::vec2& screenPosition, float z);
    /// The normal GetWorldPos2 uses.
    static glm::vec3 PlaneNormal() { return s_planeNormal; }

    // --- Angles (degrees) ---------------------------------------------------------------------

    /// Angle between `forwardDir` and the direction from `fromPos` to `toPos`, negative on the
    /// side of `forwardDir` turned by -90 degrees about z; 0 for a zero direction.
    static float GetAngle(const glm::vec3& fromPos, const glm::vec3& toPos, const glm::vec3& forwardDir);
    /// Angle between `forwardDir` and `vDir`, signed as above.
    static float GetAngle(const glm::vec3& vDir, const glm::vec3& forwardDir);
    /// a + 360 when a < 0.
    static float GetPositiveAngle(float a);
    /// a - 360 when a > 180.
    static float GetNegativeAngle(float a);
    /// a brought into (-180, 180]; non-finite input gives 0.
    static float GetNormalAngle(float a);
    /// Per-axis forms for Euler rotations.
    static glm::vec3 GetPositiveAngle(const glm::vec3& a);
    static glm::vec3 GetNegativeAngle(const glm::vec3& a);
    static glm::vec3 GetNormalAngle(const glm::vec3& a);

    // --- Colours ------------------------------------------------------------------------------

    /// "#RRGGBBAA" of a colour, each channel clamped to 0..1.
    static std::string HexConverter(const glm::vec4& c);
    /// clamp(f, 0, 1) * 255, truncated (NaN gives 0).
    static std::uint8_t ToByte(float f);
    /// The text wrapped in a rich-text colour tag.
    static std::string ColorText(std::string_view text, const glm::vec4& c);
    /// The colour with its alpha replaced (clamped to 0..1).
    static glm::vec4 ColorWithAlpha(const glm::vec4& c, float alpha);

    // --- Dates --------------------------------------------------------------------------------

    /// Calendar days from start to end at 365 per year; -1 when start is after end (or invalid).
    static int GetDays(const eng::DateTime& start, const eng::DateTime& end);
    /// Days from start up to (not including) end's date that are neither Saturday nor Sunday;
    /// -1 when start is after end (or invalid).
    static int GetWorkingDays(const eng::DateTime& start, const eng::DateTime& end);

    // --- Input and platform -------------------------------------------------------------------

    /// Installs (or, with an empty function, removes) the source of pointer hits.
    static void SetPointerHitsProvider(PointerHitsProvider provider);
    /// At least one UI entity under the pointer; false while no provider is installed.
    static bool IsPointerOverUIObject();
    /// An entity named `uiName` is among the hits under the pointer.
    static bool IsPointerOverUIObject(std::string_view uiName);
    /// Some network interface other than loopback is up.
    static bool IsOnline();
    /// No rating prompt on this platform.
    static bool RateUs(bool force);

    // --- Entities and lists -------------------------------------------------------------------

    /// The entity's T, added when missing; null (logged) for a null entity.
    template <class T>
    static T* GetOrAddComponent(eng::Entity* obj);
    /// A copy of a list.
    template <class T>
    static std::vector<T> GetList(const std::vector<T>& array) {
        return array;
    }
    /// Every T on the entity and below it, inactive ones included.
    template <class T>
    static std::vector<T*> GetList(const eng::Entity* obj);
    /// The T of the first descendant named `name`, depth first; null when none or it has no T.
    template <class T>
    static T* FindChildRecursive(const eng::Entity* obj, std::string_view name);
    /// A random sample of `size` elements without repetition (size clamped to the list).
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list, int size);

private:
    struct Plane {
        glm::vec3 normal;
        float distance; // plane: dot(normal, p) = distance
    };
    static glm::vec3 RayHit(const glm::vec2& screenPosition, const Plane& plane);
    static void LogNoCamera(std::string_view what);

    static inline const glm::vec3 kDefaultPlaneNormal{0.0f, 1.0f, 0.0f};
    static inline glm::vec3 s_planeNormal = kDefaultPlaneNormal;
    // Scratch planes, set before every use.
    static inline Plane s_plane{{0.0f, 0.0f, 1.0f}, 0.0f};
    static inline Plane s_plane2{{0.0f, 1.0f, 0.0f}, 0.0f};
    static inline bool s_noCameraLogged = false;
    static inline PointerHitsProvider s_pointerHits;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;
};

template <class T>
T* BrevantTAVIKGeneralHelper::GetOrAddComponent(eng::Entity* obj) {
    if (!obj) {
        eng::Log::Error("GeneralHelper.GetOrAddComponent: no entity given");
        return nullptr;
    }
    if (T* existing = obj->GetComponent<T>()) return existing;
    return &obj->AddComponent<T>();
}

template <class T>
std::vector<T*> BrevantTAVIKGeneralHelper::GetList(const eng::Entity* obj) {
    if (!obj) return {};
    return obj->GetComponentsInChildren<T>(true);
}

template <class T>
T* BrevantTAVIKGeneralHelper::FindChildRecursive(const eng::Entity* obj, std::string_view name) {
    if (!obj) return nullptr;
    eng::Entity* found = obj->FindDescendant(name);
    return found ? found->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T> BrevantTAVIKGeneralHelper::Shuffle(const std::vector<T>& list, int size) {
    const std::size_t take = static_cast<std::size_t>(std::clamp(size, 0, static_cast<int>(list.size())));
    std::vector<std::pair<std::uint32_t, std::size_t>> keyed;
    keyed.reserve(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) keyed.emplace_back(eng::Random::NextUInt(), k);
    // Stable, so a seeded run replays the same sample even when two keys tie.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(take);
    for (std::size_t k = 0; k < take; ++k) out.push_back(list[keyed[k].second]);
    return out;
}

} // namespace Brevant::TAVIK
