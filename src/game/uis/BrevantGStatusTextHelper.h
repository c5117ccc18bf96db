#pragma once
// A label that turns red while what it prices cannot be afforded (the battle HUD's spawn cards,
// the second price of a two-currency offer).

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/uis/BrevantGStatusButtonHelper.h"

namespace eng {
class Text;
}

namespace Brevant {

class BrevantGStatusTextHelper : public eng::Component {
public:
    /// The label; found on the same entity when first needed.
    eng::Ref<eng::Text> m_text;
    glm::vec4 m_enableCol = BrevantGStatusButtonHelper::ENABLE_COL;
    glm::vec4 m_disableCol = BrevantGStatusButtonHelper::DISABLE_COL;

    /// Replaces the text, then colours it as SetTextStatus(can).
    void SetTextStatus(bool can, const std::string& text);
    /// The normal colour when `can`, else the disabled one.
    void SetTextStatus(bool can);
    eng::Text* GetText();
};

} // namespace Brevant
