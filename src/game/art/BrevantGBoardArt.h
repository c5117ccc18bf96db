#pragma once
// The board's art: the cell tile and the shape cells, one sprite per card kind and level. Shape
// sprite names end in the level digit (1..3) so a card's level picks its variant by name.
#include <string>
#include "helpers/BrevantGTypes.h"

namespace Brevant {

class BrevantGBoardArt {
public:
    /// Side of the tile and shape cell sprites in pixels (also their native canvas size).
    static constexpr int CELL_PIXELS = 100;
    static constexpr const char* TILE = "Board/Tile";
    /// Soft white light around a cell (tinted by its image), behind a card's merge glow.
    static constexpr const char* GLOW_HALO = "Board/GlowHalo";
    /// Side of the halo sprite in pixels: a cell with room for the blur.
    static constexpr int HALO_PIXELS = 150;

    /// Size of the level badge sprites in pixels: a pill with one star per merge.
    static constexpr int BADGE_WIDTH = 84;
    static constexpr int BADGE_HEIGHT = 48;

    /// Draws the tile, the glow halo and every shape sprite (idempotent).
    static void RegisterBoardSprites();
    /// "Shapes/Soldier1".."Shapes/Shield3" for a kind at level 0..2 (clamped); the soldier
    /// sprite for any other kind.
    static std::string ShapeSprite(ShapeInfoType kind, int lvl);
    /// "Board/Level2" (silver, one star) or "Board/Level3" (gold, two stars) for a card at level
    /// 1 or 2 (clamped); empty for level 0, which wears no badge.
    static std::string LevelBadgeSprite(int lvl);
};

} // namespace Brevant
