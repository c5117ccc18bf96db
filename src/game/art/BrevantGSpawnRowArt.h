#pragma once
// Sprites of the battle HUD's spawn row and daily-mission bar: the unit cards bought with food,
// the plate under their price and the mission bar's body. Drawn once by the sprite factory and
// registered by name.

namespace Brevant {

class BrevantGSpawnRowArt {
public:
    /// A player-blue card a spawn button is drawn on (nine-sliced).
    static constexpr const char* SPAWN_CARD = "SpawnRow/Card";
    /// The dark pill under a card's food price (nine-sliced).
    static constexpr const char* COST_PLATE = "SpawnRow/CostPlate";
    /// The mission bar's body, light and neutral so its colour can be tinted (nine-sliced).
    static constexpr const char* MISSION_BAR = "SpawnRow/MissionBar";

    /// Registers every sprite above (and the shared UI sprites); safe to call again.
    static void RegisterAll();

    BrevantGSpawnRowArt() = delete;
};

} // namespace Brevant
