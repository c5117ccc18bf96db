/*
 * Drives one ad network SDK and keeps a status per placement that decides what may be loaded or
 * shown. Creating the instance starts the initialisation; its success callback then requests the
 * interstitial and the rewarded video and loads the banner. Later callbacks carry a placement id,
 * which is mapped to the matching status. The interstitial and the rewarded video are shown only
 * from Loaded, and the end of a rewarded show is passed on through the video-result callback.
 */
#include "framework/ads/BrevantTAVIKKelsoAdsHandler.h"

#include "engine/ads/Ads.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Brevant::TAVIK {

// Dropping the instance runs the destructor, which takes the listeners out of the SDK; the next
// Instance() call builds a new adapter and initialises again.
const eng::StaticReset BrevantTAVIKKelsoAdsHandler::s_reset("BrevantTAVIKKelsoAdsHandler",
                                                            [] { _instance.reset(); });

BrevantTAVIKKelsoAdsHandler* BrevantTAVIKKelsoAdsHandler::Instance() {
    if (!_instance) {
        _instance.reset(new BrevantTAVIKKelsoAdsHandler());
        // The instance is stored before Initialize runs, so a listener call made from inside it
        // that reaches Instance() finds this object instead of building a second one.
        eng::Ads::Network().Initialize(GAME_ID, TEST_MODE, _instance.get());
    }
    return _instance.get();
}

BrevantTAVIKKelsoAdsHandler::BrevantTAVIKKelsoAdsHandler() { m_adsType = GDAds::Kelso; }

BrevantTAVIKKelsoAdsHandler::~BrevantTAVIKKelsoAdsHandler() {
    // The SDK must not call back into a gone adapter.
    eng::AdNetwork& sdk = eng::Ads::Network();
    // The adapter is three listeners in one, each a separate base, so each base pointer is handed
    // over on its own.
    sdk.Forget(static_cast<eng::AdInitListener*>(this));
    sdk.Forget(static_cast<eng::AdLoadListener*>(this));
    sdk.Forget(static_cast<eng::AdShowListener*>(this));
}

// Loaded and Started answer false, so a ready ad is not loaded again and a running video is left
// alone.
bool BrevantTAVIKKelsoAdsHandler::ShouldGetNewAd(AdStatus nStatus) const {
    if (!eng::Ads::Network().IsInitialized()) return false;
    switch (nStatus) {
    case AdStatus::Invalid:
    case AdStatus::FailedToLoad:
    case AdStatus::Closed:
    case AdStatus::Shown: return true;
    default: return false;
    }
}

void BrevantTAVIKKelsoAdsHandler::RequestInterstitial() {
    // The state stays as it is until the SDK answers, so a repeated request loads again.
    if (ShouldGetNewAd(m_interstitialStatus)) eng::Ads::Network().Load(VIDEO_PLACEMENT, this);
}

// True means only that the show was handed to the SDK; a later failure arrives in OnAdShowFailure.
bool BrevantTAVIKKelsoAdsHandler::ShowInterstitial(bool) {
    if (m_interstitialStatus != AdStatus::Loaded) return false;
    eng::Ads::Network().Show(VIDEO_PLACEMENT, this);
    return true;
}

bool BrevantTAVIKKelsoAdsHandler::RequestRewardBasedVideo() {
    if (!ShouldGetNewAd(m_videoStatus)) return false;
    eng::Ads::Network().Load(REWARDED_VIDEO_PLACEMENT, this);
    return true;
}

bool BrevantTAVIKKelsoAdsHandler::ShowRewardBasedVideo(bool) {
    if (m_videoStatus != AdStatus::Loaded) return false;
    eng::Log::Info(std::string(TAG) + "ShowRewardBasedVideo");
    // Started is set before Show, so a callback delivered from within that call has the last word
    // on the status.
    m_videoStatus = AdStatus::Started;
    eng::Ads::Network().Show(REWARDED_VIDEO_PLACEMENT, this);
    return true;
}

bool BrevantTAVIKKelsoAdsHandler::ShowBanner() {
    eng::AdNetwork& sdk = eng::Ads::Network();
    sdk.SetBannerPosition(eng::AdBannerPosition::BottomCenter);
    sdk.ShowBanner(BANNER_PLACEMENT);
    return true;
}

void BrevantTAVIKKelsoAdsHandler::HideBanner() { eng::Ads::Network().HideBanner(false); }

// The pointer aims at the member itself, so the listeners write the new status through it. They
// test for null first, and a foreign placement changes nothing.
AdStatus* BrevantTAVIKKelsoAdsHandler::StatusOf(const std::string& placementId) {
    if (IsBannerAds(placementId)) return &m_bannerStatus;
    if (IsInterstitialAds(placementId)) return &m_interstitialStatus;
    if (IsRewardedVideoAds(placementId)) return &m_videoStatus;
    return nullptr;
}

void BrevantTAVIKKelsoAdsHandler::ReportVideo(bool success, bool finished) {
    if (m_OnVideoResult) m_OnVideoResult(success, finished);
}

// ---- SDK listeners --------------------------------------------------------------------------

void BrevantTAVIKKelsoAdsHandler::OnInitializationComplete() {
    eng::Log::Info("Init Success");
    // Requests made before this point were refused by ShouldGetNewAd; the banner does not pass
    // through that check and is loaded directly.
    RequestInterstitial();
    RequestRewardBasedVideo();
    eng::Ads::Network().Load(BANNER_PLACEMENT, this);
}

void BrevantTAVIKKelsoAdsHandler::OnInitializationFailed(eng::AdInitError error, const std::string& message) {
    eng::Log::Warning(eng::Format("Init Failed: [{0}]: {1}", eng::AdInitErrorName(error), message));
}

void BrevantTAVIKKelsoAdsHandler::OnAdLoaded(const std::string& placementId) {
    eng::Log::Info("Load Success: " + placementId);
    if (AdStatus* status = StatusOf(placementId)) *status = AdStatus::Loaded;
}

void BrevantTAVIKKelsoAdsHandler::OnAdFailedToLoad(const std::string& placementId, eng::AdLoadError error,
                                                   const std::string& message) {
    // A network without an ad to offer is ordinary, not a fault of the game.
    eng::Log::Info(eng::Format("Load Failed: [{0}:{1}] {2}", eng::AdLoadErrorName(error), placementId, message));
    // FailedToLoad permits a new load, but nothing is retried here: the next request has to come
    // from the caller.
    if (AdStatus* status = StatusOf(placementId)) *status = AdStatus::FailedToLoad;
}

void BrevantTAVIKKelsoAdsHandler::OnAdShowFailure(const std::string& placementId, eng::AdShowError error,
                                                  const std::string& message) {
    eng::Log::Info(eng::Format("OnKelsoAdsShowFailure: [{0}]: {1}", eng::AdShowErrorName(error), message));
    AdStatus* status = StatusOf(placementId);
    if (!status) return;
    *status = AdStatus::FailedToLoad;
    if (IsRewardedVideoAds(placementId)) ReportVideo(false, true);
}

void BrevantTAVIKKelsoAdsHandler::OnAdShowStart(const std::string& placementId) {
    eng::Log::Info("OnKelsoAdsShowStart: " + placementId);
}

void BrevantTAVIKKelsoAdsHandler::OnAdShowClick(const std::string& placementId) {
    eng::Log::Info("OnKelsoAdsShowClick: " + placementId);
}

void BrevantTAVIKKelsoAdsHandler::OnAdShowComplete(const std::string& placementId, eng::AdShowCompletion state) {
    eng::Log::Info(
        eng::Format("OnKelsoAdsShowComplete: [{0}]: {1}", eng::AdShowCompletionName(state), placementId));
    AdStatus* status = StatusOf(placementId);
    if (!status) return;
    const bool completed = state == eng::AdShowCompletion::Completed;
    *status = completed ? AdStatus::Shown : AdStatus::Closed;
    // The status is written before the report, so a callback that requests the next video at once
    // finds a status that allows it. A completed video reports (true, true), one that ended
    // otherwise (false, true).
    if (IsRewardedVideoAds(placementId)) ReportVideo(completed, true);
}

} // namespace Brevant::TAVIK
