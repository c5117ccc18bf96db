#pragma once
// The desktop's ad network: the simulated one, with the game's three placements registered the
// way a network's dashboard holds them, behaving as --ads says. And what the driver reports of it.

#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class SimulatedAdNetwork;
}

namespace bastion {

/// The --ads modes, as the command line accepts them.
inline const char* const kAdModes[] = {"fill", "nofill", "noshow", "skip", "instant"};

/// Installs the simulated network in `mode` (one of kAdModes; anything else is logged and fill).
void InstallAdNetwork(const std::string& mode);

/// The simulated network in use, or null when another one is.
const eng::SimulatedAdNetwork* SimulatedAds();

/// The driver's "ads" section: interstitialLoaded, rewardedLoaded, waitingForVideo and showing
/// ("interstitial", "rewarded" or null), plus the network's mode.
nlohmann::ordered_json AdsSnapshot();

} // namespace bastion
