#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKRadiusTouchUI.h"

namespace Brevant::TAVIK {
namespace {

using Priority = BrevantTAVIKRadiusTouchUI::Priority;

const BrevantTAVIKRadiusTouchUI* TouchOf(const eng::Graphic* g) {
    return g ? g->GetComponent<BrevantTAVIKRadiusTouchUI>() : nullptr;
}

/// The pointer in the graphic's local space; false when its plane is seen edge-on.
bool LocalPoint(const eng::Graphic* g, const eng::Camera* camera, const glm::vec2& screen, glm::vec2& local) {
    const eng::RectTransform* rt = g ? g->GetRectTransform() : nullptr;
    return rt && eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, camera, local);
}

/// The rectangle inside which a touch is a real hit.
eng::UiRect InnerRect(const eng::Graphic* g, const BrevantTAVIKRadiusTouchUI* t) {
    const eng::UiRect rect = g->GetRectTransform()->GetRect();
    if (!t || !t->m_useInnerBorderOffset) return rect;
    return BrevantTAVIKRadiusRaycaster::GrowRect(rect, t->m_innerBorderOffsetLeft, t->m_innerBorderOffsetTop,
                                                 t->m_innerBorderOffsetRight, t->m_innerBorderOffsetBottom);
}

bool InnerContains(const eng::Graphic* g, const BrevantTAVIKRadiusTouchUI* t, const eng::Camera* camera,
                   const glm::vec2& screen) {
    glm::vec2 local;
    return LocalPoint(g, camera, screen, local) && InnerRect(g, t).Contains(local);
}

float InnerDistance(const eng::Graphic* g, const BrevantTAVIKRadiusTouchUI* t, const eng::Camera* camera,
                    const glm::vec2& screen) {
    glm::vec2 local;
    if (!LocalPoint(g, camera, screen, local)) return BrevantTAVIKRadiusRaycaster::kFarDistance;
    return BrevantTAVIKRadiusRaycaster::SquaredDistance(local, InnerRect(g, t));
}

/// One axis of the distance: how far `p` lies outside [min, min + size], as the touch rules
/// measure it.
float AxisDistance(float p, float min, float size) {
    // Inside, the near half of the rectangle gives 0 from the "before" side and the far half
    // from the "after" side; the exact middle belongs to both, so a touch straight above the
    // centre still measures its plain distance.
    float before = min - p;
    if (before < 0.0f) before = before >= -size / 2.0f ? 0.0f : BrevantTAVIKRadiusRaycaster::kFarDistance;
    const float after = p - (min + size);
    if (after >= 0.0f && after < before) return after;
    return after >= -size / 2.0f ? 0.0f : before;
}

int ByDepth(const eng::Graphic* g1, const eng::Graphic* g2) {
    // Drawn later (on top) first.
    if (g1->Depth() > g2->Depth()) return -1;
    if (g1->Depth() < g2->Depth()) return 1;
    return 0;
}

int ClampedPriority(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

BrevantTAVIKRadiusRaycaster::BrevantTAVIKRadiusRaycaster() {
    // The scene-wide handler asks us; the event system must not ask us a second time.
    m_registerWithEventSystem = false;
}

void BrevantTAVIKRadiusRaycaster::OnEnable() {
    eng::BaseRaycaster::OnEnable();
    if (BrevantTAVIKRadiusRaycastHandler* handler = BrevantTAVIKRadiusRaycastHandler::I())
        handler->AddToList(this);
}

void BrevantTAVIKRadiusRaycaster::OnDisable() {
    eng::BaseRaycaster::OnDisable();
    if (BrevantTAVIKRadiusRaycastHandler* handler = BrevantTAVIKRadiusRaycastHandler::I())
        handler->RemoveFromList(this);
}

eng::Canvas* BrevantTAVIKRadiusRaycaster::GetCanvas() const {
    if (!m_canvas) m_canvas = GetComponent<eng::Canvas>();
    return m_canvas.Get();
}

eng::Camera* BrevantTAVIKRadiusRaycaster::EventCamera() const {
    const eng::Canvas* canvas = GetCanvas();
    // Overlay: null. Otherwise the layer's camera or the main one; null when there is no camera
    // at all, and the layer is then drawn and hit as an overlay.
    return canvas ? canvas->EventCamera() : nullptr;
}

int BrevantTAVIKRadiusRaycaster::SortOrderPriority() const {
    const eng::Canvas* canvas = GetCanvas();
    if (!canvas || canvas->EffectiveRenderMode() != eng::Canvas::RenderMode::ScreenSpaceOverlay)
        return eng::BaseRaycaster::SortOrderPriority();
    return ClampedPriority(std::int64_t{INT_MAX} - canvas->EffectiveSortingOrder());
}

int BrevantTAVIKRadiusRaycaster::RenderOrderPriority() const {
    const eng::Canvas* canvas = GetCanvas();
    if (!canvas || canvas->EffectiveRenderMode() != eng::Canvas::RenderMode::ScreenSpaceOverlay)
        return eng::BaseRaycaster::RenderOrderPriority();
    const auto layers = eng::Canvas::AllSorted();
    const auto it = std::find(layers.begin(), layers.end(), canvas->LayerCanvas());
    if (it == layers.end()) return eng::BaseRaycaster::RenderOrderPriority();
    return ClampedPriority(std::int64_t{INT_MAX} - (it - layers.begin()));
}

void BrevantTAVIKRadiusRaycaster::Raycast(const eng::PointerEventData& eventData,
                                          std::vector<eng::RaycastResult>& resultAppendList) {
    if (!BrevantTAVIKRadiusRaycastHandler::I()) RaycastManual(eventData, resultAppendList);
}

void BrevantTAVIKRadiusRaycaster::RaycastManual(const eng::PointerEventData& eventData,
                                                std::vector<eng::RaycastResult>& resultAppendList) {
    const eng::Canvas* canvas = GetCanvas();
    if (!canvas) return;

    const eng::Camera* camera = EventCamera();
    const glm::vec2 pointer = eventData.position;
    // Cameras draw the whole screen, so the viewport is the screen for both cases.
    const glm::vec2 viewport = pointer / glm::vec2(static_cast<float>(std::max(1, eng::Screen::Width())),
                                                   static_cast<float>(std::max(1, eng::Screen::Height())));
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) return;

    const bool overlay = canvas->EffectiveRenderMode() == eng::Canvas::RenderMode::ScreenSpaceOverlay;
    float hitDistance = kUnlimitedDistance;
    if (camera && !overlay && blockingObjects != BlockingObjects::None)
        hitDistance = BlockingDistance(*camera, pointer);

    m_RaycastResults.clear();
    Raycast(canvas, camera, pointer, m_RaycastResults, this);

    for (eng::Graphic* g : m_RaycastResults) {
        const eng::Transform& gt = g->GetTransform();
        if (ignoreReversedGraphics) {
            const glm::vec3 viewForward =
                camera ? camera->GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
            if (glm::dot(viewForward, gt.Forward()) <= 0.0f) continue;
        }
        float distance = 0.0f;
        if (camera && !overlay)
            distance = glm::distance(camera->GetTransform().Position(), canvas->GetTransform().Position());
        if (hitDistance <= distance) continue;

        eng::RaycastResult r;
        r.entity = &g->GetEntity();
        r.module = this;
        r.distance = distance;
        r.index = static_cast<int>(resultAppendList.size());
        r.depth = g->Depth();
        r.sortingLayer = 0;
        r.sortingOrder = 0;
        r.screenPosition = pointer;
        glm::vec3 world;
        if (const eng::RectTransform* rt = g->GetRectTransform();
            rt && eng::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, pointer, camera, world))
            r.worldPosition = world;
        resultAppendList.push_back(r);
    }
}

float BrevantTAVIKRadiusRaycaster::BlockingDistance(const eng::Camera& camera,
                                                    const glm::vec2& pointer) const {
    // The engine simulates 2D bodies only, so a 3D ray never meets anything: ThreeD blocks
    // nothing and All blocks as TwoD does.
    if (blockingObjects != BlockingObjects::TwoD && blockingObjects != BlockingObjects::All)
        return kUnlimitedDistance;
    const eng::Ray ray = camera.ScreenPointToRay(pointer);
    const float reach = kCameraFarClip - kCameraNearClip;
    if (const std::optional<float> fraction = RayIntersection2D(ray, reach, m_BlockingMask))
        return reach * *fraction;
    return kUnlimitedDistance;
}

std::optional<float> BrevantTAVIKRadiusRaycaster::RayIntersection2D(const eng::Ray& ray, float reach,
                                                                    std::uint32_t layerMask) {
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !(reach > 0.0f)) return std::nullopt;
    const glm::vec3 direction = ray.direction / length;
    // A ray parallel to the world's plane never crosses a flat collider.
    if (std::abs(direction.z) < 1e-6f) return std::nullopt;

    // Every circle the ray's shadow on the plane can touch lies within the circle round that
    // shadow; each one is then met where the ray crosses the plane of its entity.
    const glm::vec2 from(ray.origin);
    const glm::vec2 to = from + glm::vec2(direction) * reach;
    std::optional<float> nearest;
    for (const eng::CircleCollider2D* c :
         eng::Physics2D::OverlapCircle((from + to) * 0.5f, glm::distance(from, to) * 0.5f, layerMask)) {
        const float along = (c->GetTransform().Position().z - ray.origin.z) / direction.z;
        if (along < 0.0f || along > reach) continue;
        const glm::vec2 crossing = from + glm::vec2(direction) * along;
        const float radius = c->WorldRadius();
        if (glm::dot(crossing - c->WorldCenter(), crossing - c->WorldCenter()) > radius * radius) continue;
        const float fraction = along / reach;
        if (!nearest || fraction < *nearest) nearest = fraction;
    }
    return nearest;
}

void BrevantTAVIKRadiusRaycaster::Raycast(const eng::Canvas* canvas, const eng::Camera* eventCamera,
                                          const glm::vec2& pointerPosition,
                                          std::vector<eng::Graphic*>& results,
                                          const BrevantTAVIKRadiusRaycaster* caster) {
    s_SortedGraphics.clear();
    if (!canvas) return;
    const bool globalOverload = caster && caster->m_globalRadiusOverload;

    for (eng::Graphic* g : canvas->Graphics()) {
        if (g->Depth() == -1 || !g->raycastTarget) continue;
        const eng::RectTransform* rt = g->GetRectTransform();
        if (!rt) continue;
        const BrevantTAVIKRadiusTouchUI* t = TouchOf(g);

        glm::vec2 local;
        if (!eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, pointerPosition, eventCamera,
                                                                           local))
            continue;
        eng::UiRect area = rt->GetRect();
        if (t || globalOverload) {
            float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
            if (t && t->m_useInnerBorderOffset) {
                left = t->m_innerBorderOffsetLeft;
                top = t->m_innerBorderOffsetTop;
                right = t->m_innerBorderOffsetRight;
                bottom = t->m_innerBorderOffsetBottom;
            }
            if (t && t->m_overloadGlobalTouchRadius) {
                left += t->m_touchRadiusLeft;
                top += t->m_touchRadiusTop;
                right += t->m_touchRadiusRight;
                bottom += t->m_touchRadiusBottom;
            } else if (caster) {
                left += caster->m_globalRadiusOverloadX;
                right += caster->m_globalRadiusOverloadX;
                top += caster->m_globalRadiusOverloadY;
                bottom += caster->m_globalRadiusOverloadY;
            }
            area = GrowRect(area, left, top, right, bottom);
        }
        if (!area.Contains(local)) continue;
        // The graphic's own filters: a CanvasGroup that lets touches through, then its hit test.
        if (!eng::CanvasGroup::BlocksRaycasts(g->GetEntity())) continue;
        if (!g->IsHitAt(pointerPosition, eventCamera)) continue;
        s_SortedGraphics.push_back(g);
    }
    if (s_SortedGraphics.empty()) return;

    // Only the winner is wanted: pick the first in the order a stable sort would give, without
    // moving the list around.
    eng::Graphic* best = s_SortedGraphics.front();
    for (std::size_t i = 1; i < s_SortedGraphics.size(); ++i)
        if (CompareGraphics(s_SortedGraphics[i], best, eventCamera, pointerPosition, caster) < 0)
            best = s_SortedGraphics[i];
    results.push_back(best);
}

int BrevantTAVIKRadiusRaycaster::CompareGraphics(const eng::Graphic* g1, const eng::Graphic* g2,
                                                 const eng::Camera* eventCamera,
                                                 const glm::vec2& pointerPosition,
                                                 const BrevantTAVIKRadiusRaycaster* caster) {
    if (g1 == g2) return 0;
    if (!g1 || !g2) return g1 ? -1 : 1;
    const BrevantTAVIKRadiusTouchUI* t1 = TouchOf(g1);
    const BrevantTAVIKRadiusTouchUI* t2 = TouchOf(g2);
    const bool globalOverload = caster && caster->m_globalRadiusOverload;

    if ((t1 && t2) || globalOverload) {
        if (t1 && t2 && t1->m_priority != t2->m_priority) return t1->m_priority > t2->m_priority ? -1 : 1;
        const bool in1 = InnerContains(g1, t1, eventCamera, pointerPosition);
        const bool in2 = InnerContains(g2, t2, eventCamera, pointerPosition);
        if (in1 != in2) return in1 ? -1 : 1;
        if (!in1) {
            const float d1 = InnerDistance(g1, t1, eventCamera, pointerPosition);
            const float d2 = InnerDistance(g2, t2, eventCamera, pointerPosition);
            return d2 > d1 ? -1 : 1; // a tie puts g2 first
        }
    } else if (t1) {
        switch (t1->m_priority) {
        case Priority::Low: return 1;
        case Priority::High: return -1;
        case Priority::Normal:
            if (!InnerContains(g1, t1, eventCamera, pointerPosition)) return 1;
            break;
        }
    } else if (t2) {
        switch (t2->m_priority) {
        case Priority::Low: return -1;
        case Priority::High: return 1;
        case Priority::Normal:
            if (!InnerContains(g2, t2, eventCamera, pointerPosition)) return -1;
            break;
        }
    }
    return ByDepth(g1, g2);
}

bool BrevantTAVIKRadiusRaycaster::IsWithin(const eng::Graphic* g, const eng::Camera* eventCamera,
                                           const glm::vec2& pointerPosition,
                                           const BrevantTAVIKRadiusRaycaster*, float& bestDistances) {
    bestDistances = kFarDistance;
    if (!g || !g->GetRectTransform()) return false;
    const BrevantTAVIKRadiusTouchUI* t = TouchOf(g);
    glm::vec2 local;
    if (!LocalPoint(g, eventCamera, pointerPosition, local)) return false;
    const eng::UiRect inner = InnerRect(g, t);
    bestDistances = SquaredDistance(local, inner);
    return inner.Contains(local);
}

eng::UiRect BrevantTAVIKRadiusRaycaster::GrowRect(const eng::UiRect& rect, float left, float top, float right,
                                                  float bottom) {
    // Size grows by (L + R, T + B) and the pivot moves so that each edge moves by its own
    // amount; in the rectangle's own space that is simply the edges pushed outward.
    eng::UiRect grown;
    grown.x = rect.x - left;
    grown.y = rect.y - bottom;
    grown.width = rect.width + left + right;
    grown.height = rect.height + top + bottom;
    return grown;
}

float BrevantTAVIKRadiusRaycaster::SquaredDistance(const glm::vec2& localPoint, const eng::UiRect& rect) {
    const float dy = AxisDistance(localPoint.y, rect.y, rect.height);
    const float dx = AxisDistance(localPoint.x, rect.x, rect.width);
    return dx * dx + dy * dy;
}

} // namespace Brevant::TAVIK
