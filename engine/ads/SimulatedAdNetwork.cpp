/*
 * Plays an ad SDK with timers and a small UI tree. Initialize, Load and Show only check state and
 * queue a delayed report; Update counts the delays down and runs those that are due, and the flags
 * for "initialised" and "loaded" change inside those reports. A full-screen ad is separate state
 * with its own countdown, which Update advances and Finish ends by calling the show listener
 * directly. The overlay is built on first need, then hidden and reused until Restart or the
 * destructor destroys it. The calls must come in the order Initialize, Load, Show, each after the
 * previous one has been reported.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

constexpr glm::vec4 kBackdrop{0.06f, 0.07f, 0.10f, 0.97f};
constexpr glm::vec4 kPanelEdge{0.02f, 0.02f, 0.04f, 1.0f};
constexpr glm::vec4 kPanel{0.95f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kInk{0.12f, 0.12f, 0.16f, 1.0f};
constexpr glm::vec4 kMuted{0.38f, 0.38f, 0.45f, 1.0f};
constexpr glm::vec4 kClose{0.80f, 0.22f, 0.20f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Creates a coloured rectangle under parent and returns it so that more can be nested inside.
// Touch catching is off by default; of the boxes built here only the close button asks for it.
Entity& Box(Entity& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
            glm::vec4 color, bool catchesTouches = false) {
    Entity* e = Entity::Create(name, &parent);
    e->AddComponent<RectTransform>().Place(anchor, anchor, pos, size);
    Image& image = e->AddComponent<Image>();
    image.color = color;
    image.raycastTarget = catchesTouches;
    return *e;
}

// Creates a centred text that is not a raycast target, so a label lying on a button does not take
// the button's touches. Rich text is off, so a placement id containing markup is shown as written.
Text& Label(Entity& parent, const std::string& name, glm::vec2 pos, glm::vec2 size, int fontSize,
            glm::vec4 color, bool bold) {
    Entity* e = Entity::Create(name, &parent);
    e->AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    Text& text = e->AddComponent<Text>();
    text.fontSize = fontSize;
    text.bold = bold;
    text.alignment = Text::MiddleCenter;
    text.richText = false;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

} // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings) : m_settings(std::move(settings)) {}

// The overlay is marked to survive scene loads and its close button holds a pointer to this
// object, so it must not outlive the network.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    if (Entity* overlay = m_overlay.Get()) Destroy(overlay);
}

// Compares against ModeName, so the spelling lives in one place. The match is exact: "skip" gives
// Mode::Skip, "Skip" gives nothing. A new mode must also be added to this list to be found.
std::optional<SimulatedAdNetwork::Mode> SimulatedAdNetwork::ParseMode(const std::string& text) {
    for (Mode mode : {Mode::Fill, Mode::NoFill, Mode::NoShow, Mode::Skip, Mode::Instant})
        if (text == ModeName(mode)) return mode;
    return std::nullopt;
}

const char* SimulatedAdNetwork::ModeName(Mode mode) {
    switch (mode) {
    case Mode::Fill: return "fill";
    case Mode::NoFill: return "nofill";
    case Mode::NoShow: return "noshow";
    case Mode::Skip: return "skip";
    case Mode::Instant: return "instant";
    }
    return "fill";
}

const char* SimulatedAdNetwork::FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    }
    return "interstitial";
}

std::optional<SimulatedAdNetwork::AdFormat> SimulatedAdNetwork::ShowingFormat() const {
    // m_showingFormat keeps the last ad's format after it closes, so it means something only while
    // m_showing is set.
    if (!m_showing) return std::nullopt;
    return m_showingFormat;
}

// Returns the first placement with this id, or null if there is none. The pointer refers into
// m_settings.placements, so it holds only while that list is unchanged.
const SimulatedAdNetwork::Placement* SimulatedAdNetwork::Find(const std::string& id) const {
    for (const Placement& p : m_settings.placements)
        if (p.id == id) return &p;
    return nullptr;
}

// The listener is stored beside the call only so that Forget can find the report; the call carries
// its own copy. Even a zero delay waits for Update, which keeps listeners from being called inside
// an SDK call.
void SimulatedAdNetwork::Post(float delay, const void* listener, std::function<void()> call) {
    m_reports.push_back({delay, listener, std::move(call)});
}

// ---- SDK calls ----------------------------------------------------------------------------

void SimulatedAdNetwork::Initialize(const std::string&, bool, AdInitListener* listener) {
    if (m_initStarted && !m_initialized) return; // already on its way
    m_initStarted = true;
    const float delay = m_settings.mode == Mode::Instant ? 0.0f : m_settings.initSeconds;
    // The flag flips when the report runs, not when it is queued, so a Load made in between still
    // fails with NotInitialized.
    Post(delay, listener, [this, listener] {
        m_initialized = true;
        if (listener) listener->OnInitializationComplete();
    });
}

void SimulatedAdNetwork::Load(const std::string& placementId, AdLoadListener* listener) {
    const Placement* placement = Find(placementId);
    // Everything is captured by value because the report outlives this call and its arguments.
    auto fail = [this, listener, placementId](float delay, AdLoadError error, std::string message) {
        Post(delay, listener, [listener, placementId, error, message] {
            if (listener) listener->OnAdFailedToLoad(placementId, error, message);
        });
    };
    if (!m_initialized) return fail(0.0f, AdLoadError::NotInitialized, "the network is not initialized");
    if (!placement) return fail(0.0f, AdLoadError::InvalidPlacement, "no such placement");
    const float delay = m_settings.mode == Mode::Instant ? 0.0f : m_settings.loadSeconds;
    // An empty answer takes as long as a successful load, unlike the two usage errors above, which
    // are due at the next Update.
    if (m_settings.mode == Mode::NoFill) return fail(delay, AdLoadError::NoFill, "no ad to offer");
    // The placement becomes showable only when this runs. With a delay of 1.0 and frames of 0.25
    // seconds, that is the fourth Update after the call.
    Post(delay, listener, [this, listener, placementId] {
        m_loaded[placementId] = true;
        if (listener) listener->OnAdLoaded(placementId);
    });
}

void SimulatedAdNetwork::Show(const std::string& placementId, AdShowListener* listener) {
    const Placement* placement = Find(placementId);
    auto fail = [this, listener, placementId](AdShowError error, std::string message) {
        Post(0.0f, listener, [listener, placementId, error, message] {
            if (listener) listener->OnAdShowFailure(placementId, error, message);
        });
    };
    // The order of the checks decides which error is reported when several apply: an unknown
    // placement on an uninitialised network gives NotInitialized.
    if (!m_initialized) return fail(AdShowError::NotInitialized, "the network is not initialized");
    if (!placement || placement->format == AdFormat::Banner)
        return fail(AdShowError::InvalidPlacement, "no such full-screen placement");
    if (m_showing) return fail(AdShowError::AlreadyShowing, "another ad is on screen");
    if (!m_loaded[placementId]) return fail(AdShowError::NotReady, "the placement is not loaded");
    if (m_settings.mode == Mode::NoShow) {
        // The failed show uses up the load too, so a retry without a new Load gets NotReady.
        m_loaded[placementId] = false;
        return fail(AdShowError::InternalError, "the ad could not be shown");
    }
    // A shown ad is used up; the next show needs a new load.
    m_loaded[placementId] = false;
    // No overlay opens and m_showing stays false, so ShowingFormat() remains empty. Start and
    // completion share one report, which keeps them in order within the same Update.
    if (m_settings.mode == Mode::Instant) {
        Post(0.0f, listener, [listener, placementId] {
            if (!listener) return;
            listener->OnAdShowStart(placementId);
            listener->OnAdShowComplete(placementId, AdShowCompletion::Completed);
        });
        return;
    }
    m_showing = true;
    m_showingId = placementId;
    m_showingFormat = placement->format;
    // Kept outside the report queue because Finish calls it directly at the end; Forget therefore
    // has to clear it as well.
    m_showListener = listener;
    m_secondsShown = 0.0f;
    m_secondsLeft = placement->format == AdFormat::Rewarded ? m_settings.rewardedSeconds
                                                            : m_settings.interstitialSeconds;
    OpenOverlay(*placement);
    Post(0.0f, listener, [listener, placementId] {
        if (listener) listener->OnAdShowStart(placementId);
    });
}

void SimulatedAdNetwork::ShowBanner(const std::string& placementId) {
    const Placement* placement = Find(placementId);
    // Unlike a full-screen ad, a banner is not used up by being shown, so it can be hidden and
    // shown again on one load.
    if (!m_initialized || !placement || placement->format != AdFormat::Banner || !m_loaded[placementId]) {
        Log::Info("[SimulatedAds] No banner to show for '" + placementId + "'");
        return;
    }
    m_bannerShowing = true;
    m_bannerId = placementId;
    RefreshBanner();
}

void SimulatedAdNetwork::HideBanner(bool destroy) {
    m_bannerShowing = false;
    // m_bannerId survives a plain hide, so a later call with destroy can still drop the load.
    if (destroy && !m_bannerId.empty()) m_loaded[m_bannerId] = false;
    RefreshBanner();
}

void SimulatedAdNetwork::CloseByViewer() {
    // Reported with the next frame's reports, not from inside the tap.
    if (m_showing && m_showingFormat == AdFormat::Rewarded) m_closeRequested = true;
}

// ---- Between frames -------------------------------------------------------------------------

void SimulatedAdNetwork::Update(float deltaTime) {
    // The ad advances before the reports are counted down, so a report posted by a listener that
    // Finish calls already loses deltaTime in this same Update.
    if (m_showing) {
        m_secondsShown += deltaTime;
        m_secondsLeft = std::max(0.0f, m_secondsLeft - deltaTime);
        const bool viewerLeft = m_settings.mode == Mode::Skip && m_showingFormat == AdFormat::Rewarded &&
                                m_secondsShown >= m_settings.skipAfterSeconds;
        // Skipping is tested before completion, so a close requested in the frame where the
        // countdown runs out still counts as skipped.
        const bool skipped = m_closeRequested || viewerLeft;
        if (skipped)
            Finish(AdShowCompletion::Skipped);
        else if (m_secondsLeft <= 0.0f)
            Finish(AdShowCompletion::Completed);
        else
            RefreshCountdown();
    }
    // Reports posted while these run wait for the next frame.
    std::vector<Report> due;
    for (Report& r : m_reports) r.delay -= deltaTime;
    // Waiting reports stay in front and due ones move to the back, both in posting order. Delays
    // of 0.3, 0.1 and 0.2 with a step of 0.25 keep the first and deliver the second, then the
    // third.
    auto split = std::stable_partition(m_reports.begin(), m_reports.end(),
                                       [](const Report& r) { return r.delay > 0.0f; });
    // Due reports move to a local list first, since a call may post to or clear m_reports while
    // the loop runs.
    std::move(split, m_reports.end(), std::back_inserter(due));
    m_reports.erase(split, m_reports.end());
    for (Report& r : due) r.call();
}

void SimulatedAdNetwork::Finish(AdShowCompletion state) {
    // Listener and id are copied because CloseOverlay clears both. Closing first also lets the
    // listener call Show from its completion without getting AlreadyShowing.
    AdShowListener* listener = m_showListener;
    const std::string id = m_showingId;
    CloseOverlay();
    if (listener) listener->OnAdShowComplete(id, state);
}

// Matches by address, so pass the same pointer that was given to Initialize, Load or Show; an
// object with several listener bases has a different address for each. An ad on screen plays on
// and ends without a report.
void SimulatedAdNetwork::Forget(const void* listener) {
    std::erase_if(m_reports, [listener](const Report& r) { return r.listener == listener; });
    if (m_showListener == listener) m_showListener = nullptr;
}

void SimulatedAdNetwork::Restart() {
    m_reports.clear();
    m_loaded.clear();
    m_initialized = false;
    m_initStarted = false;
    m_bannerShowing = false;
    m_bannerId.clear();
    // Runs while the overlay still exists, because the modal raycaster is released only if
    // m_raycaster still refers to one. The ad's listener is not told.
    CloseOverlay();
    if (Entity* overlay = m_overlay.Get()) Destroy(overlay);
    // Overlay() reuses whatever m_overlay refers to, so clearing it makes the next ad build a new
    // tree.
    m_overlay.Reset();
}

// ---- The overlay ----------------------------------------------------------------------------

Entity* SimulatedAdNetwork::Overlay() {
    if (Entity* live = m_overlay.Get()) return live;
    Entity* root = Entity::Create("SimulatedAdOverlay");
    root->AddComponent<RectTransform>();
    Canvas& canvas = root->AddComponent<Canvas>();
    canvas.sortingOrder = SORTING_ORDER;
    m_raycaster = &root->AddComponent<GraphicRaycaster>();
    DontDestroyOnLoad(root);

    Entity* ad = Entity::Create("AdScreen", root);
    RectTransform& adRect = ad->AddComponent<RectTransform>();
    adRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    adRect.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    Image& backdrop = ad->AddComponent<Image>();
    backdrop.color = kBackdrop;
    backdrop.raycastTarget = true; // nothing below takes a touch while an ad plays

    // The panel is nested in a slightly larger box that shows as its border: 448 against 440
    // leaves 4 units on each side.
    Entity& edge = Box(*ad, "AdPanelEdge", {0.5f, 0.5f}, {0.0f, 0.0f}, {448.0f, 328.0f}, kPanelEdge);
    Entity& panel = Box(edge, "AdPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 320.0f}, kPanel);
    m_title = &Label(panel, "AdTitle", {0.0f, 96.0f}, {400.0f, 56.0f}, 38, kInk, true);
    Label(panel, "AdBrand", {0.0f, 44.0f}, {400.0f, 32.0f}, 20, kMuted, false).text = "Simulated ad network";
    m_placementText = &Label(panel, "AdPlacement", {0.0f, 8.0f}, {400.0f, 32.0f}, 22, kMuted, false);
    m_countdown = &Label(panel, "AdCountdown", {0.0f, -76.0f}, {400.0f, 60.0f}, 34, kInk, true);

    Entity& close = Box(*ad, "AdCloseButton", {1.0f, 1.0f}, {-16.0f, -16.0f}, {132.0f, 60.0f}, kClose, true);
    close.AddComponent<Button>().onClick.AddListener([this] { CloseByViewer(); });
    Label(close, "Text", {0.0f, 0.0f}, {120.0f, 50.0f}, 26, kWhite, true).text = "Close";

    // A child of the root rather than of the ad screen, so it can show while the ad screen is
    // inactive.
    Entity& banner = Box(*root, "AdBanner", {0.5f, 0.0f}, {0.0f, 0.0f}, {540.0f, 64.0f}, kPanel);
    Label(banner, "Text", {0.0f, 0.0f}, {520.0f, 50.0f}, 22, kInk, true).text = "Banner ad - simulated network";

    m_overlay = root;
    m_adRoot = ad;
    m_closeButton = &close;
    m_banner = &banner;
    ad->SetActive(false);
    banner.SetActive(false);
    return root;
}

void SimulatedAdNetwork::OpenOverlay(const Placement& placement) {
    Overlay();
    // Each reference is tested because the UI may be gone; the ad still runs to its end, since
    // Update depends on m_showing and not on these entities.
    if (Text* title = m_title.Get())
        title->text = placement.format == AdFormat::Rewarded ? "Rewarded video" : "Interstitial ad";
    if (Text* id = m_placementText.Get()) id->text = placement.id;
    if (Entity* close = m_closeButton.Get()) close->SetActive(placement.format == AdFormat::Rewarded);
    if (Entity* ad = m_adRoot.Get()) ad->SetActive(true);
    // Every pointer goes to the ad while it plays, whatever the pages below would claim.
    EventSystem::SetModalRaycaster(m_raycaster.Get());
    // Replaces the previous ad's text at once instead of leaving it up until the next Update.
    RefreshCountdown();
}

// Ends the show state and hides the ad screen but keeps the tree for the next ad. It also runs
// from Restart when no ad is showing.
void SimulatedAdNetwork::CloseOverlay() {
    m_showing = false;
    m_closeRequested = false;
    m_showingId.clear();
    m_showListener = nullptr;
    if (Entity* ad = m_adRoot.Get()) ad->SetActive(false);
    if (m_raycaster) EventSystem::SetModalRaycaster(nullptr);
}

void SimulatedAdNetwork::RefreshCountdown() {
    Text* countdown = m_countdown.Get();
    if (!countdown) return;
    // Rounds up, so 2.1 seconds reads 3 and 0.4 reads 1; a 3-second ad opens with "Closes in 3".
    const int seconds = static_cast<int>(std::ceil(m_secondsLeft));
    countdown->text = m_showingFormat == AdFormat::Rewarded ? "Reward in " + std::to_string(seconds)
                                                            : "Closes in " + std::to_string(seconds);
}

void SimulatedAdNetwork::RefreshBanner() {
    // Hiding a banner that was never built must not create the whole overlay.
    if (!m_bannerShowing && !m_banner) return;
    Overlay();
    if (Entity* banner = m_banner.Get()) banner->SetActive(m_bannerShowing);
}

} // namespace eng
