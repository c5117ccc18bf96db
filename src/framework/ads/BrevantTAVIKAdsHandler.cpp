#include "framework/ads/BrevantTAVIKAdsHandler.h"

#include "engine/core/Log.h"

namespace Brevant::TAVIK {

bool BrevantTAVIKAdsHandler::ShowVideoAds(const std::string& placement, const std::string&,
                                          const std::function<void(bool)>&) {
    eng::Log::Info("[Ads] No rewarded video is loaded for '" + placement + "'");
    return false;
}

} // namespace Brevant::TAVIK
