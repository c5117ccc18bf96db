#pragma once
// The catalog's icons: the unit-card upgrade axes ("Card/Health", "Card/Damage", "Card/Shield",
// "Card/Speed"), the hero's equipment per slot and level ("Skin/{Slot}/{Level}", levels 0..5 on
// a background that warms with the level), the skills ("Skill/{Skill}") and the worlds
// ("Map/{World}"). Drawn by the sprite factory and registered by name; idempotent.

namespace Brevant {

class BrevantGCatalogArt {
public:
    /// Draws every catalog icon (a second call draws nothing).
    static void RegisterAll();

    BrevantGCatalogArt() = delete;
};

} // namespace Brevant
