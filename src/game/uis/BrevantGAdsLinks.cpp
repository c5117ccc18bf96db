/*
 * Connects the battle's hooks to the ads coordinator and its notice page. Install sets the
 * start-up callbacks; Link wraps the notify and menuEnabled hooks it finds and replaces the other
 * two, so handlers to be passed on to must be set before it runs.
 */
#include "game/uis/BrevantGAdsLinks.h"

#include <utility>

#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/ads/showingad/BrevantTAVIKShowingIAdPage.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/uis/BrevantGShowingIAdLayout.h"

namespace Brevant {
namespace {

using Ads = TAVIK::BrevantTAVIKAdsHandler;
using Notice = TAVIK::BrevantTAVIKShowingIAdPage;

/// The coordinator when it runs (it is created at start-up, not here).
Ads* Coordinator() {
    // Callers get null without a running coordinator and then request nothing or report no pending
    // video.
    if (!Ads::IsInstalled() || Ads::IsApplicationQuitting()) return nullptr;
    return Ads::Instance();
}

} // namespace

void BrevantGAdsLinks::Install() {
    BrevantGShowingIAdLayout::Register();
    Ads::OnVideoWatched = [] { BrevantGMissionHandler::AddAmount(MissionType::WatchAds, 1); };
}

void BrevantGAdsLinks::Link(BrevantGBattleLinks& links) {
    // Taken out first and captured by value, since the assignment below replaces the hook.
    auto otherNotify = std::move(links.notify);
    links.notify = [otherNotify](BrevantGBattleSignal signal) {
        if (signal == BrevantGBattleSignal::RequestAds) {
            if (Ads* ads = Coordinator()) {
                ads->RequestInterstitial();
                ads->RequestRewaredVideo();
            }
            // The request ends here even without a coordinator; other signals go on to the earlier
            // handler.
            return;
        }
        if (otherNotify) otherNotify(signal);
    };
    links.waitingForVideo = [] {
        const Ads* ads = Coordinator();
        return ads && ads->m_waittingForVideo;
    };
    links.showInterstitial = [](const std::string& tag, bool forceShow) { return Notice::ShowAd(tag, forceShow); };
    auto otherEnabled = std::move(links.menuEnabled);
    links.menuEnabled = [otherEnabled](BrevantGBattleMenu menu) {
        if (menu == BrevantGBattleMenu::Notice) return Notice::IsShowing();
        return otherEnabled && otherEnabled(menu);
    };
}

} // namespace Brevant
