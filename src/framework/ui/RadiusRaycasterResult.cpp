#include "framework/ui/RadiusRaycasterResult.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"

namespace Brevant::TAVIK {
namespace {

const eng::Graphic* FirstGraphic(const RadiusRaycasterResult& r) {
    if (r.m_list.empty()) return nullptr;
    const eng::Entity* e = r.m_list.front().entity.Get();
    return e ? e->GetComponent<eng::Graphic>() : nullptr;
}

glm::vec2 PointerOf(const RadiusRaycasterResult& r) {
    return r.m_eventData ? r.m_eventData->position : r.m_list.front().screenPosition;
}

int LayerOrder(const BrevantTAVIKRadiusRaycaster* caster) {
    const eng::Canvas* canvas = caster ? caster->GetCanvas() : nullptr;
    return canvas ? canvas->EffectiveSortingOrder() : 0;
}

} // namespace

void RadiusRaycasterResult::Clear() {
    m_eventData = nullptr;
    m_rayCaster.Reset();
    m_list.clear();
}

int RadiusRaycasterResult::Compare(const RadiusRaycasterResult& r1, const RadiusRaycasterResult& r2) {
    const eng::Graphic* g1 = FirstGraphic(r1);
    const eng::Graphic* g2 = FirstGraphic(r2);
    if (g1 == g2 || !g1 || !g2) return 0;

    const BrevantTAVIKRadiusRaycaster* c1 = r1.m_rayCaster.Get();
    const BrevantTAVIKRadiusRaycaster* c2 = r2.m_rayCaster.Get();
    float d1 = 0.0f, d2 = 0.0f;
    const bool in1 =
        BrevantTAVIKRadiusRaycaster::IsWithin(g1, c1 ? c1->EventCamera() : nullptr, PointerOf(r1), c1, d1);
    const bool in2 =
        BrevantTAVIKRadiusRaycaster::IsWithin(g2, c2 ? c2->EventCamera() : nullptr, PointerOf(r2), c2, d2);
    if (in1 != in2) return in1 ? -1 : 1;
    if (!in1 && d1 != d2) return d1 < d2 ? -1 : 1;

    const int o1 = LayerOrder(c1);
    const int o2 = LayerOrder(c2);
    if (o1 != o2) return o1 > o2 ? -1 : 1;

    if (g1->Depth() < g2->Depth()) return -1;
    if (g1->Depth() > g2->Depth()) return 1;
    return 0;
}

} // namespace Brevant::TAVIK
