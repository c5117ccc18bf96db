#pragma once
// The tutorial's art: the pointing hand (index finger up) and the bobbing arrow (pointing down).

namespace Brevant {

class BrevantGTutorialArt {
public:
    static constexpr const char* HAND = "Tutorial/Hand";
    static constexpr const char* ARROW = "Tutorial/Arrow";
    static constexpr int HAND_WIDTH = 120;
    static constexpr int HAND_HEIGHT = 150;
    /// The fingertip in the hand sprite, pixels from the top-left corner.
    static constexpr float TIP_X = 46.0f;
    static constexpr float TIP_Y = 6.0f;
    static constexpr int ARROW_WIDTH = 80;
    static constexpr int ARROW_HEIGHT = 96;

    /// Draws both sprites (idempotent).
    static void RegisterAll();
};

} // namespace Brevant
