#pragma once
// The bodies of the battle units: the parts their skeletons show in every side colour and level
// trim, the weapons, the crowns and horns of bosses, the unit icons of cards and menus and the
// projectiles. Drawn by the sprite factory and registered by name; idempotent.
//
// Part names: "Unit/{Part}_{Palette}{Trim}" for the coloured parts (Torso, Head, Arm) with
// Palette Blue, Teal (player), Red, Orange (opponent), Purple (boss) and Trim 0 (plain),
// 1 (silver), 2 (gold); "Unit/Leg", "Unit/Sword", "Unit/Axe", "Unit/Bow", "Unit/Bomb",
// "Unit/Cannon", "Unit/Crown", "Unit/Horns". The skeletons' setup attachments "Unit/Torso",
// "Unit/Head", "Unit/Arm" and "Unit/Deco" (nothing) are swapped by their skins.
// Icons: "UnitIcon/{Weapon}_{Palette}{Trim}".

#include <string>

namespace Brevant {

class BrevantGUnitBodyArt {
public:
    /// Body parts, weapons, icons and shots (a second call draws nothing).
    static void RegisterAll();

    /// "UnitIcon/{weapon}_{palette}{trim}".
    static std::string IconName(const std::string& weapon, const std::string& palette, int trim);

    static constexpr const char* SHOT_ARROW = "Shot/Arrow";
    static constexpr const char* SHOT_ARROW_STUCK = "Shot/ArrowStuck";
    static constexpr const char* SHOT_BOMB = "Shot/Bomb";
    static constexpr const char* SHOT_CANNON = "Shot/Cannon";
    static constexpr const char* SHOT_BULLET = "Shot/Bullet";

    /// Pixels per world unit of every unit part.
    static constexpr float PARTS_PPU = 150.0f;

    BrevantGUnitBodyArt() = delete;
};

} // namespace Brevant
