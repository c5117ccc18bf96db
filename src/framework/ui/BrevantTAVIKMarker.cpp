#include "framework/ui/BrevantTAVIKMarker.h"

#include "engine/core/Entity.h"
#include "engine/render/SpriteRenderer.h"

namespace Brevant::TAVIK {

void BrevantTAVIKMarker::Start() {
    if (auto* renderer = GetComponent<eng::SpriteRenderer>()) renderer->SetEnabled(false);
}

} // namespace Brevant::TAVIK
