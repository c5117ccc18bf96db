#pragma once
// The battle HUD's art: the pause button, the skill button frame with its padlock, the video
// badge and the x2 arrows of the speed-up, and the food meter's frame and fill.

namespace Brevant {

class BrevantGHudArt {
public:
    /// A round blue button with the two pause bars.
    static constexpr const char* PAUSE = "Hud/Pause";
    /// The dark, gold-rimmed frame a skill icon sits in.
    static constexpr const char* SKILL_FRAME = "Hud/SkillFrame";
    /// A padlock shown over a skill that is not unlocked yet.
    static constexpr const char* LOCK = "Hud/Lock";
    /// A small film camera: "watch a video".
    static constexpr const char* VIDEO = "Hud/Video";
    /// Two fast-forward arrows: the doubled game speed.
    static constexpr const char* SPEED = "Hud/SpeedX2";
    /// The food meter's capsule (nine-sliced) and its fill (drawn filled from the left).
    static constexpr const char* FOOD_FRAME = "Hud/FoodFrame";
    static constexpr const char* FOOD_FILL = "Hud/FoodFill";

    static constexpr int PAUSE_SIZE = 72;
    static constexpr int SKILL_FRAME_SIZE = 96;
    static constexpr int LOCK_WIDTH = 44;
    static constexpr int LOCK_HEIGHT = 52;
    static constexpr int VIDEO_WIDTH = 48;
    static constexpr int VIDEO_HEIGHT = 34;
    static constexpr int SPEED_WIDTH = 56;
    static constexpr int SPEED_HEIGHT = 36;
    static constexpr int FOOD_WIDTH = 150;
    static constexpr int FOOD_HEIGHT = 44;

    /// Draws every HUD sprite (idempotent: a second call draws nothing).
    static void RegisterAll();

    BrevantGHudArt() = delete;
};

} // namespace Brevant
