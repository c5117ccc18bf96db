#pragma once
// The desktop's stand-in for an ad network SDK. It knows its placements the way a network's
// dashboard does (id and format), loads them after a short delay and shows an ad as a
// full-screen overlay above every canvas: a labelled panel with a countdown. An interstitial
// closes when its countdown ends; a rewarded video completes then, or reports itself skipped
// when the viewer closes it early. Every listener call is made from Update, between frames.
// No network access.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Ref.h"

namespace eng {

class Entity;
class GraphicRaycaster;
class Text;

class SimulatedAdNetwork : public AdNetwork {
public:
    /// fill: loads after a delay and completes; nofill: never loads; noshow: loads, every show
    /// fails; skip: rewarded videos are skipped; instant: loads and completes at once, no overlay.
    enum class Mode { Fill, NoFill, NoShow, Skip, Instant };
    enum class AdFormat { Banner, Interstitial, Rewarded };

    struct Placement {
        std::string id;
        AdFormat format = AdFormat::Interstitial;
    };
    struct Settings {
        Mode mode = Mode::Fill;
        std::vector<Placement> placements;
        float initSeconds = 0.5f;
        float loadSeconds = 1.0f;
        float interstitialSeconds = 3.0f;
        float rewardedSeconds = 5.0f;
        /// Under skip, the viewer closes a rewarded video after this long.
        float skipAfterSeconds = 1.0f;
    };

    /// Draw layer of the overlay: above every page and notice.
    static constexpr int SORTING_ORDER = 40000;

    explicit SimulatedAdNetwork(Settings settings);
    ~SimulatedAdNetwork() override;

    /// "fill", "nofill", "noshow", "skip", "instant"; nothing for any other text.
    static std::optional<Mode> ParseMode(const std::string& text);
    static const char* ModeName(Mode mode);
    static const char* FormatName(AdFormat format);

    Mode GetMode() const { return m_settings.mode; }
    /// The format of the ad on screen, or nothing.
    std::optional<AdFormat> ShowingFormat() const;
    /// The placement on screen ("" when none).
    const std::string& ShowingPlacement() const { return m_showingId; }
    /// Seconds left on the overlay's countdown (0 when none shows).
    float SecondsLeft() const { return m_showing ? m_secondsLeft : 0.0f; }
    /// The viewer closes the ad on screen: a rewarded video reports itself skipped; an
    /// interstitial cannot be closed before its countdown ends. What the close button does.
    void CloseByViewer();
    bool IsBannerShowing() const { return m_bannerShowing; }

    void Initialize(const std::string& gameId, bool testMode, AdInitListener* listener) override;
    bool IsInitialized() const override { return m_initialized; }
    void Load(const std::string& placementId, AdLoadListener* listener) override;
    void Show(const std::string& placementId, AdShowListener* listener) override;
    void SetBannerPosition(AdBannerPosition position) override { m_bannerPosition = position; }
    void ShowBanner(const std::string& placementId) override;
    void HideBanner(bool destroy) override;
    void Update(float deltaTime) override;
    void Forget(const void* listener) override;
    void Restart() override;

private:
    struct Report {
        float delay = 0.0f;
        const void* listener = nullptr;
        std::function<void()> call;
    };

    const Placement* Find(const std::string& id) const;
    void Post(float delay, const void* listener, std::function<void()> call);
    void Finish(AdShowCompletion state);
    void OpenOverlay(const Placement& placement);
    void CloseOverlay();
    void RefreshCountdown();
    void RefreshBanner();
    Entity* Overlay();

    Settings m_settings;
    bool m_initialized = false;
    bool m_initStarted = false;
    std::map<std::string, bool> m_loaded;
    std::vector<Report> m_reports;

    bool m_showing = false;
    std::string m_showingId;
    AdFormat m_showingFormat = AdFormat::Interstitial;
    AdShowListener* m_showListener = nullptr;
    float m_secondsLeft = 0.0f;
    float m_secondsShown = 0.0f;
    bool m_closeRequested = false;

    bool m_bannerShowing = false;
    std::string m_bannerId;
    AdBannerPosition m_bannerPosition = AdBannerPosition::BottomCenter;

    Ref<Entity> m_overlay;
    Ref<GraphicRaycaster> m_raycaster;
    Ref<Entity> m_adRoot;
    Ref<Entity> m_closeButton;
    Ref<Entity> m_banner;
    Ref<Text> m_title;
    Ref<Text> m_placementText;
    Ref<Text> m_countdown;
};

} // namespace eng
