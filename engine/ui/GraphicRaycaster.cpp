#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

namespace {

// The raycaster that answers for a graphic: the nearest enabled one up the tree, so a nested
// canvas with a raycaster of its own is not reported twice.
const GraphicRaycaster* NearestRaycaster(const Entity& entity) {
    for (const Entity* e = &entity; e; e = e->Parent())
        for (GraphicRaycaster* r : e->GetComponents<GraphicRaycaster>())
            if (r->Enabled() && r->GetCanvas()) return r;
    return nullptr;
}

} // namespace

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

int GraphicRaycaster::SortOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || canvas->EventCamera()) return INT_MIN;
    return canvas->EffectiveSortingOrder();
}

int GraphicRaycaster::RenderOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || canvas->EventCamera()) return INT_MIN;
    const Canvas* layer = canvas->LayerCanvas();
    const auto layers = Canvas::AllSorted();
    const auto it = std::find(layers.begin(), layers.end(), layer);
    return it == layers.end() ? INT_MIN : static_cast<int>(it - layers.begin());
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    const Camera* camera = canvas->EventCamera();
    const glm::vec2 point = eventData.position;

    struct Hit {
        Graphic* graphic;
        glm::vec3 world;
    };
    std::vector<Hit> hits;
    for (Graphic* g : canvas->Graphics()) {
        if (g->Depth() == -1 || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        const RectTransform* rt = g->GetRectTransform();
        if (!rt || !CanvasGroup::BlocksRaycasts(g->GetEntity())) continue;
        glm::vec3 world;
        glm::vec2 local;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, point, camera, world)) continue;
        const glm::vec3 p = rt->GetTransform().InverseTransformPoint(world);
        local = {p.x, p.y};
        if (!rt->GetRect().Contains(local) || !g->IsHitAt(point, camera)) continue;
        if (NearestRaycaster(g->GetEntity()) != this) continue;
        hits.push_back({g, world});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.graphic->Depth() > b.graphic->Depth(); });

    const int sortingOrder = canvas->EffectiveSortingOrder();
    for (const Hit& h : hits) {
        RaycastResult r;
        r.entity = &h.graphic->GetEntity();
        r.module = this;
        if (camera) {
            const Transform& ct = camera->GetTransform();
            r.distance = glm::dot(h.world - ct.Position(), ct.Forward());
        }
        r.index = static_cast<int>(results.size());
        r.depth = h.graphic->Depth();
        r.sortingLayer = 0;
        r.sortingOrder = sortingOrder;
        r.screenPosition = point;
        r.worldPosition = h.world;
        results.push_back(r);
    }
}

} // namespace eng
