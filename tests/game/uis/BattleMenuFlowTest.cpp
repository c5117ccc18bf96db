// The level manager's closing sequences running into the menus through their hooks, driven by
// taps: a won wave goes on to the next one, a lost wave and a fallen castle reload the battle,
// and the last wave's win pays the battle's rewards through the reward menu.

#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BrevantGCastle.h"
#include "game/uis/BrevantGAdsBonusHandler.h"
#include "game/uis/BrevantGRewardNode.h"
#include "game/uis/MenuSceneFixture.h"

namespace {

using namespace menu_test;

// Each case follows one ending of a wave: wait for the menu it opens, tap that menu's button, then
// check where the game went. StepUntil gives a negative result when its frame limit runs out,
// hence the checks against 0.
class BattleMenuFlowTest : public MenuSceneTest {};

TEST_F(BattleMenuFlowTest, WonWaveOpensTheWaveMenuAndItsButtonStartsTheNextWave) {
    BrevantGLevelManager* lm = LoadBattle();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(StartWave(lm));
    lm->EndGame(true);
    ASSERT_GE(StepUntil([this] { return m_wave->IsEnabled(); }, 60 * 30), 0);
    StepSeconds(0.5f);
    EXPECT_TRUE(lm->IsBattleEnd()) << "the sequence waits for the menu";
    ASSERT_TRUE(TapButton("ContinueButton"));
    ASSERT_GE(StepUntil([lm] { return lm->IsGameBoardState(); }, 60 * 5), 0);
}

TEST_F(BattleMenuFlowTest, LostWaveOpensTheLoseMenuAndItsButtonReloadsTheBattle) {
    BrevantGLevelManager* lm = LoadBattle();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(StartWave(lm));
    lm->EndGame(false);
    ASSERT_GE(StepUntil([this] { return m_lose->IsEnabled(); }, 60 * 30), 0);
    StepSeconds(0.5f);
    // The reload destroys this level manager, so the raw pointer must not be used after the tap.
    // The Ref turns false once the object is gone, which tells the new instance from the old one.
    const eng::Ref<BrevantGLevelManager> old(lm);
    ASSERT_TRUE(TapButton("ReplayButton"));
    // The battle scene is loaded again at once: a fresh level manager starts at Home.
    ASSERT_GE(StepUntil([old] { return !old && BrevantGLevelManager::I(); }, 60), 0);
    Step();
    EXPECT_TRUE(BrevantGLevelManager::I()->IsHome());
}

TEST_F(BattleMenuFlowTest, LastWaveWonPaysTheBattleRewardsAboveTheWinMenu) {
    // Indices count from zero, so wave 8 is the ninth and last of the battle.
    GoTo(0, 8);
    BrevantGLevelManager* lm = LoadBattle();
    ASSERT_NE(lm, nullptr);
    lm->m_finalRewards = {50, 1, 0, 0, 0};
    lm->m_finishWaveRewards = {10, 0, 2, 0, 1};
    ASSERT_TRUE(StartWave(lm));
    lm->EndGame(true);
    ASSERT_GE(StepUntil([this] { return m_win->IsEnabled(); }, 60 * 30), 0);
    // Checked in the frame the win menu opens, to prove that the rewards come after it and not
    // with it.
    EXPECT_FALSE(m_reward->IsEnabled());
    ASSERT_GE(StepUntil([this] { return m_reward->IsEnabled(); }, 60 * 2), 0)
        << "the rewards follow 1.25 s later";

    std::vector<int> shown(5, 0);
    // Nodes that are not shown leave their slot at 0, and the currency value is the index into the
    // five slots.
    for (const auto& ref : m_reward->m_nodes)
        if (ref->IsShown()) shown[static_cast<std::size_t>(ref->m_currency)] = ref->GetAmount();
    // Final reward plus nine times the wave reward, per currency: 50 + 9 * 10 = 140, 1 + 0 = 1, 0
    // + 9 * 2 = 18, 0, and 0 + 9 * 1 = 9.
    EXPECT_EQ(shown, (std::vector<int>{140, 1, 18, 0, 9})) << "final rewards plus nine finished waves";

    // Read before the claim, so that the difference below holds only what collecting pays.
    const float coins = Held(Currency::Coin);
    const eng::Ref<BrevantGLevelManager> old(lm);
    StepSeconds(3.0f);
    ASSERT_TRUE(TapButton("CollectButton"));
    ASSERT_GE(StepUntil([this] { return !m_reward->IsEnabled(); }, 600), 0);
    EXPECT_FLOAT_EQ(Held(Currency::Coin) - coins, 140.0f);
    ASSERT_GE(StepUntil([old] { return !old && BrevantGLevelManager::I(); }, 60), 0)
        << "then the battle reloads";
}

TEST_F(BattleMenuFlowTest, FallenCastleOpensTheEndBattleMenuThenReloads) {
    BrevantGLevelManager* lm = LoadBattle();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(StartWave(lm));
    // No EndGame call here: the damage to the opponent's castle must start the closing sequence by
    // itself, and it counts as a win.
    lm->m_oppCastle->TakeDamage(1e6f);
    ASSERT_GE(StepUntil([this] { return m_endBattle->IsEnabled(); }, 60 * 30), 0);
    EXPECT_TRUE(m_endBattle->m_winPanel->ActiveSelf());
    // The bonus meter shows only when coins were collected, and it decides which button leaves the
    // menu.
    const bool meter = m_endBattle->m_bonusHandler->GetEntity().ActiveSelf();
    EXPECT_EQ(meter, Progress::CollectedCoins > 0);
    const eng::Ref<BrevantGLevelManager> old(lm);
    StepSeconds(0.5f);
    ASSERT_TRUE(TapButton(meter ? "SkipButton" : "ContinueButton"));
    ASSERT_GE(StepUntil([old] { return !old && BrevantGLevelManager::I(); }, 60), 0);
}

} // namespace
