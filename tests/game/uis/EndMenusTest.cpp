// The result menus driven by taps: the end-of-battle menu's layouts for a win or a loss with
// and without collected coins, its bonus meter's zones and timing, the video answers, and the
// battle-won, lose and wave-won menus whose buttons close them.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/uis/BrevantGAdsBonusHandler.h"
#include "game/uis/MenuSceneFixture.h"

namespace {

using namespace menu_test;

// Opens each result page the way a battle's end would, lets frames pass, taps a button by name and
// then reads the page's own fields. The coins collected so far are shared state: they are set
// before a page opens, because they decide between the plain exits and the bonus meter. The meter
// tests stop and resume the arrow by hand, so its place depends on how many frames have run since
// opening. Video answers are passed straight to the page, so no advert is needed.
bool Shown(const eng::Ref<eng::Entity>& e) { return e && e->ActiveSelf(); }

// The checks run from cheap to dependent: a null banner or one without a skeleton gives false
// before track 0 is asked for its animation name.
bool PlaysInside(const eng::Ref<eng::SkeletonAnimation>& banner) {
    return banner && banner->HasSkeleton() && banner->CurrentAnimationName(0) == BrevantGMenuArt::ANIM_INSIDE;
}

class EndMenusTest : public MenuSceneTest {
protected:
    // Gives the live handler of the end-of-battle menu, so the menu must have been built with one
    // before a test calls this.
    BrevantGAdsBonusHandler& Meter() { return *m_endBattle->m_bonusHandler; }
    std::string ClaimText() { return Meter().m_claimText->text; }
};

TEST_F(EndMenusTest, EndBattleMenuShowsTheWayOnForEachOutcome) {
    struct Case {
        const char* what;
        bool isWin;
        int coins;
        const char* exit; // the button that closes the menu
    };
    // Coins win over the outcome when the exit is chosen: with 35 or 8 coins the way out is the
    // skip button, and only with 0 does a win or a loss pick between continue and replay.
    const Case cases[] = {
        {"won, no coins", true, 0, "ContinueButton"},
        {"lost, no coins", false, 0, "ReplayButton"},
        {"won with coins", true, 35, "SkipButton"},
        {"lost with coins", false, 8, "SkipButton"},
    };
    // The same menu instance serves the four rounds, so each round has to close it completely
    // before the next one opens it with other coins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Progress::CollectedCoins = c.coins;
        m_endBattle->ShowEndBattle(c.isWin);
        Step();
        EXPECT_TRUE(m_endBattle->IsEnabled());
        EXPECT_EQ(Shown(m_endBattle->m_winPanel), c.isWin);
        EXPECT_EQ(Shown(m_endBattle->m_losePanel), !c.isWin);
        // Only the banner of the side that is shown is asked for its animation; the other belongs
        // to a hidden panel.
        EXPECT_TRUE(PlaysInside(c.isWin ? m_endBattle->m_victorySkel : m_endBattle->m_defeatSkel));
        const bool meter = c.coins > 0;
        EXPECT_EQ(Meter().GetEntity().ActiveSelf(), meter);
        // The two plain exits exclude each other and both give way to the meter. For 35 coins and
        // a win, meter is true, so neither button may show.
        EXPECT_EQ(Shown(m_endBattle->m_nextButtonObj), !meter && c.isWin);
        EXPECT_EQ(Shown(m_endBattle->m_replayButtonObj), !meter && !c.isWin);
        if (meter) {
            EXPECT_EQ(Meter().m_earnedText->text, std::to_string(c.coins) + " <sprite=0>");
            // An assertion rather than an expectation, because the next two lines dereference the
            // button.
            ASSERT_NE(m_endBattle->m_watchAdsButton.Get(), nullptr);
            EXPECT_TRUE(m_endBattle->m_watchAdsButton->interactable) << "without a video a tap shakes it";
            EXPECT_TRUE(m_endBattle->m_watchAdsButton->GetComponent<eng::Image>()->grey) << "no video loaded";
        }
        StepSeconds(0.5f);
        ASSERT_TRUE(TapButton(c.exit));
        // Closing has two stages: the page stops being enabled with the tap itself, while its
        // entity is only required to be inactive a second later.
        EXPECT_FALSE(m_endBattle->IsEnabled());
        StepSeconds(1.0f);
        EXPECT_FALSE(m_endBattle->GetEntity().ActiveSelf());
    }
}

TEST_F(EndMenusTest, BonusMeterSwingsThroughItsZones) {
    // Any amount above zero brings the meter up; the claim texts checked here show the factor, not
    // the coins.
    Progress::CollectedCoins = 7;
    m_endBattle->ShowEndBattle(true);
    EXPECT_EQ(ClaimText(), "Claim x1.5") << "the arrow starts at the left end, as if stopped there";
    EXPECT_FLOAT_EQ(Meter().ArrowX(), 0.0f);
    Step();
    EXPECT_EQ(ClaimText(), "Claim x2") << "one frame in, the arrow is at the middle";

    // Positions are compared as shares of the meter's width, so the samples hold whatever size the
    // layout gives it.
    const float width = Meter().m_meter->Size().x;
    // From the middle the arrow reaches the right end after 1 s, the middle again after 2 s and
    // the left end after 3 s (a 4 s swing).
    struct Sample {
        float time;
        float x;
        const char* moving;
    };
    // The samples must stay in rising order, since the loop only steps forward and the swing is
    // not restarted between them.
    for (const Sample& s : {Sample{1.0f, width, "Claim x1.25"}, Sample{2.0f, width * 0.5f, "Claim x2"},
                            Sample{3.0f, 0.0f, "Claim x1.25"}}) {
        // The small margin in the loop below keeps a summed frame time that falls a hair short of
        // the sample from costing one frame more.
        SCOPED_TRACE(s.time);
        while (Meter().m_time < s.time - 1e-4f) Step();
        // Frames may land slightly past the sampled time, hence a tolerance of 2% of the width.
        EXPECT_NEAR(Meter().ArrowX(), s.x, width * 0.02f);
        EXPECT_EQ(ClaimText(), s.moving);
    }
}

TEST_F(EndMenusTest, StoppingLocksTheHigherMultiplierOfTheZone) {
    Progress::CollectedCoins = 7;
    m_endBattle->ShowEndBattle(true);
    // No frame has run since opening, so the arrow is stopped at the left end, where the locked
    // factor is 1.5.
    Meter().Stop();
    EXPECT_FLOAT_EQ(Meter().GetMultiplyFactor(), 1.5f);
    EXPECT_EQ(Meter().GetRewardCoins(), 4) << "ceil(7 x 1.5) - 7";
    Meter().Resume();
    // A single frame after resuming carries the arrow from the left end to the middle, the zone
    // with the highest factor.
    Step();
    Meter().Stop();
    EXPECT_EQ(ClaimText(), "Claim x3") << "stopped in the middle";
    // The reward counts only what comes on top of the collected coins: 7 x 3 - 7 = 14.
    EXPECT_EQ(Meter().GetRewardCoins(), 14);
    const float x = Meter().ArrowX();
    Step(30);
    EXPECT_FLOAT_EQ(Meter().ArrowX(), x) << "a stopped arrow stays";
    Meter().Resume();
    Step();
    EXPECT_NE(Meter().ArrowX(), x) << "and runs on from the same time";
}

TEST_F(EndMenusTest, VideoAnswerClosesAndPaysTheBonusOrLetsTheMeterRunOn) {
    Progress::CollectedCoins = 10;
    m_endBattle->ShowEndBattle(true);
    Step();
    Meter().Stop();
    // The answer is given directly with false for a video that was not watched to its end; the
    // menu must stay open so the player can try again.
    m_endBattle->OnRewarded(0, false);
    EXPECT_FALSE(Meter().m_stop) << "a skipped video resumes the meter";
    EXPECT_TRUE(m_endBattle->IsEnabled());

    Meter().Stop();
    // Read before the answer, because the payment is compared with it afterwards. The arrow has
    // not moved from the middle, so 10 coins give 10 x 3 - 10 = 20.
    const int bonus = Meter().GetRewardCoins();
    ASSERT_GT(bonus, 0);
    // The test compares the difference from this balance, so coins already held do not matter.
    const float before = Held(Currency::Coin);
    m_endBattle->OnRewarded(0, true);
    EXPECT_FALSE(m_endBattle->IsEnabled());
    EXPECT_FLOAT_EQ(Held(Currency::Coin) - before, static_cast<float>(bonus));
    // The same answer arrives again after the menu has closed; the balance must not move a second
    // time.
    m_endBattle->OnRewarded(0, true);
    EXPECT_FLOAT_EQ(Held(Currency::Coin) - before, static_cast<float>(bonus)) << "one payment per opening";
}

TEST_F(EndMenusTest, WinLoseAndWaveMenusCloseWithTheirButton) {
    // The place in the campaign is fixed before any page opens, because the wave page's message
    // checked at the end counts 3 of 9.
    GoTo(0, 3);
    struct Case {
        const char* what;
        TAVIK::BrevantTAVIKPage* page;
        std::function<void()> show;
        eng::Ref<eng::SkeletonAnimation> banner;
        const char* button;
    };
    // The pages open through calls with different parameters, so each case wraps its own in a
    // function and the loop can treat them alike.
    const Case cases[] = {
        {"battle won", m_win, [this] { m_win->ShowEndBattle(); }, m_win->m_victorySkel, "ContinueButton"},
        {"battle lost", m_lose, [this] { m_lose->ShowEndBattle(); }, m_lose->m_defeatSkel, "ReplayButton"},
        {"wave won", m_wave, [this] { m_wave->ShowEndBattle(true); }, nullptr, "ContinueButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.show();
        Step();
        EXPECT_TRUE(c.page->IsEnabled());
        // A case with a null banner passes here without a check; that is the wave page's.
        EXPECT_TRUE(!c.banner || PlaysInside(c.banner));
        StepSeconds(0.5f);
        ASSERT_TRUE(TapButton(c.button));
        EXPECT_FALSE(c.page->IsEnabled());
        StepSeconds(1.0f);
    }
    // The page is closed by now, but its text object keeps the words it was given on opening, so
    // they can still be read.
    eng::Entity* message = m_wave->GetEntity().FindChild("Panel")->FindChild("Message");
    EXPECT_EQ(message->GetComponent<eng::Text>()->text, "Wave 3 of 9 is won.\nGet ready for the next one!");
}

TEST_F(EndMenusTest, OnlyTheWaveMenuClosesOnAWatchedVideo) {
    m_win->ShowEndBattle();
    m_lose->ShowEndBattle();
    m_wave->ShowEndBattle(true);
    // Every page gets the same answer through the common base type, so a different result can only
    // come from the page itself.
    for (BrevantGResultPage* page : std::vector<BrevantGResultPage*>{m_win, m_lose, m_wave})
        page->OnRewarded(0, true);
    EXPECT_TRUE(m_win->IsEnabled());
    EXPECT_TRUE(m_lose->IsEnabled());
    EXPECT_FALSE(m_wave->IsEnabled());
}

} // namespace
