#pragma once
// The ads coordinator: one per run, kept across scene loads. Pages ask it for rewarded videos
// and interstitials. Until an ad network is attached no video is ever loaded, so every offer
// that needs one stays off and a request reports that nothing was shown.

#include <functional>
#include <string>

#include "framework/common/BrevantTAVIKSingleton.h"

namespace Brevant::TAVIK {

class BrevantTAVIKAdsHandler : public BrevantTAVIKSingleton<BrevantTAVIKAdsHandler> {
public:
    static constexpr const char* kClassName = "BrevantTAVIKAdsHandler";

    /// A rewarded video was asked for and has not finished yet.
    bool m_waittingForVideo = false;

    /// A rewarded video is ready to show.
    bool IsRewardBasedVideoLoaded() const { return false; }
    /// Shows a rewarded video for `placement`; `onFinished(true)` once it was watched to the end.
    /// False when none could be shown (the callback is then not called).
    bool ShowVideoAds(const std::string& placement, const std::string& extra,
                      const std::function<void(bool rewarded)>& onFinished);
    void HideBanner() {}
    /// An app-open ad is on screen (none exists yet).
    bool IsAppOpenShowing() const { return false; }
};

} // namespace Brevant::TAVIK
