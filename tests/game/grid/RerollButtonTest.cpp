// The reroll button: free rerolls first, then Stars at a price rising by 10 per paid reroll, and
// the rewarded-video offer when the player cannot pay.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AppSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/StaticReset.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/grid/BrevantGRerollButtonHandler.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/PriceHelper.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantGMissionDesc;
using Brevant::BrevantGMissionHandler;
using Brevant::BrevantGRerollButtonHandler;
using Brevant::Currency;
using Brevant::MissionType;
using Brevant::Skill;
using Store = Brevant::BrevantGPlayerAmountManager;

// Takes the symbol from PriceHelper, so the expected label follows whatever symbol the game uses
// for Stars.
std::string Price(int stars) {
    return Brevant::PriceHelper::Sym(Currency::Star) + " " + std::to_string(stars);
}

// A reroll button with its price text and two child objects. The tests expect the normal one to be
// active while a reroll is free or affordable, and the video one when the Stars fall short of the
// price.
class RerollButtonTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stars, skill levels and missions start from an in-memory store, so nothing carries over
        // from saved preferences.
        eng::Prefs::OpenInMemory();
        // The product name is shared by the whole process, so the old one is kept for TearDown to
        // put back.
        m_oldProduct = eng::AppSettings::ProductName();
        eng::AppSettings::SetProductName("Bastion Blocks");
        eng::Clock::UseVirtual(0);
        // A fixed date keeps "today" the same throughout a test, which the saved daily mission
        // depends on.
        eng::Clock::SetDate(2024, 3, 10);

        eng::Entity* root = eng::Entity::Create("Reroll");
        m_button = &root->AddComponent<BrevantGRerollButtonHandler>();
        m_text = &eng::Entity::Create("Price", root)->AddComponent<eng::Text>();
        m_button->m_priceText = m_text;
        m_normal = eng::Entity::Create("Normal", root);
        m_video = eng::Entity::Create("Video", root);
        m_button->m_reReroll = m_normal;
        m_button->m_videoAdFreeReroll = m_video;
    }
    void TearDown() override {
        // The real clock and product name come back before the engine fixture is torn down, the
        // reverse of the order in SetUp.
        eng::Clock::UseReal();
        eng::AppSettings::SetProductName(m_oldProduct);
        EngineTest::TearDown();
    }

    /// Makes today's mission a Reroll mission (as a later run of the same day reads it).
    static void UseRerollMission() {
        BrevantGMissionHandler::I();
        const BrevantGMissionDesc mission(MissionType::Reroll, 1, 50);
        BrevantGMissionHandler::SaveMission(&mission);
        // Resetting the statics after the save makes the next call to I() start afresh and read
        // the stored mission.
        eng::StaticReset::RunAll();
    }
    static int RerollMissionCount() {
        const BrevantGMissionDesc* m = BrevantGMissionHandler::I().GetCurrMission();
        // Minus one means no mission or one of another type, so a wrong setup cannot pass for a
        // Reroll mission with a count of 0.
        return m && m->m_type == MissionType::Reroll ? m->m_currAmount : -1;
    }

    std::string m_oldProduct;
    BrevantGRerollButtonHandler* m_button = nullptr;
    eng::Text* m_text = nullptr;
    eng::Entity* m_normal = nullptr;
    eng::Entity* m_video = nullptr;
};

TEST_F(RerollButtonTest, FreeRerollsComeFirstThenThePriceRisesByTenPerPaidReroll) {
    Store::SetSkillLvl(Skill::Reroll, 2);
    Store::SetGameCurrency(100.0f, Currency::Star);
    // A minimum of -1 is below any skill level used here, so the free count is the skill level, 2.
    m_button->ResetMe(-1);

    struct Step {
        std::string text; // shown before the reroll
        int price;
        float starsAfter;
    };
    // From 100 Stars the two free rerolls leave 100, then 10, 20 and 30 are paid: 90, 70, 40.
    // GetPrice already reports 10 during the free rerolls, although the label shows the number
    // left.
    const std::vector<Step> steps = {
        {"Reroll Number: 2", 10, 100.0f}, {"Reroll Number: 1", 10, 100.0f}, {Price(10), 10, 90.0f},
        {Price(20), 20, 70.0f},           {Price(30), 30, 40.0f},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("reroll " + std::to_string(i + 1));
        EXPECT_EQ(m_text->text, steps[i].text);
        EXPECT_EQ(m_button->GetPrice(), steps[i].price);
        EXPECT_TRUE(m_normal->ActiveSelf());
        EXPECT_FALSE(m_video->ActiveSelf());
        // The label and price are checked before this call because the reroll itself moves them on
        // to the next step. It must succeed, or the later rows would be compared with the wrong
        // state.
        ASSERT_TRUE(m_button->Reroll(false));
        EXPECT_FLOAT_EQ(Store::GetGameCurrency(Currency::Star), steps[i].starsAfter);
    }
    // Three paid rerolls make the next price 10 + 3 * 10 = 40; the two free ones add nothing.
    EXPECT_EQ(m_text->text, Price(40));

    // Entering the board again starts the price over.
    m_button->ResetMe(-1);
    EXPECT_EQ(m_button->m_freeCount, 2);
    EXPECT_EQ(m_button->GetPrice(), 10);
}

TEST_F(RerollButtonTest, FreeCountIsTheLargerOfSkillAndMinimum) {
    struct Case {
        int skill;
        int minimum;
        int expected;
    };
    // The -1 row shows that a negative minimum gives 0 free rerolls, not -1. The last two rows let
    // each side win once: 2 over 1, then 3 over 1.
    for (const Case& c : std::vector<Case>{{0, -1, 0}, {0, 1, 1}, {2, 1, 2}, {1, 3, 3}}) {
        SCOPED_TRACE("skill " + std::to_string(c.skill) + ", minimum " + std::to_string(c.minimum));
        Store::SetSkillLvl(Skill::Reroll, c.skill);
        // A non-zero counter is planted so that the check for 0 proves ResetMe clears it.
        m_button->m_rollCounter = 4;
        m_button->ResetMe(c.minimum);
        EXPECT_EQ(m_button->m_freeCount, c.expected);
        EXPECT_EQ(m_button->m_rollCounter, 0);
    }
}

TEST_F(RerollButtonTest, ShortOfStarsTheVideoRerollsWithoutChangingPriceOrStars) {
    UseRerollMission();
    // 15 Stars pay the first price of 10 and leave 5, too few for the next price of 20.
    Store::SetGameCurrency(15.0f, Currency::Star);
    m_button->ResetMe(-1);
    int boardRerolls = 0;
    const std::function<void()> boardReroll = [&] { ++boardRerolls; };
    int shown = 0;
    // Keeps the callback given to the video service, so the test decides when the video ends and
    // whether it earned the reward.
    std::function<void(int, bool)> pending;
    m_button->m_videoAds.isRewardBasedVideoLoaded = [] { return true; };
    m_button->m_videoAds.showVideoAds = [&](int position, int extra, std::function<void(int, bool)> done) {
        ++shown;
        EXPECT_EQ(position, 0);
        EXPECT_EQ(extra, -1);
        pending = std::move(done);
    };
    // Sends the video's outcome back into the button along with the same board reroll, which
    // HandleRewarded runs only on success.
    const auto onRewarded = [&](int p, bool success) { m_button->HandleRewarded(p, success, boardReroll); };

    EXPECT_TRUE(m_button->HandleRerollClick(boardReroll, onRewarded)); // pays 10
    EXPECT_FLOAT_EQ(Store::GetGameCurrency(Currency::Star), 5.0f);
    EXPECT_EQ(m_button->GetPrice(), 20);
    EXPECT_EQ(boardRerolls, 1);
    EXPECT_EQ(RerollMissionCount(), 1);
    EXPECT_TRUE(m_video->ActiveSelf()); // 5 Stars cannot pay the next 20

    EXPECT_FALSE(m_button->Reroll(false)); // 20 > 5: nothing charged, the offer shows
    EXPECT_FLOAT_EQ(Store::GetGameCurrency(Currency::Star), 5.0f);
    EXPECT_FALSE(m_normal->ActiveSelf());
    EXPECT_TRUE(m_video->ActiveSelf());
    EXPECT_EQ(m_text->text, Price(20));

    // False here means that no reroll has happened yet, although the video was started; the board
    // reroll waits for the callback.
    EXPECT_FALSE(m_button->HandleRerollClick(boardReroll, onRewarded));
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(boardRerolls, 1); // nothing before the video ends

    pending(0, false); // a video closed early rewards nothing
    EXPECT_EQ(boardRerolls, 1);
    EXPECT_EQ(RerollMissionCount(), 1);

    // A finished video rerolls the board and counts for the mission like a paid reroll, but the
    // price stays at 20 and no Stars or free rerolls change.
    pending(0, true);
    EXPECT_EQ(boardRerolls, 2);
    EXPECT_EQ(RerollMissionCount(), 2);
    EXPECT_EQ(m_button->GetPrice(), 20);
    EXPECT_EQ(m_button->m_freeCount, 0);
    EXPECT_FLOAT_EQ(Store::GetGameCurrency(Currency::Star), 5.0f);
}

TEST_F(RerollButtonTest, WithoutALoadedVideoTheOfferDoesNothing) {
    Store::SetGameCurrency(5.0f, Currency::Star);
    m_button->ResetMe(-1);
    int boardRerolls = 0;
    const std::function<void()> boardReroll = [&] { ++boardRerolls; };
    bool called = false;
    // Records any call at all, since neither a missing service nor an empty one may report a
    // result.
    const auto onRewarded = [&](int, bool) { called = true; };

    // No ads service linked at all.
    EXPECT_FALSE(m_button->HandleRerollClick(boardReroll, onRewarded));
    // A service with nothing loaded.
    int shown = 0;
    m_button->m_videoAds.isRewardBasedVideoLoaded = [] { return false; };
    // The show hook is set as well, so a count of 0 proves that the loaded check alone holds the
    // video back.
    m_button->m_videoAds.showVideoAds = [&](int, int, std::function<void(int, bool)>) { ++shown; };
    EXPECT_FALSE(m_button->HandleRerollClick(boardReroll, onRewarded));

    EXPECT_EQ(shown, 0);
    EXPECT_EQ(boardRerolls, 0);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(Store::GetGameCurrency(Currency::Star), 5.0f);
    // The offer stays visible even though pressing it had no effect.
    EXPECT_TRUE(m_video->ActiveSelf());
}

TEST_F(RerollButtonTest, AFreeRerollChargesNothing) {
    Store::SetSkillLvl(Skill::Reroll, 1);
    Store::SetGameCurrency(50.0f, Currency::Star);
    m_button->ResetMe(-1);
    // With true the reroll is given away: it does not even use up the one free reroll, which
    // Reroll(false) would take first.
    EXPECT_TRUE(m_button->Reroll(true));
    EXPECT_EQ(m_button->m_freeCount, 1);
    EXPECT_EQ(m_button->GetPrice(), 10);
    EXPECT_FLOAT_EQ(Store::GetGameCurrency(Currency::Star), 50.0f);
}

} // namespace
