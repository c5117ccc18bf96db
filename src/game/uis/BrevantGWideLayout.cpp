#include "game/uis/BrevantGWideLayout.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

namespace Brevant {

void BrevantGWideLayout::Add(eng::RectTransform& rect, glm::vec2 tall, glm::vec2 wide) {
    m_places.push_back({&rect, tall, wide});
}

void BrevantGWideLayout::Apply() {
    const eng::RectTransform* panel = m_panel.Get();
    eng::RectTransform* content = m_content.Get();
    if (!panel || !content) return;
    const glm::vec2 size = panel->Size();
    m_laidOutFor = size;
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
    // The tall column keeps its reference size (it is authored for it); the wide rows grow.
    const float tall = std::min({1.0f, size.x / m_tallSize.x, size.y / m_tallSize.y});
    const float wide = std::min({MAX_WIDE_SCALE, size.x / m_wideSize.x, size.y / m_wideSize.y});
    m_wide = wide > tall;
    for (const Place& place : m_places)
        if (eng::RectTransform* rect = place.rect.Get()) rect->SetAnchoredPosition(m_wide ? place.wide : place.tall);
    content->SetSize(m_wide ? m_wideSize : m_tallSize);
    content->GetTransform().SetLocalScale(glm::vec3(glm::vec2(m_wide ? wide : tall), 1.0f));
}

void BrevantGWideLayout::LateUpdate() {
    const eng::RectTransform* panel = m_panel.Get();
    if (panel && panel->Size() != m_laidOutFor) Apply();
}

} // namespace Brevant
