#pragma once
// The battle's unit, castle, health bar and projectile art, drawn by our own code at start-up
// and registered by name, plus the unit skeletons (bones over those sprites) with the four body
// animations "Walk", "Idle", "Attack" and "Death".
//
// Sprite names:
//   "Unit/<Kind>/<Side><Lvl>"  Kind Sword | Bow | Bomb | Cannon, Side Player | Opp | Boss,
//                              Lvl 0..2 (a boss uses its level for the trim); the skeleton
//                              parts add "/Shadow", "/Body", "/Head", "/Weapon"
//   "Castle/Player", "Castle/Opp"
//   "Bar/Back", "Bar/Player", "Bar/Opp", "Bar/Under", "Bar/Shield"
//   "Bullet/Ball", "Bullet/Arrow", "Bullet/ArrowStuck", "Bullet/Bomb", "Bullet/Cannon"
// Skeleton names: "Unit/<Kind>/<Side><Lvl>" as well (the skeleton registry).

#include <memory>
#include <string>

namespace eng {
class SkeletonData;
}

namespace Brevant {

class BrevantGUnitArt {
public:
    /// The silhouette of a unit type.
    enum class Kind : int { Sword = 0, Bow, Bomb, Cannon, Count };
    /// Colour family: player blue/teal, opponent red/orange, boss purple with gold trim.
    enum class Side : int { Player = 0, Opp, Boss, Count };

    BrevantGUnitArt() = delete;

    /// Draws the castles, the bar pieces with the shield badge and the projectiles (a second
    /// call draws nothing).
    static void RegisterAll();
    /// Draws every unit look of this file (4 kinds × 3 sides × 3 levels, each as one picture and
    /// as skeleton parts); idempotent. Not part of RegisterAll, since the catalog's units bring
    /// their own bodies.
    static void RegisterUnitLooks();

    /// "Unit/<Kind>/<Side><Lvl>" (level clamped to 0..2).
    static std::string UnitName(Kind kind, Side side, int lvl);
    /// Body scale for a level (levels grow; bosses are larger still).
    static float UnitScale(Side side, int lvl);
    /// Body height in world units at scale 1 (the bar sits above it).
    static float UnitHeight();
    /// "Castle/Player" or "Castle/Opp".
    static std::string CastleName(bool player);
    /// The picture of a projectile kind ("Bullet/..."); `stuck` gives the arrow's stuck one.
    static std::string BulletName(Kind kind, bool stuck = false);

    /// The skeleton JSON of a unit look (bones: root, body, head, arm with the weapon).
    static std::string UnitSkeletonJson(Kind kind, Side side, int lvl);
    /// The registered skeleton of a unit look (its look and skeleton registered on first use);
    /// null when it fails.
    static std::shared_ptr<const eng::SkeletonData> UnitSkeleton(Kind kind, Side side, int lvl);
};

} // namespace Brevant
