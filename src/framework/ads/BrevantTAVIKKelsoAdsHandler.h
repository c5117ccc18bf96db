#pragma once
// The adapter between the ads coordinator and the ad network SDK (eng::Ads): initialises it,
// loads and shows the banner, interstitial and rewarded placements, keeps one state per placement
// from the SDK's listener calls and reports the end of every rewarded video. The listener calls
// only record states and the video result; the coordinator acts on them in its own frame step.

#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/StaticReset.h"
#include "framework/ads/BrevantTAVIKAdsEntity.h"

namespace Brevant::TAVIK {

class BrevantTAVIKKelsoAdsHandler : public BrevantTAVIKAdsEntity,
                                    public eng::AdInitListener,
                                    public eng::AdLoadListener,
                                    public eng::AdShowListener {
public:
    static constexpr const char* TAG = "[BrevantTAVIKKelsoAdsHandler] ";
    static constexpr const char* BANNER_PLACEMENT = "Banner_Android";
    /// The interstitial placement.
    static constexpr const char* VIDEO_PLACEMENT = "Interstitial_Android";
    static constexpr const char* REWARDED_VIDEO_PLACEMENT = "Rewarded_Android";
    /// The network's game identifier (a platform setting).
    static constexpr const char* GAME_ID = "5172841";
    static constexpr bool TEST_MODE = false;

    /// The coordinator's video-result callback; may be empty.
    OnVideoResult m_OnVideoResult;

    /// The adapter; created (which starts the SDK's initialisation) on first use.
    static BrevantTAVIKKelsoAdsHandler* Instance();
    ~BrevantTAVIKKelsoAdsHandler() override;

    void RequestInterstitial() override;
    bool ShowInterstitial(bool bRequestNew) override;
    bool IsInterstitialLoaded() const override { return m_interstitialStatus == AdStatus::Loaded; }
    /// Never true: this adapter leaves the interstitial Loaded while it is on screen.
    bool IsInterstitialShowing() const override { return m_interstitialStatus == AdStatus::Started; }
    bool RequestRewardBasedVideo() override;
    bool ShowRewardBasedVideo(bool bRequestNew) override;
    bool IsRewardedVideoLoaded() const override { return m_videoStatus == AdStatus::Loaded; }
    bool IsRewardedVideoShowing() const override { return m_videoStatus == AdStatus::Started; }
    void RequestOpenAd() override {}
    /// This network has no app-open ads.
    bool ShowOpenAd(float) override { return false; }
    bool IsOpenAdLoaded() const override { return true; }
    bool IsOpenAdShowing() const override { return false; }
    void OnApplicationPause(bool) override {}
    bool ShowBanner() override;
    void HideBanner() override;
    void Start() override {}
    void OnUpdate() override {}

    /// A new load makes sense: the SDK is initialised and the state is Invalid, FailedToLoad,
    /// Closed or Shown.
    bool ShouldGetNewAd(AdStatus nStatus) const;
    static bool IsBannerAds(const std::string& placementId) { return placementId == BANNER_PLACEMENT; }
    static bool IsInterstitialAds(const std::string& placementId) { return placementId == VIDEO_PLACEMENT; }
    static bool IsRewardedVideoAds(const std::string& placementId) {
        return placementId == REWARDED_VIDEO_PLACEMENT;
    }

    // SDK listeners.
    void OnInitializationComplete() override;
    void OnInitializationFailed(eng::AdInitError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, eng::AdLoadError error,
                          const std::string& message) override;
    void OnAdShowFailure(const std::string& placementId, eng::AdShowError error,
                         const std::string& message) override;
    void OnAdShowStart(const std::string& placementId) override;
    void OnAdShowClick(const std::string& placementId) override;
    void OnAdShowComplete(const std::string& placementId, eng::AdShowCompletion state) override;

private:
    BrevantTAVIKKelsoAdsHandler();
    /// The state of the placement with that id, or null for an unknown id.
    AdStatus* StatusOf(const std::string& placementId);
    void ReportVideo(bool success, bool finished);

    static inline std::unique_ptr<BrevantTAVIKKelsoAdsHandler> _instance;
    static const eng::StaticReset s_reset;
};

} // namespace Brevant::TAVIK
