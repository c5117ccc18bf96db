#pragma once
// Wires a battle scene's level manager to the pages of the registry: the HUD hears the battle's
// signals and flies its currencies, the result and reward menus open when the closing sequences
// ask and report when they are closed.

namespace Brevant {

class BrevantGLevelManager;

class BrevantGBattlePages {
public:
    /// Fills the level manager's page hooks. The pages are looked up on every call, so a hook
    /// asked while the registry or a page is missing answers as a closed page would.
    static void Link(BrevantGLevelManager& levelManager);
};

} // namespace Brevant
