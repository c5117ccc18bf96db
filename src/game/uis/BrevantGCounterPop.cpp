/*
 * Drives the pop of a counter label: a changed value rewrites the text and enlarges the label, and
 * the calls that follow shrink it towards normal size.
 */
#include "game/uis/BrevantGCounterPop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/ui/Text.h"

namespace Brevant {

// The distance from size 1 adds up to 0.1: a label at rest gets 1.1, one at 1.1 gets 1.15, one at
// 1.2 or beyond gets 1.2.
float BrevantGCounterPop::PopScale(float scale) {
    const float d = std::abs(scale - 1.0f);
    return 1.1f + 0.1f * std::min(d / 0.2f, 1.0f);
}

void BrevantGCounterPop::Awake() {
    if (!m_text) m_text = GetComponent<eng::Text>();
}

void BrevantGCounterPop::Show(int value, int& shown, const std::string& text) {
    if (value != shown) {
        shown = value;
        if (eng::Text* label = m_text.Get()) {
            label->text = text;
            eng::Transform& t = label->GetTransform();
            const float s = PopScale(t.LocalScale().x);
            t.SetLocalScale({s, s, t.LocalScale().z});
        }
    }
    // Runs in the call of the pop too, so a label just set to 1.1 leaves it at 1.09.
    Settle();
}

void BrevantGCounterPop::Settle() {
    eng::Text* label = m_text.Get();
    if (!label) return;
    eng::Transform& t = label->GetTransform();
    const glm::vec3 s = t.LocalScale();
    if (s.x == 1.0f && s.y == 1.0f) return;
    // Only x and y ease: a zero depth scale would leave the label's matrix without an inverse.
    t.SetLocalScale({s.x + (1.0f - s.x) * 0.1f, s.y + (1.0f - s.y) * 0.1f, s.z});
}

} // namespace Brevant
