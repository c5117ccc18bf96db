#pragma once
// The reroll button under the tray: spends the free rerolls of the Reroll skill first, then Stars
// at a price that rises with every paid reroll, and when the player cannot pay it offers a reroll
// for watching a rewarded video instead.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
} // namespace eng

namespace Brevant {

class BrevantGRerollButtonHandler : public eng::Component {
public:
    /// Price step in Stars: the n-th paid reroll since the last reset costs n times this.
    static constexpr int REROLL_PRICE = 10;

    /// The rewarded-video service the offer goes through. Left empty, the offer goes to the ads
    /// coordinator (tests put a stand-in here).
    struct VideoAdsLink {
        std::function<bool()> isRewardBasedVideoLoaded;
        /// (position, extraData, callback(position, success)).
        std::function<void(int, int, std::function<void(int, bool)>)> showVideoAds;
    };

    /// Price or free-reroll text.
    eng::Ref<eng::Text> m_priceText;
    /// Free rerolls left.
    int m_freeCount = 0;
    /// The normal content (price or free count).
    eng::Ref<eng::Entity> m_reReroll;
    /// The content offering a reroll for watching a video.
    eng::Ref<eng::Entity> m_videoAdFreeReroll;
    /// Paid rerolls since the last reset.
    int m_rollCounter = 0;
    /// Holder of the reroll and battle buttons (the tutorial hides and shows it).
    eng::Ref<eng::Entity> m_buttonsHolder;
    /// The ads service; empty means the ads coordinator.
    VideoAdsLink m_videoAds;

    /// Free rerolls = max(Reroll skill level, freeCount); the price starts over; refreshes the look.
    void ResetMe(int freeCount);
    /// Pays for one reroll: free when isFree, else a free reroll, else the price in Stars.
    /// False (nothing charged, the video offer shows) when the player cannot pay.
    bool Reroll(bool isFree);
    /// Refreshes the text and which content shows.
    void UpdateStatus();
    /// REROLL_PRICE x (m_rollCounter + 1).
    int GetPrice() const;

    /// The text the button shows now.
    std::string StatusText() const;
    /// True when the player has no free reroll and fewer Stars than the price.
    bool ShowsVideoOffer() const;

    /// The board's reroll click after its own gates (battle running, guide hand, tutorial):
    /// pays and rerolls through boardReroll, counting a Reroll mission, or, when the video offer
    /// shows and a video is loaded, shows it with onRewarded as the result. True when it rerolled.
    bool HandleRerollClick(const std::function<void()>& boardReroll,
                           std::function<void(int, bool)> onRewarded);
    /// The rewarded-video result: on success rerolls through boardReroll and counts a Reroll
    /// mission; free count and price stay.
    void HandleRewarded(int p, bool success, const std::function<void()>& boardReroll);

private:
    /// m_videoAds, or the ads coordinator where it is empty.
    VideoAdsLink VideoAds() const;
};

} // namespace Brevant
