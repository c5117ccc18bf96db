#include "framework/ui/BrevantTAVIKPreSet.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Brevant::TAVIK {

void BrevantTAVIKPreSet::SetUp(bool) {}

void BrevantTAVIKPreSet::Awake() { SetUp(false); }

void BrevantTAVIKPreSet::SetUpS(eng::Entity* obj) {
    const std::vector<BrevantTAVIKPreSet*> found =
        obj ? obj->GetComponentsInChildren<BrevantTAVIKPreSet>(true)
            : eng::Scene::Current().FindObjectsOfType<BrevantTAVIKPreSet>(true);
    // A SetUp may destroy things; hold weak references so a gone component is skipped.
    std::vector<eng::Ref<BrevantTAVIKPreSet>> refs(found.begin(), found.end());
    for (const auto& ref : refs) {
        BrevantTAVIKPreSet* p = ref.Get();
        if (!p || p->IsPendingDestroy() || p->GetEntity().IsPendingDestroy()) continue;
        p->SetUp(true);
    }
}

} // namespace Brevant::TAVIK
