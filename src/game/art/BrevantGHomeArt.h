#pragma once
// The home screen's art: the bottom bar and its tab tiles (plain and selected), one icon per
// tab, the can-buy dot and the round settings button with its gear. Tiles are drawn light so
// the tab buttons' colours tint them.

namespace Brevant {

class BrevantGHomeArt {
public:
    /// The dark strip along the bottom the tab buttons sit on (nine-sliced).
    static constexpr const char* BOTTOM_BAR = "Home/BottomBar";
    /// A tab's tile, drawn light for tinting; the selected one has a bright rim and a glow.
    static constexpr const char* TAB_FRAME = "Home/TabFrame";
    static constexpr const char* TAB_FRAME_SELECTED = "Home/TabFrameSelected";
    static constexpr const char* ICON_DUNGEON = "Home/IconDungeon";
    static constexpr const char* ICON_UPGRADE = "Home/IconUpgrade";
    static constexpr const char* ICON_BATTLE = "Home/IconBattle";
    static constexpr const char* ICON_CARD = "Home/IconCard";
    static constexpr const char* ICON_SHOP = "Home/IconShop";
    /// A padlock over a tab that is not open yet.
    static constexpr const char* ICON_LOCK = "Home/IconLock";
    /// The red "!" dot of a tab with something to buy.
    static constexpr const char* DOT = "Home/Dot";
    /// A round blue button with a gear.
    static constexpr const char* SETTINGS = "Home/Settings";

    static constexpr int TAB_FRAME_WIDTH = 96;
    static constexpr int TAB_FRAME_HEIGHT = 104;
    static constexpr int ICON_SIZE = 96;
    static constexpr int DOT_SIZE = 36;
    static constexpr int SETTINGS_SIZE = 72;

    /// The icon of a tab by its number (Dungeon 0 .. Shop 4); the lock for any other.
    static const char* TabIcon(int tab);

    /// Draws every home sprite (and the shared UI sprites); a second call draws nothing.
    static void RegisterAll();

    BrevantGHomeArt() = delete;
};

} // namespace Brevant
