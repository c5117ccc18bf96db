#pragma once
// The start of every menu scene test: the scene-wide radius raycast handler and the page
// registry, both kept across scene loads as the game keeps them.

#include "engine/core/Entity.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"

namespace menu_test {

/// An inactive registry carrying the handler, as the game's does: build the pages under it,
/// then activate it so they wake with their references in place.
inline eng::Entity& MakeMenuRegistry() {
    eng::Entity* registry = eng::Entity::Create("UIHandler");
    registry->SetActive(false);
    registry->AddComponent<Brevant::TAVIK::BrevantTAVIKUIHandler>();
    registry->AddComponent<Brevant::TAVIK::BrevantTAVIKRadiusRaycastHandler>();
    return *registry;
}

} // namespace menu_test
