/*
 * Recolours a label, and optionally rewrites it, according to a verdict the caller supplies; the
 * label is looked up once and then reused, and without one the calls do nothing.
 */
#include "game/uis/BrevantGStatusTextHelper.h"

#include "engine/ui/Text.h"

namespace Brevant {

eng::Text* BrevantGStatusTextHelper::GetText() {
    if (!m_text) m_text = GetComponent<eng::Text>();
    return m_text.Get();
}

void BrevantGStatusTextHelper::SetTextStatus(bool can, const std::string& text) {
    if (eng::Text* label = GetText()) label->text = text;
    SetTextStatus(can);
}

void BrevantGStatusTextHelper::SetTextStatus(bool can) {
    if (eng::Text* label = GetText()) label->color = can ? m_enableCol : m_disableCol;
}

} // namespace Brevant
