#pragma once
// An ad network SDK as the game sees it: initialise once, then load and show placements by id
// (full-screen interstitials, rewarded videos, a banner). Results arrive through listeners.
//
// Threading: every listener call is made on the main thread from Update(), which the engine runs
// between frames (Ads installs it in the platform phase). A network whose SDK reports on threads
// of its own queues the reports and delivers them there, never inside a Load or Show call.

#include <string>

namespace eng {

enum class AdInitError { Unknown, InternalError, InvalidArgument };
enum class AdLoadError { Unknown, NoFill, NotInitialized, InvalidPlacement, InternalError, Timeout };
enum class AdShowError { Unknown, NotReady, NotInitialized, InvalidPlacement, AlreadyShowing, InternalError };
/// How a shown ad ended.
enum class AdShowCompletion { Completed, Skipped, Unknown };
/// Where the banner sits.
enum class AdBannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

const char* AdInitErrorName(AdInitError error);
const char* AdLoadErrorName(AdLoadError error);
const char* AdShowErrorName(AdShowError error);
const char* AdShowCompletionName(AdShowCompletion state);

class AdInitListener {
public:
    virtual ~AdInitListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdInitError error, const std::string& message) = 0;
};

class AdLoadListener {
public:
    virtual ~AdLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                  const std::string& message) = 0;
};

class AdShowListener {
public:
    virtual ~AdShowListener() = default;
    virtual void OnAdShowFailure(const std::string& placementId, AdShowError error,
                                 const std::string& message) = 0;
    virtual void OnAdShowStart(const std::string& placementId) = 0;
    virtual void OnAdShowClick(const std::string& placementId) = 0;
    virtual void OnAdShowComplete(const std::string& placementId, AdShowCompletion state) = 0;
};

/// The SDK. Listeners are borrowed: the caller keeps them alive until Forget() or the end.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// Starts initialisation; the listener hears the outcome later.
    virtual void Initialize(const std::string& gameId, bool testMode, AdInitListener* listener) = 0;
    /// Initialisation has completed.
    virtual bool IsInitialized() const = 0;
    /// Starts loading a placement; the listener hears loaded or failed later.
    virtual void Load(const std::string& placementId, AdLoadListener* listener) = 0;
    /// Shows a loaded placement full screen; the listener hears start, clicks and the end later.
    virtual void Show(const std::string& placementId, AdShowListener* listener) = 0;
    virtual void SetBannerPosition(AdBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    /// Hides the banner; `destroy` also drops it, so it must be loaded again.
    virtual void HideBanner(bool destroy) = 0;

    /// Delivers what happened since the last call; run once per frame before input.
    virtual void Update(float deltaTime) { (void)deltaTime; }
    /// Drops every pending report to this listener (its owner is going away).
    virtual void Forget(const void* listener) { (void)listener; }
    /// Back to a fresh SDK: not initialised, nothing loaded, pending or on screen (a new run).
    virtual void Restart() {}
};

} // namespace eng
