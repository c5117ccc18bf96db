// The desktop's simulated ad network: what each mode answers, that every answer comes between
// frames and never inside a call, and its overlay: above everything, counting down, closable
// early through a tap when it is a rewarded video.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneRenderer.h"
#include "support/EngineFixture.h"
#include "support/UiTaps.h"

namespace {

using eng::SimulatedAdNetwork;
using Mode = SimulatedAdNetwork::Mode;
using Format = SimulatedAdNetwork::AdFormat;

constexpr const char* kInterstitial = "Inter";
constexpr const char* kRewarded = "Reward";
constexpr const char* kBanner = "Banner";

// Inactive ones too: the overlay's parts sit switched off between ads.
eng::Entity* FindEntity(const char* name) {
    const eng::Scene& scene = eng::Scene::Current();
    for (int i = 0; i < scene.RootCount(); ++i) {
        eng::Entity* root = scene.Root(i);
        if (root->Name() == name) return root;
        if (eng::Entity* e = root->FindDescendant(name)) return e;
    }
    return nullptr;
}

// Every listener call, in order, as one line each.
class Listener : public eng::AdInitListener, public eng::AdLoadListener, public eng::AdShowListener {
public:
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("init"); }
    void OnInitializationFailed(eng::AdInitError, const std::string&) override { heard.push_back("init failed"); }
    void OnAdLoaded(const std::string& id) override { heard.push_back("loaded " + id); }
    void OnAdFailedToLoad(const std::string& id, eng::AdLoadError e, const std::string&) override {
        heard.push_back("load failed " + id + " " + eng::AdLoadErrorName(e));
    }
    void OnAdShowFailure(const std::string& id, eng::AdShowError e, const std::string&) override {
        heard.push_back("show failed " + id + " " + eng::AdShowErrorName(e));
    }
    void OnAdShowStart(const std::string& id) override { heard.push_back("start " + id); }
    void OnAdShowClick(const std::string& id) override { heard.push_back("click " + id); }
    void OnAdShowComplete(const std::string& id, eng::AdShowCompletion s) override {
        heard.push_back("complete " + id + " " + eng::AdShowCompletionName(s));
    }
};

class SimulatedAdNetworkTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Screen::SetSize(540, 960);
        eng::EventSystem::Install();
        m_draw = eng::Engine::AddHook(eng::FramePhase::Render, [this] { eng::SceneRenderer::Build(m_list); });
    }
    void TearDown() override {
        eng::Engine::RemoveHook(m_draw);
        eng::Ads::SetNetwork(nullptr);
        EngineTest::TearDown();
    }

    SimulatedAdNetwork& Install(Mode mode) {
        SimulatedAdNetwork::Settings settings;
        settings.mode = mode;
        settings.placements = {{kBanner, Format::Banner},
                               {kInterstitial, Format::Interstitial},
                               {kRewarded, Format::Rewarded}};
        auto network = std::make_unique<SimulatedAdNetwork>(settings);
        SimulatedAdNetwork& ref = *network;
        eng::Ads::SetNetwork(std::move(network));
        return ref;
    }

    // Initialised and both full-screen placements loaded (or refused), a few seconds later.
    void Prepare(SimulatedAdNetwork& net) {
        net.Initialize("1", false, &m_listener);
        Step(60);
        net.Load(kInterstitial, &m_listener);
        net.Load(kRewarded, &m_listener);
        Step(90);
        m_listener.heard.clear();
    }

    static std::string Countdown() {
        eng::Entity* e = FindEntity("AdCountdown");
        const eng::Text* t = e ? e->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : std::string();
    }

    Listener m_listener;
    eng::RenderList m_list;
    int m_draw = 0;
};

TEST_F(SimulatedAdNetworkTest, AnswersArriveBetweenFramesNeverInsideTheCall) {
    SimulatedAdNetwork& net = Install(Mode::Instant);
    net.Initialize("1", false, &m_listener);
    EXPECT_TRUE(m_listener.heard.empty());
    EXPECT_FALSE(net.IsInitialized());
    Step();
    EXPECT_EQ(m_listener.heard, std::vector<std::string>{"init"});
    net.Load(kRewarded, &m_listener);
    EXPECT_EQ(m_listener.heard.size(), 1u) << "nothing inside Load";
    Step();
    net.Show(kRewarded, &m_listener);
    EXPECT_EQ(m_listener.heard.size(), 2u) << "nothing inside Show";
    Step();
    EXPECT_EQ(m_listener.heard,
              (std::vector<std::string>{"init", "loaded Reward", "start Reward", "complete Reward COMPLETED"}));
    EXPECT_FALSE(net.ShowingFormat()) << "instant ads draw nothing";
}

TEST_F(SimulatedAdNetworkTest, EachModeAnswersARewardedVideoItsOwnWay) {
    struct Case {
        Mode mode;
        std::vector<std::string> afterLoad;
        std::vector<std::string> afterShow;
    };
    const Case cases[] = {
        {Mode::Fill, {"loaded Inter", "loaded Reward"}, {"start Reward", "complete Reward COMPLETED"}},
        {Mode::NoFill,
         {"load failed Inter NO_FILL", "load failed Reward NO_FILL"},
         {"show failed Reward NOT_READY"}},
        {Mode::NoShow, {"loaded Inter", "loaded Reward"}, {"show failed Reward INTERNAL_ERROR"}},
        {Mode::Skip, {"loaded Inter", "loaded Reward"}, {"start Reward", "complete Reward SKIPPED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SimulatedAdNetwork::ModeName(c.mode));
        eng::Engine::Reset();
        SimulatedAdNetwork& net = Install(c.mode);
        net.Initialize("1", false, &m_listener);
        Step(60);
        m_listener.heard.clear();
        net.Load(kInterstitial, &m_listener);
        net.Load(kRewarded, &m_listener);
        Step(30);
        EXPECT_TRUE(m_listener.heard.empty()) << "a load takes its time";
        Step(60);
        EXPECT_EQ(m_listener.heard, c.afterLoad);
        m_listener.heard.clear();
        net.Show(kRewarded, &m_listener);
        Step(60 * 6);
        EXPECT_EQ(m_listener.heard, c.afterShow);
        EXPECT_FALSE(net.ShowingFormat()) << "the overlay is gone";
    }
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialCountsDownAboveEverythingAndClosesByItself) {
    SimulatedAdNetwork& net = Install(Mode::Fill);
    Prepare(net);
    net.Show(kInterstitial, &m_listener);
    Step();
    ASSERT_EQ(net.ShowingFormat(), Format::Interstitial);
    EXPECT_EQ(Countdown(), "Closes in 3");
    const eng::Entity* overlay = FindEntity("SimulatedAdOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponent<eng::Canvas>()->sortingOrder, SimulatedAdNetwork::SORTING_ORDER);
    EXPECT_FALSE(FindEntity("AdCloseButton")->ActiveSelf()) << "an interstitial has no close";
    Step(60);
    EXPECT_EQ(Countdown(), "Closes in 2");
    net.Show(kRewarded, &m_listener);
    Step(60 * 2);
    EXPECT_EQ(m_listener.heard, (std::vector<std::string>{"start Inter", "show failed Reward ALREADY_SHOWING",
                                                          "complete Inter COMPLETED"}));
    EXPECT_FALSE(net.ShowingFormat());
    m_listener.heard.clear();
    net.Show(kInterstitial, &m_listener);
    Step();
    EXPECT_EQ(m_listener.heard, std::vector<std::string>{"show failed Inter NOT_READY"})
        << "a shown ad is used up";
}

TEST_F(SimulatedAdNetworkTest, ARewardedVideoClosedEarlyByATapReportsItSkipped) {
    SimulatedAdNetwork& net = Install(Mode::Fill);
    Prepare(net);
    net.Show(kRewarded, &m_listener);
    Step(30);
    ASSERT_EQ(net.ShowingFormat(), Format::Rewarded);
    EXPECT_EQ(Countdown(), "Reward in 5");
    ASSERT_TRUE(testing_support::TapActiveBelow(FindEntity("SimulatedAdOverlay"), "AdCloseButton"));
    Step();
    EXPECT_EQ(m_listener.heard, (std::vector<std::string>{"start Reward", "complete Reward SKIPPED"}));
    EXPECT_FALSE(net.ShowingFormat());
}

TEST_F(SimulatedAdNetworkTest, RequestsBeforeInitialisationOrForUnknownPlacementsFail) {
    SimulatedAdNetwork& net = Install(Mode::Fill);
    net.Load(kRewarded, &m_listener);
    net.Show(kRewarded, &m_listener);
    Step();
    EXPECT_EQ(m_listener.heard, (std::vector<std::string>{"load failed Reward NOT_INITIALIZED",
                                                          "show failed Reward NOT_INITIALIZED"}));
    m_listener.heard.clear();
    net.Initialize("1", false, &m_listener);
    Step(60);
    net.Load("Nowhere", &m_listener);
    Step();
    EXPECT_EQ(m_listener.heard, (std::vector<std::string>{"init", "load failed Nowhere INVALID_PLACEMENT"}));
}

TEST_F(SimulatedAdNetworkTest, AForgottenListenerHearsNothingMore) {
    SimulatedAdNetwork& net = Install(Mode::Fill);
    net.Initialize("1", false, &m_listener);
    net.Forget(static_cast<eng::AdInitListener*>(&m_listener));
    Step(60);
    EXPECT_TRUE(m_listener.heard.empty());
}

TEST_F(SimulatedAdNetworkTest, ParsesTheCommandLineModes) {
    for (const char* name : {"fill", "nofill", "noshow", "skip", "instant"}) {
        auto mode = SimulatedAdNetwork::ParseMode(name);
        ASSERT_TRUE(mode) << name;
        EXPECT_STREQ(SimulatedAdNetwork::ModeName(*mode), name);
    }
    EXPECT_FALSE(SimulatedAdNetwork::ParseMode("Fill"));
    EXPECT_FALSE(SimulatedAdNetwork::ParseMode(""));
}

} // namespace
