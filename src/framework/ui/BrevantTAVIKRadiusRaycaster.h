#pragma once
// A page's touch-hit tester. Every touch target of the page's layer is tested against its
// rectangle grown by a touch radius, and of the targets that qualify exactly one wins: explicit
// priority first, then a touch inside the real (inner) rectangle, then nearness, then drawing
// order. It does not register with the EventSystem itself: the scene-wide
// BrevantTAVIKRadiusRaycastHandler asks every enabled radius raycaster and picks one winner.
// On a page drawn by a camera, world objects with 2D colliders between the camera and the page
// can be set to block its touches.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class Camera;
class Canvas;
class Graphic;
struct Ray;
} // namespace eng

namespace Brevant::TAVIK {

class BrevantTAVIKRadiusRaycaster : public eng::BaseRaycaster {
public:
    /// Which world objects may block UI hits.
    enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

    /// Far away: nothing blocks.
    static constexpr float kUnlimitedDistance = 3.4028235e38f;
    /// Squared distance that stands for "not measurable".
    static constexpr float kFarDistance = 1000000.0f;

    /// Grow every graphic of this page, with or without a touch component.
    bool m_globalRadiusOverload = false;
    /// Global radius for the left and right edges.
    float m_globalRadiusOverloadX = 10.0f;
    /// Global radius for the top and bottom edges.
    float m_globalRadiusOverloadY = 10.0f;
    /// Authoring aid; no effect on hits.
    bool m_debugDrawTouchRadius = false;
    /// Skip graphics that face away from the viewer.
    bool ignoreReversedGraphics = true;
    /// Which world objects in front of a camera-drawn page keep touches from its graphics.
    BlockingObjects blockingObjects = BlockingObjects::None;
    /// Layers of the blocking world objects (all).
    std::uint32_t m_BlockingMask = 0xffffffffu;

    /// The depth range a blocking ray covers, in front of the event camera (the cameras have no
    /// clip planes of their own, so the usual ones).
    static constexpr float kCameraNearClip = 0.3f;
    static constexpr float kCameraFarClip = 1000.0f;

    BrevantTAVIKRadiusRaycaster();

    /// Event-system entry: RaycastManual only when no handler exists (the handler asks itself).
    void Raycast(const eng::PointerEventData& eventData,
                 std::vector<eng::RaycastResult>& resultAppendList) override;
    /// Appends at most one hit of this page.
    void RaycastManual(const eng::PointerEventData& eventData,
                       std::vector<eng::RaycastResult>& resultAppendList);
    /// Null for an overlay layer or a layer without any camera; else its camera or the main one.
    eng::Camera* EventCamera() const override;
    /// Overlay layers: 2147483647 − sorting order; others: the default.
    int SortOrderPriority() const override;
    /// Overlay layers: 2147483647 − the layer's place in the draw order; others: the default.
    int RenderOrderPriority() const override;
    /// The page's UI layer (the Canvas on this entity), found on first use.
    eng::Canvas* GetCanvas() const;

    /// The candidates of one layer at the pointer; the best one (if any) goes to `results`.
    static void Raycast(const eng::Canvas* canvas, const eng::Camera* eventCamera,
                        const glm::vec2& pointerPosition, std::vector<eng::Graphic*>& results,
                        const BrevantTAVIKRadiusRaycaster* caster);
    /// Order of two graphics of one page: negative puts g1 first, positive g2.
    static int CompareGraphics(const eng::Graphic* g1, const eng::Graphic* g2, const eng::Camera* eventCamera,
                               const glm::vec2& pointerPosition, const BrevantTAVIKRadiusRaycaster* caster);
    /// Whether the graphic's inner rectangle holds the pointer; bestDistances gets the squared
    /// distance to it (kFarDistance when there is no graphic).
    static bool IsWithin(const eng::Graphic* g, const eng::Camera* eventCamera,
                         const glm::vec2& pointerPosition, const BrevantTAVIKRadiusRaycaster* caster,
                         float& bestDistances);

    /// Where along `ray` (0..1 of `reach`) it first meets a 2D collider on a layer in the mask,
    /// each collider lying flat at its entity's depth; nothing when it meets none.
    static std::optional<float> RayIntersection2D(const eng::Ray& ray, float reach, std::uint32_t layerMask);

    /// The rectangle with its left, top, right and bottom edges moved outward (inward when
    /// negative), in its own local units.
    static eng::UiRect GrowRect(const eng::UiRect& rect, float left, float top, float right, float bottom);
    /// Squared distance from a local point to the rectangle: 0 inside, else to the nearest edge
    /// or corner.
    static float SquaredDistance(const glm::vec2& localPoint, const eng::UiRect& rect);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// How far from the camera the first blocking world object lies along the pointer's ray.
    float BlockingDistance(const eng::Camera& camera, const glm::vec2& pointer) const;

    mutable eng::Ref<eng::Canvas> m_canvas;
    /// Scratch list of this raycaster's chosen graphic.
    std::vector<eng::Graphic*> m_RaycastResults;
    /// Candidate scratch list shared by every radius raycaster.
    static inline std::vector<eng::Graphic*> s_SortedGraphics;
};

} // namespace Brevant::TAVIK
