#pragma once
// The art of the skin, skill and shop panels: the item tiles (plain and selected), the pulsing
// can-upgrade arrow, the tick of a maxed item, the shop's row board and pack card, and one picture
// per pack ("shop_{coin|skill|material|star}_pack_{small|medium|large}", the names the shop
// catalog gives). Drawn by the sprite factory and registered by name; idempotent.

namespace Brevant {

class BrevantGShopArt {
public:
    /// A light rounded tile under an item's icon; the selected one has a gold rim and a glow.
    static constexpr const char* TILE = "Shop/Tile";
    static constexpr const char* TILE_SELECTED = "Shop/TileSelected";
    /// The green up arrow of an item that can be bought now.
    static constexpr const char* UPGRADE_MARK = "Shop/UpgradeMark";
    /// The tick of an item at its highest level.
    static constexpr const char* TICK = "Shop/Tick";
    /// The board one pack group sits on, and one pack's card (both nine-sliced).
    static constexpr const char* ROW_BOARD = "Shop/RowBoard";
    static constexpr const char* PACK_CARD = "Shop/PackCard";

    static constexpr int TILE_SIZE = 112;
    static constexpr int MARK_SIZE = 40;
    static constexpr int PACK_SIZE = 96;

    /// Draws every sprite above (and the shared UI and catalog sprites); a second call draws
    /// nothing.
    static void RegisterAll();

    BrevantGShopArt() = delete;
};

} // namespace Brevant
