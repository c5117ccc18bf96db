#pragma once
// The game's own art, drawn at start-up by the sprite factory and registered by name.

namespace Brevant {

class BrevantGArt {
public:
    /// Draws every sprite the menus and labels use (idempotent: a second call redraws nothing).
    static void RegisterAll();
    /// The inline text icons "InlineIcon/N": 0 coin, 1 diamond, 2 skin part, 3 skill part,
    /// 4 star (and food), 8 health, 9 soldier, 10 shield.
    static void RegisterInlineIcons();
    /// Panels and buttons: "UI/Panel", "UI/ButtonGreen", "UI/ButtonBlue", "UI/ButtonRed",
    /// "UI/DarkPanel" (nine-sliced), "UI/White".
    static void RegisterUiSprites();
};

} // namespace Brevant
