#pragma once
// The start of every menu scene test: the scene-wide radius raycast handler and the page
// registry, both kept across scene loads as the game keeps them.

#include "engine/core/Entity.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"

namespace menu_test {

/// The handler on its own "EventSystem" entity and an inactive registry: build the pages under
/// it, then activate it so they wake with their references in place.
inline eng::Entity& MakeMenuRegistry() {
    eng::Entity* events = eng::Entity::Create("EventSystem");
    events->AddComponent<Brevant::TAVIK::BrevantTAVIKRadiusRaycastHandler>();
    eng::DontDestroyOnLoad(events);
    eng::Entity* registry = eng::Entity::Create("UIHandler");
    registry->SetActive(false);
    registry->AddComponent<Brevant::TAVIK::BrevantTAVIKUIHandler>();
    return *registry;
}

} // namespace menu_test
