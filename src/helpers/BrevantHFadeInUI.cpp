#include "helpers/BrevantHFadeInUI.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Brevant {

void BrevantHFadeInUI::OnEnable() {
    if (!m_canvasGroup) m_canvasGroup = GetComponent<eng::CanvasGroup>();
    eng::CanvasGroup* group = m_canvasGroup.Get();
    if (!group) {
        if (!m_warned) {
            eng::Log::Warning("BrevantHFadeInUI on '" + GetEntity().Name() +
                              "' has no CanvasGroup to fade; shown as is");
            m_warned = true;
        }
        return;
    }
    group->alpha = 0.0f;
}

void BrevantHFadeInUI::Update() {
    eng::CanvasGroup* group = m_canvasGroup.Get();
    if (!group || group->alpha >= 1.0f) return;
    // A group's opacity ends at 1: the last step would otherwise overshoot it.
    group->alpha = std::min(1.0f, group->alpha + FADE_IN_SPEED * eng::Time::DeltaTime() * m_speed);
}

} // namespace Brevant
