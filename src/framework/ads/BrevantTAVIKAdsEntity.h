#pragma once
// One ad network behind the coordinator: its placement states and the requests the coordinator
// makes of it. A plain object, kept for the whole run.

#include "framework/ads/BrevantTAVIKAdsTypes.h"

namespace Brevant::TAVIK {

class BrevantTAVIKAdsEntity {
public:
    /// Adapter kinds.
    enum class GDAds { Invalid = -1, Kelso = 0, MaxSDK = 1 };

    GDAds m_adsType = GDAds::Invalid;
    AdStatus m_bannerStatus = AdStatus::Invalid;
    AdStatus m_interstitialStatus = AdStatus::Invalid;
    AdStatus m_videoStatus = AdStatus::Invalid;
    AdStatus m_nativeStatus = AdStatus::Invalid;

    virtual ~BrevantTAVIKAdsEntity() = default;

    virtual void RequestInterstitial() = 0;
    virtual bool ShowInterstitial(bool bRequestNew) = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    /// Base: the interstitial state is Started.
    virtual bool IsInterstitialShowing() const { return m_interstitialStatus == AdStatus::Started; }
    virtual bool RequestRewardBasedVideo() = 0;
    virtual bool ShowRewardBasedVideo(bool bRequestNew) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    /// Base: the video state is Started.
    virtual bool IsRewardedVideoShowing() const { return m_videoStatus == AdStatus::Started; }
    virtual void RequestOpenAd() = 0;
    virtual bool ShowOpenAd(float timeOut) = 0;
    virtual bool IsOpenAdLoaded() const = 0;
    virtual bool IsOpenAdShowing() const = 0;
    virtual void OnApplicationPause(bool isPaused) = 0;
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// Runs once before the coordinator's first frame.
    virtual void Start() = 0;
    /// Runs at the start of every coordinator frame.
    virtual void OnUpdate() = 0;

    /// An interstitial ended: the pacing starts again from now.
    void OnInterstitialEnd();
};

} // namespace Brevant::TAVIK
