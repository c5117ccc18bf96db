#pragma once
// What both text wrappers do: one label API over whichever of the two label kinds the element
// carries. Our engine has a single label class, eng::Text, so the two kinds are told apart by its
// rich-text switch: the plain label is an eng::Text with richText off, the rich label one with
// richText on, both on the wrapper's own entity. When both exist the plain one wins.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/common/BrevantTAVIKOnValidate.h"

namespace Brevant::TAVIK {

class BrevantTAVIKTextWrapper : public BrevantTAVIKOnValidate {
public:
    /// The plain label (richText off).
    eng::Ref<eng::Text> m_text;
    /// The rich label (richText on).
    eng::Ref<eng::Text> m_tmpText;

    /// The plain label's text, else the rich label's, else empty.
    std::string GetText();
    /// Writes to the plain label, else to the rich one (logged when there is neither).
    void SetText(std::string_view text);
    /// Colours the plain label, else the rich one (logged when there is neither).
    void SetColor(const glm::vec4& color);
    /// The plain label's colour, else the rich label's, else white.
    glm::vec4 GetColor();
    /// Fills both labels from the own entity when a refresh is pending (m_validate).
    void Validate();

protected:
    BrevantTAVIKTextWrapper() = default;

    void Awake() override;

private:
    /// The label reads and writes go to: plain first; null when there is neither.
    eng::Text* Target();
    void FillLabels();
};

} // namespace Brevant::TAVIK
