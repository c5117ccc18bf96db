#pragma once
// Sprites of the top bar: the plate behind each currency counter and the wave meter with its
// two end icons; and the pop-up notice's spinner. Plates and bars are nine-sliced so any width
// keeps its rounded ends.

#include "game/art/BrevantGBoardPanelArt.h"

namespace Brevant {

class BrevantGTopBarArt {
public:
    /// Dark rounded plate with a gold rim behind a counter (also the notice's box): the board's
    /// status plate, so the HUD's plates match.
    static constexpr const char* PLATE = BrevantGBoardPanelArt::STATUS_PLATE;
    /// The wave meter's empty bar.
    static constexpr const char* METER_BACK = "UI/WaveMeterBack";
    /// The wave meter's fill, in the opponent's warm red.
    static constexpr const char* METER_FILL = "UI/WaveMeterFill";
    /// The opponent castle at the end of the meter.
    static constexpr const char* CASTLE = "UI/WaveCastle";
    /// The chest at the end of the meter on a chest wave.
    static constexpr const char* CHEST = "UI/WaveChest";
    /// A ring of dots fading round the circle; turned, it reads as a spinner.
    static constexpr const char* SPINNER = "UI/Spinner";
    /// The round dark disc behind the spinner.
    static constexpr const char* SPINNER_BACK = "UI/SpinnerBack";

    /// Registers the sprites (and the board panel's, the shared UI sprites and inline icons);
    /// safe to call again.
    static void RegisterAll();
};

} // namespace Brevant
