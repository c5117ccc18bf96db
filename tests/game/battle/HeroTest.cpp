// The hero: where the castles stand at the start of a wave, the chest on the way to the
// opponent castle and its reward, the stars of a won wave, the fall of a lost one, the return to
// idle after an attack and the castle's health at the start of every wave.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BrevantGChestFlag.h"
#include "game/battle/LevelManagerFixture.h"

namespace {

using namespace level_test;
using LM = BrevantGLevelManager;

class HeroTest : public LevelManagerTest {
protected:
    /// Loads the scene with recognisable chest rewards and records rewards and stars.
    LM* LoadBattle() {
        LM* lm = Load();
        lm->m_wave1Rewards = {1, 2, 3, 4, 5};
        lm->m_wave2Rewards = {6, 7, 8, 9, 10};
        lm->Links().showReward = [this](const std::vector<int>& rewards, bool doubled) {
            m_rewards.push_back(rewards);
            EXPECT_TRUE(doubled);
            return true;
        };
        lm->Links().collectCurrency = [this](Currency c, int amount, glm::vec2) {
            if (c == Currency::Star) m_stars += amount;
        };
        Step();
        return lm;
    }

    /// The battle's distances are counted along the field the castles and the hero stand on.
    static float FieldX(const LM* lm, const eng::Transform& t) {
        return lm->m_player->GetTransform().Parent()->InverseTransformPoint(t.Position()).x;
    }

    static float CastleGap(const LM* lm) {
        return FieldX(lm, lm->m_oppCastle->GetTransform()) - FieldX(lm, lm->m_playerCastle->GetTransform());
    }

    static BrevantGChestFlag* Chest(const LM* lm) { return lm->m_player->m_chestFlag.Get(); }

    std::vector<std::vector<int>> m_rewards;
    int m_stars = 0;
};

TEST_F(HeroTest, ChestOnTheWayPaysItsWavesRewardOnce) {
    struct Case {
        int wave;
        std::vector<int> rewards;
    };
    for (const Case& c : {Case{2, {1, 2, 3, 4, 5}}, Case{5, {6, 7, 8, 9, 10}}}) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        Fresh();
        m_rewards.clear();
        m_stars = 0;
        GoTo(0, c.wave);
        LM* lm = LoadBattle();
        ASSERT_TRUE(StartWave(lm));
        m_stars = 0; // the tray's leftover shapes turned into Stars as the battle began
        // The chest lies halfway to an opponent castle moved out to 30.
        EXPECT_NEAR(CastleGap(lm), 30.0f, 1e-3f);
        ASSERT_TRUE(Chest(lm)->GetEntity().ActiveInHierarchy());
        EXPECT_NEAR(FieldX(lm, Chest(lm)->GetTransform()),
                    FieldX(lm, lm->m_oppCastle->GetTransform()) - 15.0f, 1e-3f);

        lm->EndGame(true);
        ASSERT_GE(StepUntil([lm] { return lm->IsGameBoardState(); }, 60 * 30), 0);
        ASSERT_EQ(m_rewards.size(), 1u);
        EXPECT_EQ(m_rewards[0], c.rewards);
        EXPECT_TRUE(Progress::IsChestWaveCollected(0, c.wave));
        EXPECT_FALSE(Chest(lm)->GetEntity().ActiveInHierarchy()) << "the chest shrank away";
        EXPECT_EQ(m_stars, 20) << "a won wave pays twenty stars";
    }
}

TEST_F(HeroTest, ChestWhoseRewardMenuCannotOpenIsKeptForTheNextVisit) {
    GoTo(0, 2);
    LM* lm = LoadBattle();
    lm->Links().showReward = [this](const std::vector<int>& rewards, bool) {
        m_rewards.push_back(rewards);
        return false; // no reward page: nothing could be paid
    };
    ASSERT_TRUE(StartWave(lm));
    lm->EndGame(true);
    ASSERT_GE(StepUntil([lm] { return lm->IsGameBoardState(); }, 60 * 30), 0);
    EXPECT_EQ(m_rewards.size(), 1u) << "the hero still reached the chest";
    EXPECT_FALSE(Progress::IsChestWaveCollected(0, 2));
}

TEST_F(HeroTest, CollectedChestLeavesTheUsualDistanceAndNoChest) {
    Progress::SetChestWaveCollected(0, 2);
    GoTo(0, 2);
    LM* lm = LoadBattle();
    ASSERT_TRUE(StartWave(lm));
    EXPECT_NEAR(CastleGap(lm), 20.0f, 1e-3f);
    EXPECT_FALSE(Chest(lm)->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(lm->BossLeft(), 1) << "the boss still comes on a chest wave";
    lm->EndGame(true);
    ASSERT_GE(StepUntil([lm] { return lm->IsGameBoardState(); }, 60 * 30), 0);
    EXPECT_TRUE(m_rewards.empty());
}

TEST_F(HeroTest, WinWalkStopsShortOfTheOpponentCastle) {
    GoTo(0, 1);
    LM* lm = LoadBattle();
    ASSERT_TRUE(StartWave(lm));
    BrevantGPlayer* hero = lm->m_player.Get();
    lm->EndGame(true);
    ASSERT_GE(StepUntil([hero] { return hero->CurrentAnim() == hero->m_winAnim; }, 60 * 20), 0);
    EXPECT_NEAR(FieldX(lm, hero->GetTransform()), FieldX(lm, lm->m_oppCastle->GetTransform()) - 4.5f, 1e-3f);
    EXPECT_EQ(hero->m_body->GetTransform().LocalPosition(), glm::vec3(0.0f)) << "jumped down first";
    // The next wave starts from here: the player castle slides under the hero.
    ASSERT_GE(StepUntil([lm] { return lm->IsGameBoardState(); }, 60 * 20), 0);
    ASSERT_TRUE(StartWave(lm));
    EXPECT_NEAR(lm->m_playerCastle->GetTransform().Position().x, hero->GetTransform().Position().x, 1e-4f);
}

TEST_F(HeroTest, LostWaveDropsTheHeroAndPlaysDeath) {
    LM* lm = LoadBattle();
    ASSERT_TRUE(StartWave(lm));
    m_stars = 0; // the tray's leftover shapes turned into Stars as the battle began
    BrevantGPlayer* hero = lm->m_player.Get();
    ASSERT_TRUE(FireBattleCard(ShapeInfoType::Enemy, kSoldierId, 0));
    ASSERT_EQ(lm->m_playerCastle->UnitCount(), 1);
    lm->m_playerCastle->TakeDamage(1e6f);
    ASSERT_GE(StepUntil([hero] { return hero->CurrentAnim() == hero->m_dieAnim; }, 60 * 10), 0);
    EXPECT_EQ(hero->m_body->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(lm->m_playerCastle->UnitCount(), 0) << "the fallen castle's soldiers are gone";
    // The death animation (0.7 s) ends well before the scene is loaded again.
    eng::Ref<BrevantGPlayer> heroRef(hero);
    Step(50);
    ASSERT_TRUE(heroRef);
    EXPECT_EQ(hero->CurrentAnim(), hero->m_dieAnim) << "a dead castle's hero does not get up";
    EXPECT_EQ(m_stars, 0);
}

TEST_F(HeroTest, AttackReturnsToIdleUnlessTheCastleIsDead) {
    LM* lm = LoadBattle();
    ASSERT_TRUE(StartWave(lm));
    BrevantGPlayer* hero = lm->m_player.Get();
    hero->Attack();
    EXPECT_FALSE(hero->CurrentAnimLoops());
    EXPECT_NE(hero->CurrentAnim(), hero->m_idleAnim);
    ASSERT_GE(StepUntil([hero] { return hero->CurrentAnim() == hero->m_idleAnim; }, 120), 0);
    EXPECT_TRUE(hero->CurrentAnimLoops());

    lm->m_playerCastle->m_healthDesc.m_amount = 0.0f;
    hero->Attack();
    const std::string attack = hero->CurrentAnim();
    Step(120);
    EXPECT_EQ(hero->CurrentAnim(), attack);
}

TEST_F(HeroTest, EveryWaveStartsWithAWholePlayerCastle) {
    LM* lm = LoadBattle();
    ASSERT_TRUE(StartWave(lm));
    BrevantGCastle* castle = lm->m_playerCastle.Get();
    const float full = static_cast<float>(Progress::Health());
    EXPECT_EQ(castle->m_healthDesc.m_amount, full);
    castle->m_healthDesc.m_amount = 7.0f;
    lm->EndGame(true);
    ASSERT_GE(StepUntil([lm] { return lm->IsGameBoardState(); }, 60 * 30), 0);
    EXPECT_EQ(castle->m_healthDesc.m_amount, 7.0f) << "the board keeps the damage";
    ASSERT_TRUE(StartWave(lm));
    EXPECT_EQ(castle->m_healthDesc.m_amount, full);
}

} // namespace
