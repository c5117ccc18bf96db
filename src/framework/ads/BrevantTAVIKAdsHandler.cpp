#include "framework/ads/BrevantTAVIKAdsHandler.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/ads/BrevantTAVIKGARemoteCfgs.h"
#include "framework/ads/BrevantTAVIKKelsoAdsHandler.h"

namespace Brevant::TAVIK {

int BrevantTAVIKAdsHandler::GameClock() { return static_cast<int>(eng::Time::TimeSinceStart()); }

// ---- Lifecycle ------------------------------------------------------------------------------

void BrevantTAVIKAdsHandler::Awake() {
    if (bInitializedData) return;
    m_isFirstPlay = true;
    BrevantTAVIKKelsoAdsHandler* kelso = BrevantTAVIKKelsoAdsHandler::Instance();
    eng::Log::Info("Initialize Kelso Ads");
    // Through the accessor: the adapter outlives any one coordinator component.
    kelso->m_OnVideoResult = [](bool success, bool finished) {
        if (!IsInstalled() || IsApplicationQuitting()) return;
        if (BrevantTAVIKAdsHandler* ads = Instance()) ads->OnLCVideoResult(success, finished);
    };
    m_adsList.push_back(kelso);
    bInitializedData = true;
    m_isBannerShowing = false;
    HideBanner();
}

void BrevantTAVIKAdsHandler::Start() {
    RequestInterstitial();
    RequestRewaredVideo();
    ResetTimer(5);
    for (BrevantTAVIKAdsEntity* ads : m_adsList) ads->Start();
}

void BrevantTAVIKAdsHandler::Update() {
    for (BrevantTAVIKAdsEntity* ads : m_adsList) ads->OnUpdate();
    if (!m_waittingForVideo) return;
    if (m_showingVideoAdd && m_showVideoAddFinished) {
        if (m_timeSinceFinished >= VIDEO_RESULT_DELAY) {
            OnRewared(m_videoResult == VIDEO_AD_STATUS::SUCCESS);
            return;
        }
        m_timeSinceFinished += eng::Time::DeltaTime();
    } else {
        m_timeSinceFinished = 0.0f;
    }
}

// ---- Rewarded video -------------------------------------------------------------------------

bool BrevantTAVIKAdsHandler::ShowVideoAds(int p, int extraData, OnRewaredCallBack callBack) {
    m_rewaredCallBack = std::move(callBack);
    m_videoAdsPosition = -1;
    m_videoAdsExtraData = -1;
    m_timeSinceFinished = 0.0f;
    if (!IsRewardBasedVideoLoaded()) return false;
    m_waittingForVideo = true;
    m_videoAdsPosition = p;
    m_videoAdsExtraData = extraData;
    ShowRewardBasedVideo(false);
    return true;
}

bool BrevantTAVIKAdsHandler::ShowPPVideoAds(const std::string& eventName, OnRewaredCallBack callBack) {
    RewardedVideoName = eventName;
    return ShowVideoAds(-1, -1, std::move(callBack));
}

bool BrevantTAVIKAdsHandler::IsRewardBasedVideoLoaded() const {
    if (!Initialized() || NoVideo) return false;
    for (const BrevantTAVIKAdsEntity* ads : m_adsList)
        if (ads->IsRewardedVideoLoaded()) return true;
    return false;
}

void BrevantTAVIKAdsHandler::RequestRewaredVideo() {
    if (!Initialized() || NoVideo) return;
    for (BrevantTAVIKAdsEntity* ads : m_adsList)
        if (!ads->IsRewardedVideoLoaded()) ads->RequestRewardBasedVideo();
}

void BrevantTAVIKAdsHandler::ShowRewardBasedVideo(bool bRequestNew) {
    for (BrevantTAVIKAdsEntity* ads : m_adsList) {
        if (!ads->IsRewardedVideoLoaded()) continue;
        if (ads->ShowRewardBasedVideo(bRequestNew)) {
            m_showVideoAddFinished = false;
            m_showingVideoAdd = true;
            m_videoResult = VIDEO_AD_STATUS::WAITTING;
        }
        return;
    }
}

bool BrevantTAVIKAdsHandler::IsRewaredVideoShowing() const {
    for (const BrevantTAVIKAdsEntity* ads : m_adsList)
        if (ads->IsRewardedVideoShowing()) return true;
    return false;
}

void BrevantTAVIKAdsHandler::ResetRewardedVideoFlags() {
    m_showVideoAddFinished = false;
    m_showingVideoAdd = false;
    m_videoResult = VIDEO_AD_STATUS::INVALID;
}

void BrevantTAVIKAdsHandler::OnLCVideoResult(bool success, bool finished) {
    if (m_videoResult != VIDEO_AD_STATUS::SUCCESS)
        m_videoResult = success ? VIDEO_AD_STATUS::SUCCESS : VIDEO_AD_STATUS::FAILED;
    if (!m_showVideoAddFinished) m_showVideoAddFinished = finished;
}

void BrevantTAVIKAdsHandler::OnRewared(bool success) {
    m_waittingForVideo = false;
    m_showVideoAddFinished = false;
    m_showingVideoAdd = false;
    m_videoResult = VIDEO_AD_STATUS::INVALID;
    RequestRewaredVideo();
    ResetTimer(0);
    // Taken out first: the callback may ask for the next video.
    OnRewaredCallBack callBack = std::move(m_rewaredCallBack);
    m_rewaredCallBack = nullptr;
    const int position = m_videoAdsPosition;
    m_videoAdsPosition = -1;
    m_videoAdsExtraData = -1;
    if (callBack) callBack(position, success);
    if (success && OnVideoWatched) OnVideoWatched();
}

// ---- Interstitials --------------------------------------------------------------------------

bool BrevantTAVIKAdsHandler::ShowInterstitial(bool bRequestNew, bool mustShow) {
    if (IgnoreInterstitial) {
        IgnoreInterstitial = false;
        return false;
    }
    if (!ShouldShowInsterstitial() && !mustShow) return false;
    if (IsInterstitialLoaded()) {
        for (BrevantTAVIKAdsEntity* ads : m_adsList) {
            if (!ads->IsInterstitialLoaded()) continue;
            if (!ads->ShowInterstitial(bRequestNew)) return false;
            m_firstAdShown = true;
            ResetTimer(5);
            m_showingIAdd = true;
            return true;
        }
    }
    if (bRequestNew) RequestInterstitial();
    return false;
}

bool BrevantTAVIKAdsHandler::ShouldShowInsterstitial() const {
    if (!Initialized() || NoInterstitial) return false;
    const int wait = m_firstAdShown ? BrevantTAVIKGARemoteCfgs::GetFreqAd() : BrevantTAVIKGARemoteCfgs::GetFirstAd();
    return GameClock() - m_lastAdsTime >= wait;
}

bool BrevantTAVIKAdsHandler::IsInterstitialLoaded() const {
    if (!Initialized() || NoInterstitial) return false;
    for (const BrevantTAVIKAdsEntity* ads : m_adsList)
        if (ads->IsInterstitialLoaded()) return true;
    return false;
}

bool BrevantTAVIKAdsHandler::IsInterstitialShowing() const {
    for (const BrevantTAVIKAdsEntity* ads : m_adsList)
        if (ads->IsInterstitialShowing()) return true;
    return false;
}

void BrevantTAVIKAdsHandler::RequestInterstitial() {
    if (!Initialized() || NoInterstitial) return;
    for (BrevantTAVIKAdsEntity* ads : m_adsList)
        if (!ads->IsInterstitialLoaded()) ads->RequestInterstitial();
}

void BrevantTAVIKAdsHandler::OnShowAd() {
    m_firstAdShown = true;
    ResetTimer(5);
    m_showingIAdd = true;
}

void BrevantTAVIKAdsHandler::ResetTimer(int extraDelay) {
    m_lastAdsTime = GameClock() + extraDelay;
    eng::Log::Info("ResetICount " + std::to_string(BrevantTAVIKGARemoteCfgs::GetFreqAd()) +
                   std::to_string(extraDelay));
}

void BrevantTAVIKAdsHandler::OnFirstPlay() {
    if (!m_isFirstPlay) return;
    m_isFirstPlay = false;
    ResetTimer(0);
}

// ---- Banner and app-open ads ----------------------------------------------------------------

void BrevantTAVIKAdsHandler::ShowBanner() {
    if (!Initialized() || NoBanner) return;
    m_isBannerShowing = true;
    for (BrevantTAVIKAdsEntity* ads : m_adsList)
        if (ads->ShowBanner()) return;
}

void BrevantTAVIKAdsHandler::HideBanner() {
    if (!Initialized()) return;
    m_isBannerShowing = false;
    for (BrevantTAVIKAdsEntity* ads : m_adsList) ads->HideBanner();
}

bool BrevantTAVIKAdsHandler::ShowOpenAd(float timeOut) {
    if (IsOpenAdShowing()) return false;
    for (BrevantTAVIKAdsEntity* ads : m_adsList) {
        if (!ads->IsOpenAdLoaded() || !ads->ShowOpenAd(timeOut)) continue;
        m_isOpenAdShowing = true;
        return true;
    }
    return false;
}

bool BrevantTAVIKAdsHandler::IsOpenAdLoaded() const {
    for (const BrevantTAVIKAdsEntity* ads : m_adsList)
        if (ads->IsOpenAdLoaded()) return true;
    return false;
}

bool BrevantTAVIKAdsHandler::IsOpenAdShowing() const {
    if (m_isOpenAdShowing) return true;
    for (const BrevantTAVIKAdsEntity* ads : m_adsList)
        if (ads->IsOpenAdShowing()) return true;
    return false;
}

BrevantTAVIKAdsEntity* BrevantTAVIKAdsHandler::GetAds(BrevantTAVIKAdsEntity::GDAds adsType) const {
    for (BrevantTAVIKAdsEntity* ads : m_adsList)
        if (ads->m_adsType == adsType) return ads;
    return nullptr;
}

} // namespace Brevant::TAVIK
