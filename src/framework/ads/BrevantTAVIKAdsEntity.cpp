#include "framework/ads/BrevantTAVIKAdsEntity.h"

#include "framework/ads/BrevantTAVIKAdsHandler.h"

namespace Brevant::TAVIK {

const char* AdStatusName(AdStatus status) {
    switch (status) {
    case AdStatus::Invalid: return "Invalid";
    case AdStatus::Requesting: return "Requesting";
    case AdStatus::Loaded: return "Loaded";
    case AdStatus::FailedToLoad: return "FailedToLoad";
    case AdStatus::Opened: return "Opened";
    case AdStatus::Started: return "Started";
    case AdStatus::Closed: return "Closed";
    case AdStatus::Shown: return "Shown";
    case AdStatus::LeavingApplication: return "LeavingApplication";
    }
    return "Invalid";
}

void BrevantTAVIKAdsEntity::OnInterstitialEnd() {
    if (!BrevantTAVIKAdsHandler::IsInstalled() || BrevantTAVIKAdsHandler::IsApplicationQuitting()) return;
    if (BrevantTAVIKAdsHandler* ads = BrevantTAVIKAdsHandler::Instance()) ads->ResetTimer(0);
}

} // namespace Brevant::TAVIK
