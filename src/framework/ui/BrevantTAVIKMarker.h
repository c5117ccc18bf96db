#pragma once
// An invisible placeholder in the world: whatever sprite it carries for the scene layout is hidden
// once the game runs.

#include "engine/core/Component.h"

namespace Brevant::TAVIK {

class BrevantTAVIKMarker : public eng::Component {
protected:
    /// Hides the marker's own sprite.
    void Start() override;
};

} // namespace Brevant::TAVIK
