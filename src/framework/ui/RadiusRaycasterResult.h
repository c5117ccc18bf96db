#pragma once
// One page's answer to one touch, pooled by BrevantTAVIKRadiusRaycastHandler: the pointer
// event, the page raycaster that answered and its hits (at most one).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace Brevant::TAVIK {

class BrevantTAVIKRadiusRaycaster;

class RadiusRaycasterResult {
public:
    /// The pointer event being answered (only while the touch is handled).
    const eng::PointerEventData* m_eventData = nullptr;
    eng::Ref<BrevantTAVIKRadiusRaycaster> m_rayCaster;
    std::vector<eng::RaycastResult> m_list;

    /// Back to an unused record; the list keeps its storage.
    void Clear();

    /// The choice between two pages' first hits: negative puts r1 first, positive r2. A real
    /// hit beats a radius-only one, then the nearer, then the higher layer, then the smaller
    /// drawing depth.
    static int Compare(const RadiusRaycasterResult& r1, const RadiusRaycasterResult& r2);
};

} // namespace Brevant::TAVIK
