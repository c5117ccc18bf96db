#pragma once
// The ad network service: the one SDK the game's adapter talks to. Until the platform installs
// one, a network that never finishes initialising is in place, so no ad ever loads.

#include <memory>

#include "engine/ads/AdNetwork.h"

namespace eng {

class Ads {
public:
    /// The network in use.
    static AdNetwork& Network();
    /// Installs a network (null: back to the silent one) and runs its Update in the engine's
    /// platform phase, before input, every frame.
    static void SetNetwork(std::unique_ptr<AdNetwork> network);
};

} // namespace eng
