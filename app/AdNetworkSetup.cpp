#include "app/AdNetworkSetup.h"

#include <memory>
#include <typeinfo>

#include "engine/ads/Ads.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Log.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/ads/BrevantTAVIKKelsoAdsHandler.h"

namespace bastion {

using eng::SimulatedAdNetwork;
using Kelso = Brevant::TAVIK::BrevantTAVIKKelsoAdsHandler;
using Coordinator = Brevant::TAVIK::BrevantTAVIKAdsHandler;

void InstallAdNetwork(const std::string& mode) {
    SimulatedAdNetwork::Settings settings;
    if (auto parsed = SimulatedAdNetwork::ParseMode(mode)) {
        settings.mode = *parsed;
    } else {
        eng::Log::Warning("[Ads] Unknown ad network mode '" + mode + "'; using fill");
    }
    settings.placements = {{Kelso::BANNER_PLACEMENT, SimulatedAdNetwork::AdFormat::Banner},
                           {Kelso::VIDEO_PLACEMENT, SimulatedAdNetwork::AdFormat::Interstitial},
                           {Kelso::REWARDED_VIDEO_PLACEMENT, SimulatedAdNetwork::AdFormat::Rewarded}};
    eng::Ads::SetNetwork(std::make_unique<SimulatedAdNetwork>(std::move(settings)));
}

const SimulatedAdNetwork* SimulatedAds() {
    // Asked a few times a frame: the exact class is told by one comparison, a cast walks the
    // class tree.
    const eng::AdNetwork& network = eng::Ads::Network();
    if (typeid(network) == typeid(SimulatedAdNetwork))
        return static_cast<const SimulatedAdNetwork*>(&network);
    return dynamic_cast<const SimulatedAdNetwork*>(&network);
}

nlohmann::ordered_json AdsSnapshot() {
    const Coordinator* ads = nullptr;
    if (Coordinator::IsInstalled() && !Coordinator::IsApplicationQuitting()) ads = Coordinator::Instance();
    nlohmann::ordered_json j;
    j["interstitialLoaded"] = ads && ads->IsInterstitialLoaded();
    j["rewardedLoaded"] = ads && ads->IsRewardBasedVideoLoaded();
    j["waitingForVideo"] = ads && ads->m_waittingForVideo;
    const SimulatedAdNetwork* network = SimulatedAds();
    const auto format = network ? network->ShowingFormat() : std::nullopt;
    j["showing"] = format ? nlohmann::ordered_json(SimulatedAdNetwork::FormatName(*format))
                          : nlohmann::ordered_json(nullptr);
    j["mode"] = network ? nlohmann::ordered_json(SimulatedAdNetwork::ModeName(network->GetMode()))
                        : nlohmann::ordered_json(nullptr);
    return j;
}

} // namespace bastion
