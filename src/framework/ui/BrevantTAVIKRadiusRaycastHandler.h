#pragma once
// The one raycaster the EventSystem asks for UI touches. It asks every enabled page raycaster
// (BrevantTAVIKRadiusRaycaster) for its best hit and reports a single winner for the whole
// screen, so presses, clicks and drags go to that target only. Result records come from a pool
// so a touch allocates nothing once warmed up. Also the source of the general helper's
// pointer-over-UI queries while it lives. There is one: a second handler destroys itself.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/BaseRaycaster.h"
#include "framework/ui/RadiusRaycasterResult.h"

namespace Brevant::TAVIK {

class BrevantTAVIKRadiusRaycaster;

class BrevantTAVIKRadiusRaycastHandler : public eng::BaseRaycaster {
public:
    /// Records made when the handler is created.
    static constexpr int kPoolSize = 50;

    /// The handler, or null.
    static BrevantTAVIKRadiusRaycastHandler* I() { return s_instance.Get(); }
    /// Asks every enabled page raycaster and appends the one winning hit.
    void Raycast(const eng::PointerEventData& eventData,
                 std::vector<eng::RaycastResult>& resultAppendList) override;
    /// No camera of its own.
    eng::Camera* EventCamera() const override { return nullptr; }

    /// Lists a raycaster that was just enabled (once).
    void AddToList(BrevantTAVIKRadiusRaycaster* raycaster);
    void RemoveFromList(BrevantTAVIKRadiusRaycaster* raycaster);

    /// The enabled page raycasters, in the order they were enabled.
    const std::vector<eng::Ref<BrevantTAVIKRadiusRaycaster>>& EnabledList() const { return m_enabledList; }
    /// Free result records.
    int PoolCount() const { return static_cast<int>(m_pool.size()); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<BrevantTAVIKRadiusRaycastHandler> s_instance;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;

    std::deque<std::unique_ptr<RadiusRaycasterResult>> m_pool;
    std::vector<eng::Ref<BrevantTAVIKRadiusRaycaster>> m_enabledList;
    std::vector<std::unique_ptr<RadiusRaycasterResult>> m_rayCasterResults;
    /// Created while another handler was live: it destroys itself and never answers.
    bool m_duplicate = false;
};

} // namespace Brevant::TAVIK
