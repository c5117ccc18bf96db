// The network adapter's placement states, driven by the SDK's listener calls.

#include <string>
#include <vector>

#include "framework/ads/AdsFixture.h"

namespace {

using namespace ads_test;

struct Report {
    bool success;
    bool finished;
    bool operator==(const Report&) const = default;
};

TEST_F(AdsTest, AdapterFollowsTheSdkThroughItsPlacementStates) {
    Kelso& a = Adapter();
    m_sdk->CompleteInit();
    std::vector<Report> reports;
    a.m_OnVideoResult = [&reports](bool s, bool f) { reports.push_back({s, f}); };
    const std::string banner = Kelso::BANNER_PLACEMENT;
    const std::string inter = Kelso::VIDEO_PLACEMENT;
    const std::string video = Kelso::REWARDED_VIDEO_PLACEMENT;
    AdStatus Kelso::*const bannerState = &Kelso::m_bannerStatus;
    AdStatus Kelso::*const interState = &Kelso::m_interstitialStatus;
    AdStatus Kelso::*const videoState = &Kelso::m_videoStatus;

    struct Step {
        const char* what;
        std::function<void()> event;
        AdStatus Kelso::*state;
        AdStatus expected;
        std::vector<Report> reported;
    };
    const std::vector<Step> steps = {
        {"banner loaded", [&] { a.OnAdLoaded(banner); }, bannerState, AdStatus::Loaded, {}},
        {"interstitial failed", [&] { a.OnAdFailedToLoad(inter, eng::AdLoadError::NoFill, "none"); }, interState,
         AdStatus::FailedToLoad, {}},
        {"interstitial loaded", [&] { a.OnAdLoaded(inter); }, interState, AdStatus::Loaded, {}},
        {"interstitial completed", [&] { a.OnAdShowComplete(inter, eng::AdShowCompletion::Completed); },
         interState, AdStatus::Shown, {}},
        {"interstitial skipped", [&] { a.OnAdShowComplete(inter, eng::AdShowCompletion::Skipped); }, interState,
         AdStatus::Closed, {}},
        {"video loaded", [&] { a.OnAdLoaded(video); }, videoState, AdStatus::Loaded, {}},
        {"video shown", [&] { a.ShowRewardBasedVideo(false); }, videoState, AdStatus::Started, {}},
        {"video completed", [&] { a.OnAdShowComplete(video, eng::AdShowCompletion::Completed); }, videoState,
         AdStatus::Shown, {{true, true}}},
        {"video skipped", [&] { a.OnAdShowComplete(video, eng::AdShowCompletion::Skipped); }, videoState,
         AdStatus::Closed, {{true, true}, {false, true}}},
        {"video show failure", [&] { a.OnAdShowFailure(video, eng::AdShowError::NotReady, "x"); }, videoState,
         AdStatus::FailedToLoad, {{true, true}, {false, true}, {false, true}}},
        {"unknown id", [&] { a.OnAdLoaded("Elsewhere"); }, videoState, AdStatus::FailedToLoad,
         {{true, true}, {false, true}, {false, true}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.event();
        EXPECT_EQ(a.*(s.state), s.expected) << Brevant::TAVIK::AdStatusName(a.*(s.state));
        EXPECT_EQ(reports, s.reported);
    }
    EXPECT_EQ(a.m_bannerStatus, AdStatus::Loaded) << "the unknown id changed nothing";
}

TEST_F(AdsTest, AdapterAsksTheSdkOnlyWhenANewLoadOrAShowMakesSense) {
    Kelso& a = Adapter();
    EXPECT_EQ(m_sdk->Count("Initialize"), 1) << "creating the adapter starts the SDK";
    a.RequestInterstitial();
    EXPECT_FALSE(a.RequestRewardBasedVideo());
    EXPECT_EQ(m_sdk->Count("Load"), 0) << "nothing before the SDK is up";

    m_sdk->CompleteInit();
    EXPECT_EQ(m_sdk->calls, (std::vector<std::string>{"Initialize", "Load Interstitial_Android",
                                                      "Load Rewarded_Android", "Load Banner_Android"}));
    // Still no answer: the state has not moved, so a second request loads again.
    EXPECT_TRUE(a.RequestRewardBasedVideo());
    EXPECT_EQ(m_sdk->Count("Load Rewarded_Android"), 2);

    for (AdStatus s : {AdStatus::Invalid, AdStatus::FailedToLoad, AdStatus::Closed, AdStatus::Shown})
        EXPECT_TRUE(a.ShouldGetNewAd(s)) << Brevant::TAVIK::AdStatusName(s);
    for (AdStatus s : {AdStatus::Requesting, AdStatus::Loaded, AdStatus::Opened, AdStatus::Started,
                       AdStatus::LeavingApplication})
        EXPECT_FALSE(a.ShouldGetNewAd(s)) << Brevant::TAVIK::AdStatusName(s);

    EXPECT_FALSE(a.ShowInterstitial(true));
    EXPECT_FALSE(a.ShowRewardBasedVideo(true));
    EXPECT_EQ(m_sdk->Count("Show"), 0) << "not loaded: the SDK is not asked";
    a.OnAdLoaded(Kelso::VIDEO_PLACEMENT);
    EXPECT_TRUE(a.ShowInterstitial(false));
    EXPECT_EQ(m_sdk->Count("Show Interstitial_Android"), 1);
    EXPECT_EQ(a.m_interstitialStatus, AdStatus::Loaded) << "on screen it still reads as loaded";
    EXPECT_FALSE(a.IsInterstitialShowing());

    EXPECT_TRUE(a.ShowBanner());
    a.HideBanner();
    EXPECT_EQ(m_sdk->Count("ShowBanner Banner_Android"), 1);
    EXPECT_EQ(m_sdk->Count("HideBanner"), 1);
    EXPECT_FALSE(a.ShowOpenAd(7.0f));
}

} // namespace
