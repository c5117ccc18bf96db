#include "game/uis/BrevantGUIPrefab.h"

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"

namespace Brevant {

const eng::Prefab& BrevantGUIPrefab::Get() {
    static const eng::Prefab prefab("UIHandler", [](eng::Entity& root) {
        root.AddComponent<eng::RectTransform>();
        root.AddComponent<TAVIK::BrevantTAVIKUIHandler>();
        // Pages hit-test through this one handler; it lives as long as the registry.
        root.AddComponent<TAVIK::BrevantTAVIKRadiusRaycastHandler>();
    });
    return prefab;
}

} // namespace Brevant
