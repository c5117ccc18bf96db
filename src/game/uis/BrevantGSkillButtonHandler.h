#pragma once
// One battle skill button of the HUD: locked until the skill is learnt, usable once per three
// waves. A used skill lasts for its wave; the button then counts the waves until it is ready.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Button;
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGSkillButtonHandler : public eng::Component {
public:
    /// Waves a used skill stays blocked, its own included.
    static constexpr int COOLDOWN_WAVES = 3;
    /// Countdown text ({0} the waves left).
    static constexpr const char* COUNTER_TEXT = "Next\n<size=170%>{0}</size> Waves";

    Skill m_type = Skill::Invalid;
    eng::Ref<eng::Text> m_text;
    eng::Ref<eng::Image> m_icon;
    /// Shown while the skill is not unlocked.
    eng::Ref<eng::Entity> m_locked;
    eng::Ref<eng::Button> m_button;
    /// Waves left until the skill can be used again.
    int m_counter = 0;

    /// Lock, icon, text and whether the button takes taps, from the store and the counter.
    void UpdateStatus();
    /// The skill was used: blocked for this wave and the next two.
    void Activate();
    /// One wave fewer to wait.
    void NextWave();
    /// The button takes no taps (locked or cooling down).
    bool IsLocked() const;
};

} // namespace Brevant
