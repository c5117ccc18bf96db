#pragma once
// The hero's art: a small knight in the player's blue with gold trim, drawn by our own code as
// body-part sprites, and its skeleton (bones over those parts) with the idle, walk, two attack,
// win and death animations. Also one still picture of the whole figure for a plain look.

#include <string>

namespace Brevant {

class BrevantGHeroArt {
public:
    /// Skeleton registry name of the hero.
    static constexpr const char* SKELETON = "Hero/Knight";
    /// The whole figure as one picture (feet at the pivot).
    static constexpr const char* SPRITE = "Hero/Still";
    // Animation names.
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_WALK = "Walk";
    static constexpr const char* ANIM_ATTACK_1 = "Attack";
    static constexpr const char* ANIM_ATTACK_2 = "Attack2";
    static constexpr const char* ANIM_WIN = "Win";
    static constexpr const char* ANIM_DIE = "Death";

    /// Draws the part sprites and the still picture and registers the skeleton (idempotent).
    static void RegisterAll();
    /// The skeleton file (bones, slots over the part sprites, animations) in content/skeletons.
    static std::string SkeletonPath();

    BrevantGHeroArt() = delete;
};

} // namespace Brevant
