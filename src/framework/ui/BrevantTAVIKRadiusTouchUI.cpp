#include "framework/ui/BrevantTAVIKRadiusTouchUI.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace Brevant::TAVIK {

eng::Canvas* BrevantTAVIKRadiusTouchUI::GetParentCanvas(const eng::Entity& entity) {
    for (const eng::Entity* e = entity.Parent(); e; e = e->Parent())
        if (eng::Canvas* canvas = e->GetComponent<eng::Canvas>()) return canvas;
    return nullptr;
}

} // namespace Brevant::TAVIK
