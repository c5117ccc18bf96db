/*
 * Keeps the installed ad network and the id of the engine hook that drives it in one
 * function-local state, and turns the ad enums into fixed text. Network() and the per-frame hook
 * both look the network up through that state, so a replacement takes effect for both at once. The
 * pointer is never null: a silent network fills it from the start and whenever null is installed.
 * A static reset restarts the current network rather than replacing it.
 */
#include "engine/ads/Ads.h"

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

/// No SDK at all: initialisation never completes, so nothing loads or shows.
class SilentAdNetwork : public AdNetwork {
public:
    void Initialize(const std::string&, bool, AdInitListener*) override {}
    bool IsInitialized() const override { return false; }
    // Not even a failure is reported, so a caller waiting for its listener hears nothing while
    // this network is installed.
    void Load(const std::string&, AdLoadListener*) override {}
    void Show(const std::string&, AdShowListener*) override {}
    void SetBannerPosition(AdBannerPosition) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(bool) override {}
};

struct AdsState {
    std::unique_ptr<AdNetwork> network = std::make_unique<SilentAdNetwork>();
    // Id of the Update hook; 0 until SetNetwork first adds one.
    int hook = 0;
};

AdsState& State() {
    static AdsState state;
    return state;
}

} // namespace

const char* AdInitErrorName(AdInitError error) {
    switch (error) {
    case AdInitError::Unknown: return "UNKNOWN";
    case AdInitError::InternalError: return "INTERNAL_ERROR";
    case AdInitError::InvalidArgument: return "INVALID_ARGUMENT";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UNKNOWN";
}

const char* AdLoadErrorName(AdLoadError error) {
    switch (error) {
    case AdLoadError::Unknown: return "UNKNOWN";
    case AdLoadError::NoFill: return "NO_FILL";
    case AdLoadError::NotInitialized: return "NOT_INITIALIZED";
    case AdLoadError::InvalidPlacement: return "INVALID_PLACEMENT";
    case AdLoadError::InternalError: return "INTERNAL_ERROR";
    case AdLoadError::Timeout: return "TIMEOUT";
    }
    return "UNKNOWN";
}

const char* AdShowErrorName(AdShowError error) {
    switch (error) {
    case AdShowError::Unknown: return "UNKNOWN";
    case AdShowError::NotReady: return "NOT_READY";
    case AdShowError::NotInitialized: return "NOT_INITIALIZED";
    case AdShowError::InvalidPlacement: return "INVALID_PLACEMENT";
    case AdShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case AdShowError::InternalError: return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

const char* AdShowCompletionName(AdShowCompletion state) {
    switch (state) {
    case AdShowCompletion::Completed: return "COMPLETED";
    case AdShowCompletion::Skipped: return "SKIPPED";
    case AdShowCompletion::Unknown: return "UNKNOWN";
    }
    return "UNKNOWN";
}

// A new run starts with an SDK that has forgotten the listeners of the last one.
const StaticReset s_reset("Ads", [] { State().network->Restart(); });

// The reference lasts until the next SetNetwork, which destroys the network it replaces, so fetch
// it anew rather than keeping it.
AdNetwork& Ads::Network() { return *State().network; }

void Ads::SetNetwork(std::unique_ptr<AdNetwork> network) {
    AdsState& state = State();
    if (!network) network = std::make_unique<SilentAdNetwork>();
    state.network = std::move(network);
    // Added again on every install: an engine shutdown drops all hooks.
    if (state.hook) Engine::RemoveHook(state.hook);
    state.hook = Engine::AddHook(FramePhase::Platform, [] { State().network->Update(Time::DeltaTime()); });
}

} // namespace eng
