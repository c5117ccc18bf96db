#pragma once
// The game scene's loader: runs on every load of that scene. It sets the app-wide options and
// brings up the services that live for the whole run (the ads coordinator and the page registry);
// both survive the scene's reloads, so they are only created the first time.

#include "engine/core/Component.h"

namespace eng {
class Prefab;
}

namespace Brevant::TAVIK {

class BrevantTAVIKGameLoader : public eng::Component {
public:
    /// Template of the page registry with all its pages as children; must outlive the run.
    const eng::Prefab* UIPrefab = nullptr;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Brevant::TAVIK
