#pragma once
// The art of the reward, result, pause and settings menus: the title ribbon, the reward slot
// with its rays, the switch icons, the bonus meter's pointer and frame, and the victory and
// defeat banners (part sprites plus their skeletons, which play "inside" when a menu opens).

#include <string>

namespace Brevant {

class BrevantGMenuArt {
public:
    static constexpr const char* RIBBON = "Menu/Ribbon";
    static constexpr const char* RAYS = "Menu/Rays";
    static constexpr const char* SLOT = "Menu/Slot";
    /// The sunken box behind a row of rewards (nine-sliced).
    static constexpr const char* HOLDER = "Menu/Holder";
    static constexpr const char* ICON_SOUND = "Menu/IconSound";
    static constexpr const char* ICON_MUSIC = "Menu/IconMusic";
    static constexpr const char* ICON_VIBRATE = "Menu/IconVibrate";
    /// The red slash laid over a switch that is off.
    static constexpr const char* ICON_OFF = "Menu/IconOff";
    static constexpr const char* ICON_CLOSE = "Menu/IconClose";
    static constexpr const char* ICON_VIDEO = "Menu/IconVideo";
    static constexpr const char* METER_ARROW = "Menu/MeterArrow";
    static constexpr const char* METER_FRAME = "Menu/MeterFrame";

    // Banner parts and skeletons.
    static constexpr const char* BANNER_GOLD = "Menu/BannerGold";
    static constexpr const char* BANNER_GREY = "Menu/BannerGrey";
    static constexpr const char* BANNER_STAR = "Menu/BannerStar";
    static constexpr const char* CREST = "Menu/Crest";
    static constexpr const char* CREST_BROKEN = "Menu/CrestBroken";
    static constexpr const char* VICTORY_SKELETON = "Menu/Victory";
    static constexpr const char* DEFEAT_SKELETON = "Menu/Defeat";
    /// The banners' opening animation.
    static constexpr const char* ANIM_INSIDE = "inside";

    /// Draws every menu sprite and registers the two banner skeletons (idempotent).
    static void RegisterAll();
    /// The banner skeleton files in content/skeletons.
    static std::string VictoryPath();
    static std::string DefeatPath();

    BrevantGMenuArt() = delete;
};

} // namespace Brevant
