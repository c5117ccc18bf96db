#pragma once
// Sprites of the board panel: its wooden frame and the small plates of the status nodes. Drawn
// once, nine-sliced so any panel size keeps its corners.

namespace Brevant {

class BrevantGBoardPanelArt {
public:
    /// Wooden frame with a darker inset the grid sits on.
    static constexpr const char* BOARD_FRAME = "UI/BoardFrame";
    /// Dark rounded plate behind a status node's value.
    static constexpr const char* STATUS_PLATE = "UI/StatusPlate";

    /// Registers both sprites (and the shared UI sprites); safe to call again.
    static void RegisterAll();
};

} // namespace Brevant
