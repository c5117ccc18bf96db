// The ads coordinator: interstitial pacing and its reference, the rewarded-video watch that
// hands the result over from its own frame step, and the switches that skip a show.

#include <string>
#include <vector>

#include "framework/ads/AdsFixture.h"

namespace {

using namespace ads_test;

struct Delivery {
    int pos;
    bool success;
    bool operator==(const Delivery&) const = default;
};

TEST_F(AdsTest, FirstInterstitialIsDueNinetyFiveSecondsAfterStart) {
    BrevantTAVIKAdsHandler& ads = Started();
    EXPECT_EQ(ads.m_lastAdsTime, 5);
    StepToClock(94);
    EXPECT_FALSE(ads.ShouldShowInsterstitial());
    StepToClock(95);
    EXPECT_TRUE(ads.ShouldShowInsterstitial());
    EXPECT_FALSE(ads.CanShowInterstitial()) << "due, but nothing loaded";
}

TEST_F(AdsTest, AnInterstitialShownAtTwoHundredMakesTheNextDueAtThreeTwentyFive) {
    BrevantTAVIKAdsHandler& ads = Started();
    StepToClock(200);
    LoadInterstitial();
    ASSERT_TRUE(ads.ShowInterstitial(false, false));
    EXPECT_EQ(m_sdk->Count("Show Interstitial_Android"), 1);
    EXPECT_EQ(ads.m_lastAdsTime, 205);
    EXPECT_TRUE(ads.m_firstAdShown);
    StepToClock(324);
    EXPECT_FALSE(ads.ShouldShowInsterstitial());
    StepToClock(325);
    EXPECT_TRUE(ads.ShouldShowInsterstitial());
}

TEST_F(AdsTest, ARewardedVideoAtFiftySecondsPostponesTheFirstInterstitialToOneForty) {
    BrevantTAVIKAdsHandler& ads = Started();
    StepToClock(50);
    LoadVideo();
    ASSERT_TRUE(ads.ShowVideoAds(0, -1, nullptr));
    Adapter().OnAdShowComplete(Kelso::REWARDED_VIDEO_PLACEMENT, eng::AdShowCompletion::Completed);
    Step(10);
    EXPECT_FALSE(ads.m_waittingForVideo);
    EXPECT_EQ(ads.m_lastAdsTime, 50);
    StepToClock(139);
    EXPECT_FALSE(ads.ShouldShowInsterstitial());
    StepToClock(140);
    EXPECT_TRUE(ads.ShouldShowInsterstitial());
}

TEST_F(AdsTest, TheResultReachesTheCallerFromALaterFrameAtLeastATenthOfASecondAfterTheEnd) {
    BrevantTAVIKAdsHandler& ads = Started();
    LoadVideo();
    std::vector<Delivery> got;
    int watched = 0;
    BrevantTAVIKAdsHandler::OnVideoWatched = [&watched] { ++watched; };
    ASSERT_TRUE(ads.ShowVideoAds(3, 7, [&got](int p, bool s) { got.push_back({p, s}); }));
    EXPECT_TRUE(ads.m_waittingForVideo);
    EXPECT_EQ(ads.m_videoResult, Brevant::TAVIK::VIDEO_AD_STATUS::WAITTING);
    EXPECT_EQ(m_sdk->Count("Show Rewarded_Android"), 1);
    Step(30);
    EXPECT_TRUE(got.empty()) << "still playing";
    Adapter().OnAdShowComplete(Kelso::REWARDED_VIDEO_PLACEMENT, eng::AdShowCompletion::Completed);
    EXPECT_TRUE(got.empty()) << "never inside the network's report";
    Step(5);
    EXPECT_TRUE(got.empty()) << "less than 0.1 s since the end";
    Step(3);
    EXPECT_EQ(got, (std::vector<Delivery>{{3, true}}));
    EXPECT_FALSE(ads.m_waittingForVideo);
    EXPECT_EQ(ads.m_videoAdsPosition, -1);
    EXPECT_EQ(watched, 1) << "a watched video counts for the missions";
    EXPECT_GE(m_sdk->Count("Load Rewarded_Android"), 2) << "the next video is on its way";
    Step(30);
    EXPECT_EQ(got.size(), 1u) << "once";
    BrevantTAVIKAdsHandler::OnVideoWatched = nullptr;
}

TEST_F(AdsTest, SuccessIsKeptOverALaterFailureAndFinishedStaysSet) {
    BrevantTAVIKAdsHandler& ads = Started();
    LoadVideo();
    std::vector<Delivery> got;
    ASSERT_TRUE(ads.ShowVideoAds(0, -1, [&got](int p, bool s) { got.push_back({p, s}); }));
    ads.OnLCVideoResult(true, true);
    ads.OnLCVideoResult(false, false);
    EXPECT_TRUE(ads.IsRewaredVideoShown());
    EXPECT_TRUE(ads.IsRewaredVideoFinished());
    Step(10);
    EXPECT_EQ(got, (std::vector<Delivery>{{0, true}}));
}

TEST_F(AdsTest, SkippedOrUnshownVideosDeliverAFailureAndEndThePause) {
    const struct {
        const char* what;
        void (*report)();
    } cases[] = {
        {"skipped",
         [] { Adapter().OnAdShowComplete(Kelso::REWARDED_VIDEO_PLACEMENT, eng::AdShowCompletion::Skipped); }},
        {"show failure",
         [] {
             Adapter().OnAdShowFailure(Kelso::REWARDED_VIDEO_PLACEMENT, eng::AdShowError::InternalError, "x");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Engine::Reset();
        eng::Ads::SetNetwork(std::make_unique<eng::RecordingAdNetwork>());
        m_sdk = static_cast<eng::RecordingAdNetwork*>(&eng::Ads::Network());
        BrevantTAVIKAdsHandler& ads = Started();
        LoadVideo();
        std::vector<Delivery> got;
        int watched = 0;
        BrevantTAVIKAdsHandler::OnVideoWatched = [&watched] { ++watched; };
        ASSERT_TRUE(ads.ShowVideoAds(0, -1, [&got](int p, bool s) { got.push_back({p, s}); }));
        c.report();
        Step(10);
        EXPECT_EQ(got, (std::vector<Delivery>{{0, false}}));
        EXPECT_FALSE(ads.m_waittingForVideo);
        EXPECT_EQ(watched, 0);
        BrevantTAVIKAdsHandler::OnVideoWatched = nullptr;
    }
}

TEST_F(AdsTest, WithoutALoadedVideoNothingShowsAndTheCallbackIsNeverCalled) {
    BrevantTAVIKAdsHandler& ads = Started();
    int first = 0, second = 0;
    EXPECT_FALSE(ads.ShowVideoAds(0, -1, [&first](int, bool) { ++first; }));
    EXPECT_FALSE(ads.m_waittingForVideo);
    EXPECT_EQ(m_sdk->Count("Show"), 0);
    Step(30);
    EXPECT_EQ(first, 0);
    // A later request replaces the stored callback.
    LoadVideo();
    ASSERT_TRUE(ads.ShowVideoAds(0, -1, [&second](int, bool) { ++second; }));
    Adapter().OnAdShowComplete(Kelso::REWARDED_VIDEO_PLACEMENT, eng::AdShowCompletion::Completed);
    Step(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, IgnoreInterstitialSwallowsExactlyOneCallEvenAForcedOne) {
    BrevantTAVIKAdsHandler& ads = Started();
    LoadInterstitial();
    ads.IgnoreInterstitial = true;
    EXPECT_FALSE(ads.ShowInterstitial(true, true));
    EXPECT_FALSE(ads.IgnoreInterstitial);
    EXPECT_EQ(m_sdk->Count("Show"), 0);
    EXPECT_TRUE(ads.ShowInterstitial(true, true)) << "the next one goes through";
    EXPECT_EQ(m_sdk->Count("Show Interstitial_Android"), 1);
}

TEST_F(AdsTest, AnInterstitialNotDueOrNotLoadedShowsNothingAndAsksForOneWhenTold) {
    BrevantTAVIKAdsHandler& ads = Started();
    const int loadsBefore = m_sdk->Count("Load Interstitial_Android");
    EXPECT_FALSE(ads.ShowInterstitial(true, false)) << "not due yet";
    EXPECT_EQ(m_sdk->Count("Load Interstitial_Android"), loadsBefore) << "refused before any request";
    EXPECT_FALSE(ads.ShowInterstitial(true, true)) << "forced, but nothing loaded";
    EXPECT_EQ(m_sdk->Count("Load Interstitial_Android"), loadsBefore + 1);
    EXPECT_FALSE(ads.ShowInterstitial(false, true));
    EXPECT_EQ(m_sdk->Count("Load Interstitial_Android"), loadsBefore + 1);
    EXPECT_EQ(m_sdk->Count("Show"), 0);
}

TEST_F(AdsTest, SwitchedOffKindsAnswerFalse) {
    BrevantTAVIKAdsHandler& ads = Started();
    LoadVideo();
    LoadInterstitial();
    ads.NoVideo = true;
    ads.NoInterstitial = true;
    EXPECT_FALSE(ads.IsRewardBasedVideoLoaded());
    EXPECT_FALSE(ads.ShowVideoAds(0, -1, nullptr));
    EXPECT_FALSE(ads.IsInterstitialLoaded());
    StepToClock(100);
    EXPECT_FALSE(ads.ShouldShowInsterstitial());
}

TEST_F(AdsTest, TheStartPreloadsBothKindsOnceTheNetworkIsUp) {
    BrevantTAVIKAdsHandler::Initialize();
    Step();
    EXPECT_EQ(m_sdk->Count("Load"), 0) << "the network is not initialised yet";
    m_sdk->CompleteInit();
    EXPECT_EQ(m_sdk->Count("Load Interstitial_Android"), 1);
    EXPECT_EQ(m_sdk->Count("Load Rewarded_Android"), 1);
    EXPECT_EQ(m_sdk->Count("Load Banner_Android"), 1);
    const BrevantTAVIKAdsHandler& ads = *BrevantTAVIKAdsHandler::Instance();
    EXPECT_TRUE(ads.IsOpenAdLoaded()) << "the network says so, though it never shows one";
    EXPECT_FALSE(ads.IsOpenAdShowing());
}

} // namespace
