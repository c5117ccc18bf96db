#pragma once
// The HUD's wave meter: "Wave n/9", a bar that fills as the wave's opponents fall, and at its end
// a chest on a chest wave or the opponent castle otherwise.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Slider;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGWaveMeter : public eng::Component {
public:
    static constexpr const char* WAVE_FORMAT = "Wave {0}/{1}";

    eng::Ref<eng::Text> m_waveText;
    /// The bar, 0..1.
    eng::Ref<eng::Slider> m_meter;
    eng::Ref<eng::Entity> m_castleIcon;
    eng::Ref<eng::Entity> m_chestIcon;
    /// A filled image to drive instead of (or beside) the slider.
    eng::Ref<eng::Image> m_fill;
    float m_percentage = 0.0f;

    /// For the current wave: its text, an empty bar, chest or castle at the end.
    void SetUp();
    /// The bar's value (clamped to 0..1).
    void SetWavePercentage(float f) { SetPercentage(f); }
    void SetPercentage(float percentage);
    float GetPercentage() const { return m_percentage; }
};

} // namespace Brevant
