#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/EventSystem.h"
#include "framework/common/BrevantTAVIKGeneralHelper.h"
#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"

namespace Brevant::TAVIK {

const eng::StaticReset BrevantTAVIKRadiusRaycastHandler::s_reset("BrevantTAVIKRadiusRaycastHandler",
                                                                 [] { s_instance.Reset(); });

namespace {

/// A handler on its way out (itself or its entity destroyed this frame) no longer counts.
bool IsLeaving(const BrevantTAVIKRadiusRaycastHandler* handler) {
    return handler->IsPendingDestroy() || handler->GetEntity().IsPendingDestroy();
}

} // namespace

void BrevantTAVIKRadiusRaycastHandler::Awake() {
    if (BrevantTAVIKRadiusRaycastHandler* other = s_instance.Get();
        other && other != this && !IsLeaving(other)) {
        // The first handler keeps the pages' list; a second one would start with an empty one.
        // Only the handler goes: its entity may carry other things (the page registry, say).
        eng::Log::Info("RadiusRaycastHandler: the one on '" + other->GetEntity().Name() +
                       "' answers touches already; the one on '" + GetEntity().Name() + "' removes itself");
        m_duplicate = true;
        eng::Destroy(this);
        return;
    }
    s_instance = this;
    m_pool.clear();
    for (int i = 0; i < kPoolSize; ++i) m_pool.push_back(std::make_unique<RadiusRaycasterResult>());

    // What the event system sees under the pointer is what the game asks about.
    BrevantTAVIKGeneralHelper::SetPointerHitsProvider([] {
        std::vector<eng::Entity*> out;
        for (const eng::RaycastResult& r : eng::EventSystem::HitsUnderPointer())
            if (eng::Entity* e = r.entity.Get()) out.push_back(e);
        return out;
    });
}

void BrevantTAVIKRadiusRaycastHandler::OnEnable() {
    // A duplicate is gone at the end of the frame and must not be asked in the meantime.
    if (m_duplicate) return;
    eng::BaseRaycaster::OnEnable();
}

void BrevantTAVIKRadiusRaycastHandler::OnDestroy() {
    if (s_instance.Get() != this) return;
    s_instance.Reset();
    BrevantTAVIKGeneralHelper::SetPointerHitsProvider({});
}

void BrevantTAVIKRadiusRaycastHandler::AddToList(BrevantTAVIKRadiusRaycaster* raycaster) {
    if (!raycaster) return;
    const eng::Ref<BrevantTAVIKRadiusRaycaster> ref(raycaster);
    if (std::find(m_enabledList.begin(), m_enabledList.end(), ref) == m_enabledList.end())
        m_enabledList.push_back(ref);
}

void BrevantTAVIKRadiusRaycastHandler::RemoveFromList(BrevantTAVIKRadiusRaycaster* raycaster) {
    const eng::Ref<BrevantTAVIKRadiusRaycaster> ref(raycaster);
    std::erase_if(m_enabledList,
                  [&](const eng::Ref<BrevantTAVIKRadiusRaycaster>& r) { return r == ref || !r; });
}

void BrevantTAVIKRadiusRaycastHandler::Raycast(const eng::PointerEventData& eventData,
                                               std::vector<eng::RaycastResult>& resultAppendList) {
    m_rayCasterResults.clear();
    // A raycaster destroyed without being disabled first leaves a dead entry.
    std::erase_if(m_enabledList, [](const eng::Ref<BrevantTAVIKRadiusRaycaster>& r) { return !r; });

    for (const auto& ref : m_enabledList) {
        BrevantTAVIKRadiusRaycaster* raycaster = ref.Get();
        if (!raycaster) continue;
        std::unique_ptr<RadiusRaycasterResult> record;
        if (m_pool.empty()) {
            record = std::make_unique<RadiusRaycasterResult>();
        } else {
            record = std::move(m_pool.front());
            m_pool.pop_front();
        }
        record->m_rayCaster = raycaster;
        record->m_eventData = &eventData;
        record->m_list.clear();
        raycaster->RaycastManual(eventData, record->m_list);
        if (record->m_list.empty()) {
            record->Clear();
            m_pool.push_back(std::move(record));
        } else {
            m_rayCasterResults.push_back(std::move(record));
        }
    }

    if (!m_rayCasterResults.empty()) {
        // Only the winner is reported: the first record a stable sort by Compare would give.
        std::size_t best = 0;
        for (std::size_t i = 1; i < m_rayCasterResults.size(); ++i)
            if (RadiusRaycasterResult::Compare(*m_rayCasterResults[i], *m_rayCasterResults[best]) < 0)
                best = i;
        resultAppendList.push_back(m_rayCasterResults[best]->m_list.front());
    }

    for (auto& record : m_rayCasterResults) {
        record->Clear();
        m_pool.push_back(std::move(record));
    }
    m_rayCasterResults.clear();
}

} // namespace Brevant::TAVIK
