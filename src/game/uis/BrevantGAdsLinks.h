#pragma once
// Where the game meets the ads: the notice's template, the daily missions counting watched
// videos, and the battle's hooks (preloading, the "EndGame" interstitial with its notice, the
// pause while a video is pending).

namespace Brevant {

struct BrevantGBattleLinks;

class BrevantGAdsLinks {
public:
    /// Registers the notice template and counts every watched video for the WatchAds missions.
    /// Once at start-up; safe to call again.
    static void Install();
    /// Fills the battle's ads hooks, keeping what other pages answer for their menus.
    static void Link(BrevantGBattleLinks& links);
};

} // namespace Brevant
