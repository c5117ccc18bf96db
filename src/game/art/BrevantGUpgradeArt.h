#pragma once
// The army and card upgrade screens' art: the plates the offers sit on, the food and castle
// health emblems, the level meter, the unit tab and card tiles (plain and selected), and the
// card info page's level plates, current-level ring and level track. Drawn by the sprite factory
// and registered by name; RegisterAll is idempotent.

namespace Brevant {

class BrevantGUpgradeArt {
public:
    /// A warm plate an offer row sits on (nine-sliced).
    static constexpr const char* PLATE = "Upgrade/Plate";
    /// Food production's emblem: a basket of bread and fruit.
    static constexpr const char* FOOD = "Upgrade/Food";
    /// Base health's emblem: a castle tower with a heart.
    static constexpr const char* CASTLE_HEALTH = "Upgrade/CastleHealth";
    /// The level meter's track and its fill (both nine-sliced).
    static constexpr const char* METER_BACK = "Upgrade/MeterBack";
    static constexpr const char* METER_FILL = "Upgrade/MeterFill";
    /// A unit tab's tile, plain and selected (nine-sliced).
    static constexpr const char* UNIT_TAB = "Upgrade/UnitTab";
    static constexpr const char* UNIT_TAB_SELECTED = "Upgrade/UnitTabSelected";
    /// A card axis tile, plain and selected (nine-sliced).
    static constexpr const char* CARD_FRAME = "Upgrade/CardFrame";
    static constexpr const char* CARD_FRAME_SELECTED = "Upgrade/CardFrameSelected";
    /// The card info page's level plate and the ring round the card's own level.
    static constexpr const char* LEVEL_PLATE = "Upgrade/LevelPlate";
    static constexpr const char* CURRENT_RING = "Upgrade/CurrentRing";
    /// The view switch's segment, plain and chosen (nine-sliced).
    static constexpr const char* SWITCH = "Upgrade/Switch";
    static constexpr const char* SWITCH_ON = "Upgrade/SwitchOn";

    static void RegisterAll();

    BrevantGUpgradeArt() = delete;
};

} // namespace Brevant
