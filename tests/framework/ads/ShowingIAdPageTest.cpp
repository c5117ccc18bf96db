// The notice before an interstitial, built from the game's template: when it opens, its 3-2-1
// countdown, the hand-over of the ad after one second, the forced show without a countdown and
// the closing once the ad is handed over or refused.

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsFixture.h"
#include "framework/ads/showingad/BrevantTAVIKShowingIAdPage.h"
#include "game/uis/BrevantGShowingIAdLayout.h"

namespace {

using namespace ads_test;
using Notice = Brevant::TAVIK::BrevantTAVIKShowingIAdPage;

class ShowingIAdPageTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Brevant::BrevantGShowingIAdLayout::Register();
        m_ads = &Started();
        LoadInterstitial();
    }
    static std::string Title() { return Notice::I()->m_showAdsText->text; }
    static std::string Count() { return Notice::I()->m_countText->text; }
    int Shows() const { return m_sdk->Count("Show Interstitial_Android"); }

    BrevantTAVIKAdsHandler* m_ads = nullptr;
};

TEST_F(ShowingIAdPageTest, OpensOnlyWithALoadedInterstitialThatIsDue) {
    EXPECT_FALSE(Notice::ShowAd("EndGame", false)) << "loaded, but not due before 95 s";
    EXPECT_FALSE(Notice::IsShowing());
    StepToClock(95);
    Adapter().m_interstitialStatus = AdStatus::FailedToLoad;
    EXPECT_FALSE(Notice::ShowAd("EndGame", false)) << "due, but nothing loaded";
    EXPECT_FALSE(Notice::ShowAd("EndGame", true)) << "not even forced";
    LoadInterstitial();
    ASSERT_TRUE(Notice::ShowAd("EndGame", false));
    EXPECT_TRUE(Notice::IsShowing());
    EXPECT_EQ(BrevantTAVIKAdsHandler::InterstitialName, "EndGame");
    EXPECT_EQ(Title(), "Ad Break!");
}

TEST_F(ShowingIAdPageTest, CountsThreeTwoOneThenHandsTheAdOverAndCloses) {
    StepToClock(95);
    ASSERT_TRUE(Notice::ShowAd("EndGame", false));
    EXPECT_TRUE(Notice::I()->m_holder->ActiveSelf());
    EXPECT_GT(Notice::I()->m_darkBG->color.a, 0.5f) << "a dark screen";
    const struct {
        int frame;
        const char* count;
    } checks[] = {{6, "3"}, {24, "2"}, {48, "1"}, {59, "1"}};
    int at = 0;
    for (const auto& c : checks) {
        Step(c.frame - at);
        at = c.frame;
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(Count(), c.count);
        EXPECT_EQ(Title(), "Ad Break!");
        EXPECT_EQ(Shows(), 0) << "not before a second";
    }
    Step(3);
    EXPECT_EQ(Shows(), 1) << "asked for in the first frame after one second";
    EXPECT_TRUE(m_ads->m_firstAdShown);
    // The network never reports an interstitial as showing, so the next frame closes the page.
    Step();
    EXPECT_FALSE(Notice::IsShowing());
    EXPECT_EQ(Title(), "Thank you!");
    EXPECT_EQ(Count(), "");
    EXPECT_EQ(m_ads->m_lastAdsTime, BrevantTAVIKAdsHandler::GameClock()) << "the pacing starts from now";
    EXPECT_GE(m_sdk->Count("Load Interstitial_Android"), 1) << "the next one is asked for";
    Step(60);
    EXPECT_EQ(Shows(), 1);
}

TEST_F(ShowingIAdPageTest, AForcedShowSkipsTheCountdownAndHandsOverOnTheFirstFrame) {
    ASSERT_TRUE(Notice::ShowAd("Forced", true)) << "forced, the pacing does not count";
    EXPECT_FALSE(Notice::I()->m_holder->ActiveSelf()) << "no countdown on screen";
    EXPECT_FLOAT_EQ(Notice::I()->m_darkBG->color.a, 0.0001f);
    Step();
    EXPECT_EQ(Shows(), 1);
    Step();
    EXPECT_FALSE(Notice::IsShowing());
}

TEST_F(ShowingIAdPageTest, ARefusalAtTheEndOfTheCountdownJustClosesThePage) {
    StepToClock(95);
    ASSERT_TRUE(Notice::ShowAd("EndGame", false));
    m_ads->IgnoreInterstitial = true;
    Step(62);
    EXPECT_EQ(Shows(), 0);
    EXPECT_FALSE(Notice::IsShowing());
    EXPECT_FALSE(Notice::I()->GetEntity().ActiveSelf()) << "closed at once";
    EXPECT_FLOAT_EQ(Notice::I()->m_darkBG->color.a, Notice::I()->m_darkCol.a);
}

} // namespace
