#include "framework/ui/BrevantTAVIKTextWrapper.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace Brevant::TAVIK {

void BrevantTAVIKTextWrapper::Awake() { Validate(); }

void BrevantTAVIKTextWrapper::Validate() {
    if (OnValidate()) FillLabels();
}

void BrevantTAVIKTextWrapper::FillLabels() {
    m_text = nullptr;
    m_tmpText = nullptr;
    for (eng::Text* label : GetEntity().GetComponents<eng::Text>()) {
        if (!label->richText && !m_text) m_text = label;
        if (label->richText && !m_tmpText) m_tmpText = label;
    }
}

eng::Text* BrevantTAVIKTextWrapper::Target() {
    // Accessors may run before Awake (an element built inactive): refresh on first use. A
    // wrapper that found nothing looks again, in case code added its label after it.
    Validate();
    if (!m_text && !m_tmpText) FillLabels();
    if (eng::Text* plain = m_text.Get()) return plain;
    return m_tmpText.Get();
}

std::string BrevantTAVIKTextWrapper::GetText() {
    eng::Text* label = Target();
    return label ? label->text : std::string();
}

void BrevantTAVIKTextWrapper::SetText(std::string_view text) {
    eng::Text* label = Target();
    if (!label) {
        eng::Log::Warning("Text wrapper on '" + GetEntity().Name() + "' has no label; text '" +
                          std::string(text) + "' dropped");
        return;
    }
    label->text = std::string(text);
}

void BrevantTAVIKTextWrapper::SetColor(const glm::vec4& color) {
    eng::Text* label = Target();
    if (!label) {
        eng::Log::Warning("Text wrapper on '" + GetEntity().Name() + "' has no label to colour");
        return;
    }
    label->color = color;
}

glm::vec4 BrevantTAVIKTextWrapper::GetColor() {
    eng::Text* label = Target();
    return label ? label->color : glm::vec4(1.0f);
}

} // namespace Brevant::TAVIK
