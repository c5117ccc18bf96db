// The battle scene run headless with the shipped content and no board: the test fires the cards
// the board would fire, and whole waves are fought out by the real castles, units and hero.

#include <string>

#include <gtest/gtest.h>

#include "game/battle/LevelManagerFixture.h"

namespace {

using namespace level_test;
using LM = BrevantGLevelManager;

class BattleRunTest : public LevelManagerTest {
protected:
    static constexpr int kFramesPerCard = 40;
    static constexpr int kArcherId = 1; // of the shipped catalog
    static constexpr int kMaxWaveFrames = 60 * 240;

    /// Plays the current wave with soldier cards (and a heal now and then) until it ends;
    /// false when it never ended.
    static bool FightWave(LM* lm, bool withArchers = true) {
        if (!StartWave(lm)) return false;
        for (int frame = 0; frame < kMaxWaveFrames && lm->IsPlaying(); ++frame) {
            // Mostly swordsmen, and archers for the opponents' archers that stay out of a sword's
            // reach near the right edge.
            if (frame % kFramesPerCard == 0)
                FireBattleCard(ShapeInfoType::Enemy,
                               withArchers && frame % (kFramesPerCard * 3) == 0 ? kArcherId : kSoldierId, 2);
            if (frame % (kFramesPerCard * 5) == 0) FireBattleCard(ShapeInfoType::Health, 0, 2);
            Step();
        }
        return !lm->IsPlaying();
    }

    /// Waits for the closing of the wave: the board again in this scene, or a new scene.
    static bool WaitForClosing(LM* lm, bool expectReload) {
        if (expectReload) return WaitForReload(lm);
        return StepUntil([lm] { return lm->IsGameBoardState(); }, 60 * 60) >= 0;
    }
};

TEST_F(BattleRunTest, CardsWinNineWavesAndUnlockTheNextBattle) {
    LM* lm = Load(false);
    ASSERT_NE(lm, nullptr);
    Step();
    ASSERT_TRUE(lm->IsGameBoardState());
    ASSERT_EQ(Progress::LastBattleIndex(), 0);

    int castlesBroken = 0;
    for (int wave = 0; wave < Progress::MAX_WAVE; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave));
        ASSERT_EQ(Progress::WaveIndex(), wave);
        const float coinsBefore = Progress::GetGameCurrency(Currency::Coin, 0);
        ASSERT_TRUE(FightWave(lm)) << "the wave never ended";
        ASSERT_TRUE(lm->m_playerCastle && !lm->m_playerCastle->IsDeath()) << "the wave was lost";
        // The soldiers reach the opponent castle: its health carries the hits over the waves and
        // its coins fall on the way.
        EXPECT_LT(lm->m_oppCastle->Health(), lm->m_oppCastle->FullHealth());
        const bool last = wave == Progress::MAX_WAVE - 1;
        // The store moved on at once, and wrote it through.
        EXPECT_EQ(Progress::WaveIndex(), last ? 0 : wave + 1);
        EXPECT_EQ(eng::Prefs::GetInt(Progress::CURR_WAVE, -1), last ? 0 : wave + 1);
        const bool broken = lm->m_oppCastle->IsDeath();
        ASSERT_TRUE(WaitForClosing(lm, last || broken));
        EXPECT_GT(Progress::GetGameCurrency(Currency::Coin, 0), coinsBefore) << "coins from the hits";
        if (broken && !last) {
            // A castle broken inside the battle reloads the scene, which goes straight on to the
            // next wave's board with a whole opponent castle.
            ++castlesBroken;
            lm = LM::I();
            ASSERT_NE(lm, nullptr);
            Wire(*lm);
            Step();
            ASSERT_TRUE(lm->IsGameBoardState()) << "no detour over the home screen";
            EXPECT_FALSE(lm->m_oppCastle->IsDeath());
        } else if (!last) {
            EXPECT_EQ(LM::I(), lm) << "waves inside a battle keep the scene";
        }
    }
    EXPECT_GE(castlesBroken, 1) << "a strong army breaks the castle";

    // The ninth wave finished the battle: the next one is unlocked and current, from wave 0.
    EXPECT_EQ(Progress::CurrBattleIndex(), 1);
    EXPECT_EQ(Progress::LastBattleIndex(), 1);
    EXPECT_EQ(eng::Prefs::GetInt(Progress::LAST_BATTLE, -1), 1);
    LM* next = LM::I();
    ASSERT_NE(next, nullptr);
    Wire(*next);
    Step();
    EXPECT_TRUE(next->IsGameBoardState());
}

TEST_F(BattleRunTest, SwordsmenAloneEndAWaveOfShootersStandingBehindTheirCastle) {
    // Opponents that shoot stop where they walk in, at the right edge. On a chest wave their
    // castle stands far off, near that edge, so they stand inside or behind its body, past where
    // a swordsman may walk: the swordsmen take the castle instead of waiting on them for ever.
    GoTo(1, 2);
    ASSERT_TRUE(Progress::IsChestWave());
    LM* lm = Load(false);
    ASSERT_NE(lm, nullptr);
    auto& opponents = lm->m_gameplayResources->m_enemiesOppNEW;
    std::erase_if(opponents, [](const BrevantGGameplayResources::TemplatePtr& t) {
        const BrevantGEnemy* unit = t ? t->Prototype<BrevantGEnemy>() : nullptr;
        return !unit || !unit->m_haveGun;
    });
    ASSERT_FALSE(opponents.empty()) << "the shipped catalog has opponents that shoot";
    Step();

    ASSERT_TRUE(FightWave(lm, false)) << "the wave never ended";
    EXPECT_FALSE(lm->m_playerCastle->IsDeath());
    EXPECT_LT(lm->m_oppCastle->Health(), lm->m_oppCastle->FullHealth()) << "the swordsmen hit the castle";
}

TEST_F(BattleRunTest, LostWaveResetsTheWaveAndReloadsTheScene) {
    GoTo(0, 2);
    LM* lm = Load(false);
    ASSERT_NE(lm, nullptr);
    Step();
    ASSERT_EQ(Progress::WaveIndex(), 2);

    // No cards this time, and a castle that cannot take much.
    ASSERT_TRUE(StartWave(lm));
    lm->m_playerCastle->m_healthDesc.SetAmount(3.0f, true);
    ASSERT_GE(StepUntil([lm] { return !lm->IsPlaying(); }, kMaxWaveFrames), 0);
    EXPECT_TRUE(lm->m_playerCastle->IsDeath());
    EXPECT_EQ(Progress::WaveIndex(), 0);
    EXPECT_EQ(eng::Prefs::GetInt(Progress::CURR_WAVE, -1), 0);

    ASSERT_TRUE(WaitForClosing(lm, true));
    LM* fresh = LM::I();
    Wire(*fresh);
    Step();
    EXPECT_TRUE(fresh->IsGameBoardState());
    EXPECT_EQ(Progress::WaveIndex(), 0);
    EXPECT_EQ(Progress::CurrBattleIndex(), 0);
    EXPECT_FALSE(fresh->m_playerCastle->IsDeath()) << "the new scene has a whole castle";
}

} // namespace
