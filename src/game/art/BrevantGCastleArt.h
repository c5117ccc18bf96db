#pragma once
// The battle's castles and the health bar pieces, drawn by our own code at start-up and
// registered by name. (Units bring their own bodies from the catalog's unit art.)
//
// Sprite names:
//   "Castle/Player", "Castle/Opp"
//   "Bar/Back", "Bar/Player", "Bar/Opp", "Bar/Under", "Bar/Shield"

#include <string>

namespace Brevant {

class BrevantGCastleArt {
public:
    BrevantGCastleArt() = delete;

    /// Draws the castles and the bar pieces with the shield badge (a second call draws nothing).
    static void RegisterAll();
    /// "Castle/Player" or "Castle/Opp".
    static std::string CastleName(bool player);
};

} // namespace Brevant
