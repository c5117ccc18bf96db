#include "engine/ui/Graphic.h"

#include "engine/ui/SceneRenderer.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

int Graphic::Depth() const {
    SceneRenderer::RefreshDepths();
    return m_depth;
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetEntity().AddComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    for (const Entity* e = &GetEntity(); e; e = e->Parent())
        for (Canvas* c : e->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    return nullptr;
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::IsHitAt(const glm::vec2&, const Camera*) const { return true; }

} // namespace eng
