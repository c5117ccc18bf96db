// The home screen's two one-time hints, on the battle scene: half a second after the home screen
// opens on the Battle tab, with the first tutorial behind the player, the tutorial hand points at
// the Upgrade tab while its dot shows, and then, once that is done or not due, at the Card tab.
// A hint must be answered by a tap on its tab; neither ever comes back.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/uis/BrevantGIngameTUTHandler.h"
#include "game/uis/HomeSceneFixture.h"

namespace {

using namespace home_test;

class HomeHintTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        RecordOffers();
    }

    /// An empty world again with the home screen rebuilt (for cases run in a loop).
    void Restart() {
        Fresh();
        BuildHome(540, 960);
        RecordOffers();
    }

    static BrevantGIngameTUTHandler* Tut() { return BrevantGIngameTUTHandler::OfLevel(BrevantGLevelManager::I()); }
    /// The hand points at that tab's button.
    bool HintAt(Tab tab) const {
        const BrevantGIngameTUTHandler* tut = Tut();
        return tut && tut->IsHandShowing() && tut->GetClickButton() == &TabButton(tab)->GetEntity();
    }
    static bool AnyHint() {
        const BrevantGIngameTUTHandler* tut = Tut();
        return tut && tut->IsHandShowing();
    }
    /// A purchase elsewhere changes what the panels offer: the page hears of it as any currency
    /// change.
    static void CurrencyChanged() { Progress::AddGameCurrency(1.0f, Currency::Coin); }

    bool m_upgradeOffer = true;
    bool m_cardOffer = false;

private:
    void RecordOffers() {
        RecordingTab* upgrade = Record(Tab::Upgrade);
        RecordingTab* card = Record(Tab::Card);
        ASSERT_TRUE(upgrade && card);
        upgrade->canBuy = [this] { return m_upgradeOffer; };
        card->canBuy = [this] { return m_cardOffer; };
    }
};

TEST_F(HomeHintTest, UpgradeHintComesHalfASecondAfterOpeningAndIsAnsweredOnItsTab) {
    ASSERT_NE(LoadLevel(), nullptr);
    ASSERT_TRUE(m_home->IsEnabled());
    StepSeconds(0.4f);
    EXPECT_FALSE(AnyHint());
    EXPECT_FALSE(Progress::IsTUTUpgradeShown());
    StepSeconds(0.2f);
    ASSERT_TRUE(HintAt(Tab::Upgrade));
    const BrevantGIngameTUTHandler* tut = Tut();
    EXPECT_EQ(tut->BarText(), BrevantGHomeMenu::UPGRADE_HINT_TEXT);
    EXPECT_TRUE(tut->MustClickButton());
    EXPECT_TRUE(Progress::IsTUTUpgradeShown());
    EXPECT_FALSE(Progress::IsTUTUpgradeCardShown());

    // Only the pointed-at tab is taken while the hint waits.
    ASSERT_TRUE(TapTab(Tab::Shop));
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_EQ(Current(), Tab::Battle);
    EXPECT_FALSE(m_settings->IsEnabled());
    ASSERT_TRUE(TapTab(Tab::Upgrade));
    EXPECT_EQ(Current(), Tab::Upgrade);
    EXPECT_FALSE(AnyHint());

    // Never again: not back on the Battle tab, not after opening the home screen anew.
    ASSERT_TRUE(TapTab(Tab::Battle));
    StepSeconds(1.0f);
    EXPECT_FALSE(AnyHint());
    m_home->Enable(false);
    StepSeconds(0.5f);
    Open();
    StepSeconds(1.0f);
    EXPECT_FALSE(AnyHint());
}

TEST_F(HomeHintTest, UpgradeHintWaitsForTheBattleTabTheFirstTutorialAndTheDot) {
    struct Case {
        const char* what;
        std::function<void()> block;   // right after the level opened the page
        std::function<void()> unblock; // the hint is due from the next frame on
    };
    const Case cases[] = {
        {"another tab", [] { ASSERT_TRUE(TapTab(Tab::Shop)); }, [] { ASSERT_TRUE(TapTab(Tab::Battle)); }},
        {"no dot",
         [this] {
             m_upgradeOffer = false;
             CurrencyChanged();
         },
         [this] {
             m_upgradeOffer = true;
             CurrencyChanged();
         }},
        {"first tutorial not played",
         [] {
             eng::Prefs::SetInt(Progress::TUT_SHOWN, 0);
             Progress::ForgetCache();
         },
         [] { Progress::SetTUTShown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        ASSERT_NE(LoadLevel(), nullptr);
        c.block();
        StepSeconds(1.5f);
        EXPECT_FALSE(AnyHint());
        EXPECT_FALSE(Progress::IsTUTUpgradeShown());
        c.unblock();
        Step(3);
        EXPECT_TRUE(HintAt(Tab::Upgrade));
        EXPECT_TRUE(Progress::IsTUTUpgradeShown());
    }
}

TEST_F(HomeHintTest, CardHintWaitsUntilTheUpgradeHintIsDone) {
    m_cardOffer = true;
    ASSERT_NE(LoadLevel(), nullptr);
    StepSeconds(0.6f);
    ASSERT_TRUE(HintAt(Tab::Upgrade));
    StepSeconds(2.0f);
    EXPECT_TRUE(HintAt(Tab::Upgrade)) << "one hint at a time";
    EXPECT_FALSE(Progress::IsTUTUpgradeCardShown());

    ASSERT_TRUE(TapTab(Tab::Upgrade));
    StepSeconds(1.0f);
    EXPECT_FALSE(AnyHint()) << "hints belong to the Battle tab";
    ASSERT_TRUE(TapTab(Tab::Battle));
    Step(2);
    ASSERT_TRUE(HintAt(Tab::Card));
    EXPECT_EQ(Tut()->BarText(), BrevantGHomeMenu::CARD_HINT_TEXT);
    EXPECT_TRUE(Progress::IsTUTUpgradeCardShown());
    ASSERT_TRUE(TapTab(Tab::Card));
    EXPECT_EQ(Current(), Tab::Card);
    ASSERT_TRUE(TapTab(Tab::Battle));
    StepSeconds(1.0f);
    EXPECT_FALSE(AnyHint());
}

TEST_F(HomeHintTest, CardHintComesAtOnceWhenTheUpgradeHintIsNotDue) {
    struct Case {
        const char* what;
        bool upgradeOffer;
        bool upgradeHintShown;
    };
    for (const Case c : {Case{"no upgrade offer", false, false}, Case{"upgrade hint seen before", true, true}}) {
        SCOPED_TRACE(c.what);
        Restart();
        m_upgradeOffer = c.upgradeOffer;
        m_cardOffer = true;
        if (c.upgradeHintShown) Progress::SetTUTUpgradeShown();
        ASSERT_NE(LoadLevel(), nullptr);
        StepSeconds(0.6f);
        EXPECT_TRUE(HintAt(Tab::Card));
        EXPECT_TRUE(Progress::IsTUTUpgradeCardShown());
        EXPECT_EQ(Progress::IsTUTUpgradeShown(), c.upgradeHintShown);
    }
}

} // namespace
