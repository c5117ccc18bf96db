#pragma once
// The glow a card shows while it can merge with the dragged shape: a copy of the shape sprite
// that pulses between 0.6 and 1.0 alpha once a second, and fades out in real time when it stops.
// Hidden glows switch their entity off, so an idle card costs nothing per frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
} // namespace eng

namespace Brevant {

class BrevantGShapeGlow : public eng::Component {
public:
    /// The glow image; taken from this entity when unset.
    eng::Ref<eng::Image> m_glow;
    /// The glow is on (pulsing); off means it fades or is hidden.
    bool m_isGlowing = false;
    /// The glows of the shape's other cells: each takes the main glow's sprite and alpha.
    std::vector<eng::Ref<eng::Image>> m_cellGlows;
    /// Soft light around the cells: each takes the alpha only.
    std::vector<eng::Ref<eng::Image>> m_halos;

    /// Glowing and shown.
    void SetGlow();
    /// Not glowing; hidden at once when `reset`, else it fades out.
    void ResetGlow(bool reset);
    bool IsGlowing() const { return m_isGlowing; }
    /// The glow clock: twice the engine clock (seconds since start).
    static float GetTime();

    /// The glow image (m_glow, or this entity's image when unset); null when there is none.
    eng::Image* GlowImage();
    /// The glow image's alpha now (0 without an image).
    float Alpha();
    /// One frame: the pulse at `clock` seconds since start while glowing, else the fade by
    /// `frameTime` real seconds (Update passes the engine's).
    void Step(float frameTime, double clock);

protected:
    void Update() override;

private:
    void SetAlpha(float alpha);
};

} // namespace Brevant
