// The reward menu driven by taps: what it shows for a set of amounts, the claim that flies every
// amount into its top bar and credits it once on arrival before the menu closes, the doubled
// claim after a watched video, and the doubling offer that takes no taps without a video.

#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "game/uis/BrevantG2MovOnEnable.h"
#include "game/uis/BrevantGRewardListHelper.h"
#include "game/uis/BrevantGRewardNode.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/MenuSceneFixture.h"

namespace {

using namespace menu_test;

// Each test snapshots what the player holds, acts on the menu and compares afterwards, so a lost
// payment and a double one both fail. The usual path is ShowReward, some stepped time for the
// buttons to come in, then a claim, started either by a tap through ClaimAndWait or by calling the
// video callback directly. Amount vectors, the Holdings array and the currency loops share one
// index, the integer value of Currency. The last two tests leave claiming aside and check a single
// node and the pause menu's reward row.
constexpr int kCurrencies = static_cast<int>(Currency::Count);

// Two snapshots compared with EXPECT_EQ must match exactly in every currency, which suits the
// places where nothing may have been paid. Paid amounts are compared entry by entry with
// EXPECT_FLOAT_EQ instead.
std::array<float, kCurrencies> Holdings() {
    std::array<float, kCurrencies> held{};
    for (int c = 0; c < kCurrencies; ++c) held[c] = Progress::GetGameCurrency(static_cast<Currency>(c));
    return held;
}

class RewardMenuTest : public MenuSceneTest {
protected:
    // Skips expired references and hidden nodes but keeps the order of m_nodes, so entry i of the
    // result is the i-th shown node and can be matched with the i-th expected currency and
    // position.
    std::vector<BrevantGRewardNode*> ShownNodes() const {
        std::vector<BrevantGRewardNode*> shown;
        for (const auto& ref : m_reward->m_nodes)
            if (BrevantGRewardNode* node = ref.Get(); node && node->IsShown()) shown.push_back(node);
        return shown;
    }

    /// Claims with a tap and runs until the menu closed; checks on every frame that it does not
    /// close while items are still in flight. The frames it took, -1 when it never closed.
    int ClaimAndWait(const char* button) {
        // A tap that fails gives the same -1 as a menu that never closes, so ASSERT_GE(..., 0) in
        // the callers catches both.
        if (!TapButton(button)) return -1;
        for (int frame = 0; frame < 600; ++frame) {
            if (!m_reward->IsEnabled()) return frame;
            // Sampled before the step on purpose: if items were flying when the frame began, the
            // menu must still be enabled when it ends, even if the last item lands within that
            // frame.
            const bool flying = m_reward->m_topBarHandler->IsCollecting();
            Step();
            if (flying) {
                EXPECT_TRUE(m_reward->IsEnabled()) << "closed with items in the air";
            }
        }
        return -1;
    }
};

TEST_F(RewardMenuTest, ShowsOneNodePerPositiveAmountCentredInARow) {
    struct Case {
        const char* what;
        std::vector<int> amounts;
        bool opens;
        std::vector<Currency> currencies;
        std::vector<float> xs;
    };
    // The expected positions put the shown nodes 120 apart around 0, whatever currencies they
    // stand for: node i of n lies at (i - (n - 1) / 2) * 120. Two nodes give -60 and 60, five run
    // from -240 to 240, and a lone star sits at 0 although its amount is the last in the list.
    const Case cases[] = {
        {"nothing at all", {}, false, {}, {}},
        {"only zeros", {0, 0, 0, 0, 0}, false, {}, {}},
        {"negative amounts count as none", {-4, 0, -1, 0, 0}, false, {}, {}},
        {"coins and skin parts",
         {10, 0, 3, 0, 0},
         true,
         {Currency::Coin, Currency::CharSkin},
         {-60.0f, 60.0f}},
        {"one star", {0, 0, 0, 0, 7}, true, {Currency::Star}, {0.0f}},
        {"every currency",
         {1, 2, 3, 4, 5},
         true,
         {Currency::Coin, Currency::Diamond, Currency::CharSkin, Currency::Skill, Currency::Star},
         {-240.0f, -120.0f, 0.0f, 120.0f, 240.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_reward->ShowReward(c.amounts, false), c.opens);
        EXPECT_EQ(m_reward->IsEnabled(), c.opens);
        Step();
        const std::vector<BrevantGRewardNode*> shown = ShownNodes();
        // Has to stop the test on a mismatch, because the loop below uses the node's position to
        // index c.currencies and c.xs.
        ASSERT_EQ(shown.size(), c.currencies.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->m_currency, c.currencies[i]);
            // Looks the amount up by currency, not by node position: in the coins and skin parts
            // case the second node is CharSkin, whose index 2 gives 3.
            const int amount = c.amounts[static_cast<std::size_t>(c.currencies[i])];
            EXPECT_EQ(shown[i]->GetAmount(), amount);
            EXPECT_EQ(shown[i]->m_amountText->text, std::to_string(amount));
            EXPECT_EQ(
                shown[i]->m_icon->sprite,
                eng::SpriteRegistry::Find("InlineIcon/" + std::to_string(static_cast<int>(c.currencies[i]))));
            EXPECT_FLOAT_EQ(shown[i]->GetComponent<eng::RectTransform>()->AnchoredPosition().x, c.xs[i]);
        }
        // All cases share one menu, so it is closed and given a second to settle before the next
        // case opens it.
        m_reward->Enable(false);
        StepSeconds(1.0f);
    }
}

TEST_F(RewardMenuTest, ClaimCreditsEveryCurrencyOnceAndClosesAfterTheFlight) {
    const std::vector<int> amounts = {25, 0, 3, 0, 2};
    const auto before = Holdings();
    ASSERT_TRUE(m_reward->ShowReward(amounts, false));
    Step();
    EXPECT_FLOAT_EQ(m_reward->m_canvasGroup->alpha, 1.0f) << "shown at full opacity at once, no fade";
    EXPECT_FALSE(FindActive("CollectAdButton")) << "no doubling offered";
    // Long enough for the claim button to finish its entrance, which IsMovedIn confirms below.
    StepSeconds(2.0f);
    EXPECT_EQ(Holdings(), before) << "nothing is paid before the claim";
    EXPECT_TRUE(m_reward->m_claimButton->IsMovedIn());

    ASSERT_GE(ClaimAndWait("CollectButton"), 0);
    const auto after = Holdings();
    // Covers the zero entries too, so a payment into the wrong currency fails as well: the gains
    // must be exactly 25, 0, 3, 0 and 2.
    for (int c = 0; c < kCurrencies; ++c)
        EXPECT_FLOAT_EQ(after[c] - before[c], static_cast<float>(amounts[c])) << "currency " << c;
    EXPECT_FALSE(m_reward->m_topBarHandler->IsCollecting());

    // Fading out, the menu pays nothing more.
    StepSeconds(1.0f);
    EXPECT_EQ(Holdings(), after);
    EXPECT_FALSE(m_reward->GetEntity().ActiveSelf());
}

TEST_F(RewardMenuTest, ATapWhileItemsStillFlyIntoItsBarIsIgnored) {
    ASSERT_TRUE(m_reward->ShowReward({10, 0, 0, 0, 0}, false));
    StepSeconds(2.0f);
    // Taken before the foreign payment, so both later checks count from here: 40 once the bar is
    // idle, then 50 after the menu's own 10.
    const float coins = Progress::GetGameCurrency(Currency::Coin);
    // Something else pays into the menu's bar: its counter is still busy.
    m_reward->m_topBarHandler->CollectCurrency(Currency::Coin, 40, {270.0f, 480.0f});
    Step();
    ASSERT_TRUE(m_reward->m_topBarHandler->IsCollecting());
    // TapButton's result does not tell whether the menu acted on the tap; the button still being
    // active afterwards shows that it did not.
    ASSERT_TRUE(TapButton("CollectButton"));
    EXPECT_TRUE(FindActive("CollectButton")) << "no claim started";
    // The second claim can only be accepted once the bar is idle. The gain of exactly 40 at that
    // point also shows that the ignored tap was not kept for later.
    ASSERT_GE(StepUntil([this] { return !m_reward->m_topBarHandler->IsCollecting(); }, 600), 0);
    EXPECT_FLOAT_EQ(Progress::GetGameCurrency(Currency::Coin) - coins, 40.0f);

    ASSERT_GE(ClaimAndWait("CollectButton"), 0);
    EXPECT_FLOAT_EQ(Progress::GetGameCurrency(Currency::Coin) - coins, 50.0f);
}

TEST_F(RewardMenuTest, DoublingOfferTakesNoTapWithoutAVideo) {
    // The coordinator is there, but no video has loaded.
    TAVIK::BrevantTAVIKAdsHandler::Initialize();
    const auto before = Holdings();
    ASSERT_TRUE(m_reward->ShowReward({10, 0, 0, 0, 0}, true));
    StepSeconds(0.5f);
    EXPECT_TRUE(m_reward->m_claimx2Button->GetEntity().ActiveSelf()) << "the offer slides in first";
    EXPECT_LT(m_reward->m_claimButton->GetFactor(), 0.01f) << "the plain claim waits 1.5 s";
    // Brings the total to 3 s, well past the plain claim's 1.5 s wait, so both buttons are in
    // place for the taps below.
    StepSeconds(2.5f);

    eng::Button* x2 = m_reward->m_claimx2Button->GetComponent<eng::Button>();
    ASSERT_NE(x2, nullptr);
    EXPECT_FALSE(x2->interactable);
    EXPECT_TRUE(x2->GetComponent<eng::Image>()->grey);
    // The tap is delivered although the button is not interactable, so the proof lies in what
    // follows: the menu stays open, no claim runs and the holdings are unchanged.
    ASSERT_TRUE(TapButton("CollectAdButton"));
    StepSeconds(1.0f);
    EXPECT_TRUE(m_reward->IsEnabled());
    EXPECT_FALSE(m_reward->IsClaiming());
    EXPECT_EQ(Holdings(), before);

    // The plain claim still pays once.
    ASSERT_GE(ClaimAndWait("CollectButton"), 0);
    EXPECT_FLOAT_EQ(Held(Currency::Coin) - before[0], 10.0f);
}

TEST_F(RewardMenuTest, WatchedVideoDoublesEveryAmountAndClaimsHalfASecondLater) {
    const std::vector<int> amounts = {12, 5, 0, 0, 1};
    const auto before = Holdings();
    ASSERT_TRUE(m_reward->ShowReward(amounts, true));
    StepSeconds(3.0f);

    // A skipped video changes nothing; a watched one doubles and claims.
    m_reward->OnVideoRewardCallback(0, false);
    Step();
    EXPECT_TRUE(m_reward->m_claimButton->GetEntity().ActiveSelf());
    EXPECT_TRUE(m_reward->m_claimx2Button->GetEntity().ActiveSelf());

    m_reward->OnVideoRewardCallback(0, true);
    for (BrevantGRewardNode* node : ShownNodes())
        EXPECT_EQ(node->m_amountText->text, std::to_string(node->GetAmount()));
    // 12 coins doubled. The loop above only shows that label and amount agree, so this line pins
    // the actual value.
    EXPECT_EQ(ShownNodes()[0]->GetAmount(), 24);
    EXPECT_FALSE(m_reward->m_claimButton->GetEntity().ActiveSelf()) << "the buttons leave with the claim";
    StepSeconds(0.4f);
    EXPECT_EQ(Holdings(), before) << "the items leave 0.5 s after the video";
    // Waits without ClaimAndWait because the claim starts by itself after the video and there is
    // no button left to tap.
    ASSERT_GE(StepUntil([this] { return !m_reward->IsEnabled(); }, 600), 0);
    const auto after = Holdings();
    for (int c = 0; c < kCurrencies; ++c)
        EXPECT_FLOAT_EQ(after[c] - before[c], 2.0f * static_cast<float>(amounts[c])) << "currency " << c;
    StepSeconds(1.0f);
    EXPECT_EQ(Holdings(), after);
}

TEST_F(RewardMenuTest, OpeningAgainMidClaimStillPaysTheFirstRewardsOnce) {
    const auto before = Holdings();
    ASSERT_TRUE(m_reward->ShowReward({10, 0, 0, 0, 0}, true));
    StepSeconds(3.0f);
    m_reward->OnVideoRewardCallback(0, true); // the claim waits half a second
    // Leaves about 0.3 s of the pending claim's wait, so the next opening arrives before any item
    // has left.
    StepSeconds(0.2f);
    ASSERT_TRUE(m_reward->ShowReward({0, 4, 0, 0, 0}, false));
    // Checked with no step after ShowReward: opening again has to settle the pending 20 coins
    // itself, before the new amounts take over.
    EXPECT_FLOAT_EQ(Held(Currency::Coin) - before[0], 20.0f) << "the doubled coins are not lost";
    // Runs well past the moment the first claim would have fired, so a leftover timer would show
    // up as a closed menu here or as extra coins below.
    StepSeconds(2.0f);
    EXPECT_TRUE(m_reward->IsEnabled()) << "the earlier claim does not close the new opening";
    ASSERT_GE(ClaimAndWait("CollectButton"), 0);
    EXPECT_FLOAT_EQ(Held(Currency::Coin) - before[0], 20.0f);
    EXPECT_FLOAT_EQ(Held(Currency::Diamond) - before[1], 4.0f);
}

TEST_F(RewardMenuTest, NodesEnterFromRandomSidesAfterRandomDelays) {
    BrevantGRewardNode& node = *m_reward->m_nodes[0];
    // The magnitudes are read before the first draw, because SetReward changes the signs of both
    // fields.
    const float offset = std::abs(node.m_movHelper->m_offsetOut.x);
    const float angle = std::abs(node.m_movHelper->m_angle);
    int left = 0, tiltedLeft = 0;
    // With even odds each count averages 100 with a standard deviation of about 7, so the limits
    // of 50 and 150 leave some seven deviations of room and a random failure is practically ruled
    // out.
    for (int i = 0; i < 200; ++i) {
        node.SetReward(5, Currency::Coin, nullptr);
        const BrevantG2MovOnEnable& mover = *node.m_movHelper;
        ASSERT_GE(mover.m_delayTimer, 0.0f);
        ASSERT_LE(mover.m_delayTimer, 0.25f);
        ASSERT_FLOAT_EQ(std::abs(mover.m_offsetOut.x), offset) << "only the sign is drawn";
        ASSERT_FLOAT_EQ(std::abs(mover.m_angle), angle);
        left += mover.m_offsetOut.x < 0.0f;
        tiltedLeft += mover.m_angle < 0.0f;
    }
    EXPECT_GT(left, 50);
    EXPECT_LT(left, 150);
    EXPECT_GT(tiltedLeft, 50);
    EXPECT_LT(tiltedLeft, 150);

    node.SetReward(0, Currency::Coin, nullptr);
    EXPECT_FALSE(node.IsShown()) << "an amount of 0 hides the node";
    node.MultipleAmount(2);
    EXPECT_EQ(node.GetAmount(), 0) << "a hidden node does not multiply";
}

TEST_F(RewardMenuTest, RewardRowSizesItsHolderToTheShownNodes) {
    BrevantGRewardListHelper& row = *m_pause->m_rewardList;
    eng::RectTransform& holder = *row.m_holderRect;
    const float height = holder.SizeDelta().y;
    struct Case {
        std::vector<int> amounts;
        bool shown;
        float width;
    };
    // The shown widths follow 30 + 60 * n for n nodes: 90 for one, 210 for three, 330 for five. A
    // case without rewards leaves the width as it was, hence widthBefore.
    for (const Case& c :
         {Case{{}, false, 0.0f}, Case{{0, 0, 0, 0, 0}, false, 0.0f}, Case{{3, 0, 0, 0, 0}, true, 90.0f},
          Case{{3, 1, 0, 0, 2}, true, 210.0f}, Case{{1, 1, 1, 1, 1}, true, 330.0f}}) {
        SCOPED_TRACE(c.amounts.size());
        const float widthBefore = holder.SizeDelta().x;
        EXPECT_EQ(row.ShowReward(c.amounts, 0, nullptr), c.shown);
        EXPECT_FLOAT_EQ(holder.SizeDelta().x, c.shown ? c.width : widthBefore);
        EXPECT_FLOAT_EQ(holder.SizeDelta().y, height);
        EXPECT_EQ(row.HaveReward(), c.shown);
        for (int cur = 0; cur < kCurrencies; ++cur) {
            const auto i = static_cast<std::size_t>(cur);
            // The bounds test is for the empty list, where every currency must read as 0 instead
            // of indexing past the end.
            const int expected = i < c.amounts.size() && c.amounts[i] > 0 ? c.amounts[i] : 0;
            EXPECT_EQ(row.GetRewardAmount(static_cast<Currency>(cur)), expected);
        }
    }
}

} // namespace
