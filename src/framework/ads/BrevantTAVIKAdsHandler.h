#pragma once
// The ads coordinator: the one place the game asks for ads, one per run and kept across scene
// loads. It asks its network adapters for loaded placements, paces interstitials (the first one
// 95 s after it started, later ones 120 s after the last interstitial or rewarded video) and turns
// an adapter's report that a rewarded video ended into one call of the caller's callback, made
// from its own frame step 0.1 s later, never from inside the network's report.

#include <functional>
#include <string>
#include <vector>

#include "framework/ads/BrevantTAVIKAdsEntity.h"
#include "framework/ads/BrevantTAVIKAdsTypes.h"
#include "framework/common/BrevantTAVIKSingleton.h"

namespace Brevant::TAVIK {

class BrevantTAVIKAdsHandler : public BrevantTAVIKSingleton<BrevantTAVIKAdsHandler> {
public:
    static constexpr const char* kClassName = "BrevantTAVIKAdsHandler";
    /// Seconds between the end of a video and the caller's callback.
    static constexpr float VIDEO_RESULT_DELAY = 0.1f;

    /// Switch a kind of ad off: its requests, loaded-queries and shows answer false or do nothing.
    bool NoBanner = false;
    bool NoVideo = false;
    bool NoInterstitial = false;
    /// Skip the next ShowInterstitial call once.
    bool IgnoreInterstitial = false;

    bool m_showVideoAddFinished = false;
    bool m_showingVideoAdd = false;
    bool m_showingIAdd = false;
    VIDEO_AD_STATUS m_videoResult = VIDEO_AD_STATUS::INVALID;
    std::vector<BrevantTAVIKAdsEntity*> m_adsList;
    bool m_firstAdShown = false;
    bool m_isFirstPlay = true;
    static inline std::string InterstitialName = "default";
    static inline std::string RewardedVideoName = "default";
    bool m_isBannerShowing = false;
    /// The pacing reference, whole seconds of the game clock.
    int m_lastAdsTime = 0;
    bool m_isOpenAdShowing = false;
    int m_videoAdsPosition = -1;
    int m_videoAdsExtraData = -1;
    /// A rewarded video is pending; the battle is paused while it is set.
    bool m_waittingForVideo = false;
    float m_timeSinceFinished = 0.0f;
    OnRewaredCallBack m_rewaredCallBack;

    /// Called after every successful rewarded video (the game counts it for its missions). Set
    /// once by the game; survives runs like the other wiring.
    static inline std::function<void()> OnVideoWatched;

    /// Shows a rewarded video for the caller at position p; callBack(p, success) arrives from a
    /// later frame. False (and the callback is never called) when no video is loaded.
    bool ShowVideoAds(int p, int extraData, OnRewaredCallBack callBack);
    /// RewardedVideoName = eventName, then ShowVideoAds(-1, -1, callBack).
    bool ShowPPVideoAds(const std::string& eventName, OnRewaredCallBack callBack);
    bool IsRewardBasedVideoLoaded() const;
    void RequestRewaredVideo();
    void ShowRewardBasedVideo(bool bRequestNew);
    bool IsRewaredVideoShowing() const;
    bool IsRewaredVideoShown() const { return m_videoResult == VIDEO_AD_STATUS::SUCCESS; }
    bool IsRewaredVideoFinished() const { return m_showingVideoAdd && m_showVideoAddFinished; }
    void ResetRewardedVideoFlags();
    /// An adapter's report that the video ended; only records it (a success is never lowered).
    void OnLCVideoResult(bool success, bool finished);
    bool IsShowingAds() const { return m_waittingForVideo; }

    /// Shows an interstitial when the pacing allows or mustShow; true when one was handed over.
    bool ShowInterstitial(bool bRequestNew, bool mustShow);
    /// The pacing test: 90 s (first) or 120 s since the reference.
    bool ShouldShowInsterstitial() const;
    bool CanShowInterstitial() const { return ShouldShowInsterstitial() && IsInterstitialLoaded(); }
    bool IsInterstitialLoaded() const;
    bool IsInterstitialShowing() const;
    void RequestInterstitial();
    /// An interstitial was shown elsewhere: counts as one for the pacing.
    void OnShowAd();
    /// The pacing reference becomes now + extraDelay.
    void ResetTimer(int extraDelay);
    void OnFirstPlay();

    void ShowBanner();
    void HideBanner();
    bool IsBannerShowing() const { return m_isBannerShowing; }

    bool ShowOpenAd(float timeOut);
    bool IsOpenAdLoaded() const;
    bool IsOpenAdShowing() const;
    void OnOpenAdShow() {}
    void OnOpenAdClose() { m_isOpenAdShowing = false; }
    BrevantTAVIKAdsEntity* GetAds(BrevantTAVIKAdsEntity::GDAds adsType) const;
    void OnApplicationPause(bool) {}

    /// The game clock the pacing counts in: whole seconds since start.
    static int GameClock();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// Hands the result to the waiting caller and restarts the pacing.
    void OnRewared(bool success);
    bool Initialized() const { return bInitializedData; }
};

} // namespace Brevant::TAVIK
