#pragma once
// Connects the level manager's menu hooks to the result, reward and pause pages of the page
// registry. The pages are looked up at each call (the registry outlives every battle scene); a
// menu without a page answers as a closed page would. Hooks for menus that are not among these
// (the notice and the card info) keep going to whatever was wired before.

namespace Brevant {

struct BrevantGBattleLinks;
enum class BrevantGBattleMenu;

namespace TAVIK {
class BrevantTAVIKPage;
}

class BrevantGBattleMenuLinks {
public:
    /// Wires menuEnabled, showMenu, hideMenu and showReward.
    static void Link(BrevantGBattleLinks& links);
    /// The registry's page for one of these menus, or null (also for the menus not handled here).
    static TAVIK::BrevantTAVIKPage* Page(BrevantGBattleMenu menu);

    BrevantGBattleMenuLinks() = delete;
};

} // namespace Brevant
