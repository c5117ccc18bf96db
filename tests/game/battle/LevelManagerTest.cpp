// The level manager: opponent counts and difficulty, the spawn schedule with its boss, the game
// speed and its pause rules, the hero holding the schedule back, fired cards, skill bits and the
// state transitions of a wave.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/BrevantGEnemyHealthBar.h"
#include "game/battle/BrevantShapeInfo.h"
#include "game/battle/LevelManagerFixture.h"

namespace {

using namespace level_test;
using LM = BrevantGLevelManager;

// ---- Counts and difficulty ----------------------------------------------------------------

TEST(LevelManagerRules, OpponentCountsPerBattleAndWave) {
    // Board skill at level 0, waves 0..8 of battles 0..3.
    const int expected[4][9] = {{2, 3, 4, 4, 4, 4, 4, 5, 5},
                                {6, 6, 6, 7, 7, 7, 7, 7, 8},
                                {9, 9, 9, 10, 10, 10, 10, 10, 10},
                                {12, 12, 12, 12, 13, 13, 13, 13, 13}};
    for (int b = 0; b < 4; ++b)
        for (int w = 0; w < 9; ++w) {
            SCOPED_TRACE("battle " + std::to_string(b) + " wave " + std::to_string(w));
            EXPECT_EQ(LM::OppEnemyCount(b, w, 0), expected[b][w]);
        }
    // The first wave of the first battle stays at two however strong the Board skill is.
    EXPECT_EQ(LM::OppEnemyCount(0, 0, 10), 2);
    EXPECT_GT(LM::OppEnemyCount(0, 1, 10), LM::OppEnemyCount(0, 1, 0));
}

TEST(LevelManagerRules, DifficultyFactor) {
    struct Case {
        int battle, wave, board;
        float diff;
    };
    const Case cases[] = {
        {0, 0, 0, 0.05f},
        {2, 8, 3, 0.37f},
        {4, 9, 10, 0.115f * 4 + 0.05f + 0.0675f + 0.1f},
        // Waves and skill levels beyond ten add nothing more.
        {0, 30, 0, 0.125f},
        {0, 0, 25, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("battle " + std::to_string(c.battle) + " wave " + std::to_string(c.wave) + " board " +
                     std::to_string(c.board));
        EXPECT_NEAR(LM::DiffFactor(c.battle, c.wave, c.board), c.diff, 1e-6f);
    }
}

TEST_F(LevelManagerTest, DifficultyReadsTheProgressStore) {
    GoTo(2, 8);
    Progress::SetSkillLvl(Skill::Board, 3);
    LM* lm = Load();
    ASSERT_NE(lm, nullptr);
    EXPECT_NEAR(lm->GetDiffFactor(), 0.37f, 1e-6f);
}

// ---- Spawn schedule and bosses ------------------------------------------------------------

TEST_F(LevelManagerTest, ChestWaveSpawnsExactlyOneBossOnceThreeAreCounted) {
    struct Case {
        int battle, wave;
        int bossIndex; // which catalog boss the battle and wave call for
    };
    // ((battle + 1) × chest waves so far − 1) mod 4 bosses.
    const Case cases[] = {{0, 2, 0}, {0, 5, 1}, {1, 2, 1}, {1, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("battle " + std::to_string(c.battle) + " wave " + std::to_string(c.wave));
        Fresh();
        GoTo(c.battle, c.wave);
        LM* lm = Load();
        ASSERT_NE(lm, nullptr);
        Step();
        const int n = LM::OppEnemyCount(c.battle, c.wave, 0);
        ASSERT_TRUE(StartWave(lm));
        EXPECT_EQ(lm->SpawnTotal(), n);
        EXPECT_EQ(lm->SpawnLeft(), n - 2);
        EXPECT_EQ(lm->BossLeft(), 1);

        std::vector<BrevantGEnemy*> spawned;
        BrevantGCastle::OnEnemySpawn.Subscribe([&spawned](BrevantGEnemy* u) {
            if (!u->IsPlayer()) spawned.push_back(u);
        });
        // Keep the opponents from ending the wave at the player's castle while we count.
        lm->m_playerCastle->m_healthDesc.SetAmount(1e6f, true);
        ASSERT_GE(StepUntil([lm] { return lm->SpawnLeft() == 0; }, 60 * 60), 0);
        EXPECT_EQ(lm->BossLeft(), 0);
        ASSERT_EQ(static_cast<int>(spawned.size()), n - 2);
        // The two unspawned units count, so the second spawn finds three counted: the boss.
        int bosses = 0;
        for (std::size_t i = 0; i < spawned.size(); ++i) {
            if (!spawned[i]->IsBoss()) continue;
            ++bosses;
            EXPECT_EQ(i, 1u);
            EXPECT_EQ(spawned[i]->m_info.m_id, kBossIdBase + c.bossIndex);
        }
        EXPECT_EQ(bosses, 1);
    }
}

TEST_F(LevelManagerTest, OrdinaryWaveSpawnsNoBossAndCountsDown) {
    GoTo(0, 1);
    LM* lm = Load();
    Step();
    ASSERT_TRUE(StartWave(lm));
    EXPECT_EQ(lm->SpawnTotal(), 3);
    EXPECT_EQ(lm->SpawnLeft(), 3);
    EXPECT_EQ(lm->BossLeft(), 0);
    // The first spawn waits 5 − 1.5 × difficulty seconds of game time.
    EXPECT_NEAR(lm->m_testSpawnTime, 5.0f - 1.5f * lm->GetDiffFactor(), 0.05f);
    lm->m_playerCastle->m_healthDesc.SetAmount(1e6f, true);
    float prevTimer = lm->m_testSpawnTime;
    int spawns = 0;
    for (int frame = 0; frame < 60 * 40 && lm->SpawnLeft() > 0; ++frame) {
        const int before = lm->SpawnLeft();
        Step();
        if (lm->SpawnLeft() < before) {
            ++spawns;
            // The next spawn comes 2.5 s up to a little under 4 s of game time later.
            EXPECT_GE(lm->m_testSpawnTime, 2.5f);
            EXPECT_LE(lm->m_testSpawnTime, 4.0f);
        } else {
            EXPECT_NEAR(prevTimer - lm->m_testSpawnTime, eng::Time::DeltaTime() * LM::GameSpeed(), 1e-5f);
        }
        prevTimer = lm->m_testSpawnTime;
    }
    EXPECT_EQ(spawns, 3);
    EXPECT_EQ(lm->BossLeft(), 0);
    EXPECT_EQ(lm->OppAlive(), static_cast<int>(lm->m_oppEnemyList.size()));
}

// ---- Game speed ---------------------------------------------------------------------------

TEST_F(LevelManagerTest, GameSpeedAndItsPauseRules) {
    EXPECT_EQ(LM::GameSpeed(), 0.0f) << "no level manager, no game speed";
    // A returning player: the first-play tutorial would own the pause flag.
    Progress::SetTUTShown();
    LM* lm = Load();
    Step();
    lm->SetGameState(GameStatus::Board);
    ASSERT_TRUE(lm->IsGameBoardState());
    EXPECT_FLOAT_EQ(LM::GameSpeed(), LM::GAME_SPEED_NORMAL);
    m_speedUp = true;
    EXPECT_FLOAT_EQ(LM::GameSpeed(), LM::GAME_SPEED_FAST);
    m_speedUp = false;

    // Off the battle the pause flag is always cleared, whatever is open.
    m_pauseOpen = true;
    Step();
    EXPECT_FALSE(LM::gameSpeedPaused);
    m_pauseOpen = false;

    ASSERT_TRUE(StartWave(lm));
    struct Case {
        const char* what;
        bool pause, cardInfo, video;
    };
    for (const Case& c : {Case{"pause page", true, false, false}, Case{"card info", false, true, false},
                          Case{"rewarded video", false, false, true}}) {
        SCOPED_TRACE(c.what);
        m_pauseOpen = c.pause;
        m_cardInfoOpen = c.cardInfo;
        m_videoPending = c.video;
        Step();
        EXPECT_TRUE(LM::gameSpeedPaused);
        EXPECT_EQ(LM::GameSpeed(), 0.0f);
        m_speedUp = true;
        EXPECT_EQ(LM::GameSpeed(), 0.0f) << "the speed-up does not beat the pause";
        m_speedUp = false;
        const float timer = lm->m_testSpawnTime;
        Step(10);
        EXPECT_EQ(lm->m_testSpawnTime, timer) << "a paused battle's spawn timer stands still";
        m_pauseOpen = m_cardInfoOpen = m_videoPending = false;
        Step();
        EXPECT_FALSE(LM::gameSpeedPaused);
        EXPECT_FLOAT_EQ(LM::GameSpeed(), LM::GAME_SPEED_NORMAL);
    }

    // While the tutorial runs the flag keeps whatever value it had.
    lm->m_isTUTShowing = true;
    m_pauseOpen = true;
    Step();
    EXPECT_FALSE(LM::gameSpeedPaused);
    lm->m_isTUTShowing = false;
    Step();
    EXPECT_TRUE(LM::gameSpeedPaused);
    lm->m_isTUTShowing = true;
    m_pauseOpen = false;
    Step();
    EXPECT_TRUE(LM::gameSpeedPaused);
}

// ---- The hero holds the battle back ---------------------------------------------------------

TEST_F(LevelManagerTest, SpawnTimerWaitsForTheHero) {
    GoTo(0, 1);
    LM* lm = Load();
    Step();
    m_boardMov = 0.0f; // the board has not begun to slide away
    lm->SetGameState(GameStatus::Play);
    const float start = lm->m_testSpawnTime;
    Step(120);
    EXPECT_FALSE(lm->HeroReady());
    EXPECT_FALSE(lm->IsReadyToPlay());
    EXPECT_EQ(lm->m_testSpawnTime, start);

    // Once the board moves the hero slides the castle, pauses and jumps: about 1.43 s of game
    // time, through all of which the timer stands still.
    m_boardMov = 0.5f;
    int frames = 0;
    while (!lm->HeroReady() && frames < 600) {
        EXPECT_EQ(lm->m_testSpawnTime, start);
        Step();
        ++frames;
    }
    ASSERT_TRUE(lm->IsReadyToPlay());
    const float gameSeconds = static_cast<float>(frames) / 60.0f * LM::GAME_SPEED_NORMAL;
    EXPECT_NEAR(gameSeconds, 1.0f / 3.0f + 0.1f + 1.0f, 0.1f);
    Step();
    EXPECT_LT(lm->m_testSpawnTime, start);

    // The hero stands at the castle's marker and rides it.
    BrevantGPlayer* hero = lm->m_player.Get();
    const glm::vec3 marker = lm->m_playerCastle->m_playerMarker->GetTransform().Position();
    EXPECT_NEAR(glm::distance(hero->BodyPosition(), marker), 0.0f, 1e-4f);
}

// ---- Cards and skills ---------------------------------------------------------------------

TEST_F(LevelManagerTest, HealthCardsCapAtFullHealthShieldCardsDoNot) {
    LM* lm = Load();
    Step();
    ASSERT_TRUE(StartWave(lm));
    BrevantGCastle* castle = lm->m_playerCastle.Get();
    const float full = castle->m_healthDesc.m_orgAmount;
    ASSERT_GT(full, 0.0f);

    castle->m_healthDesc.m_amount = full - 4.0f;
    ASSERT_TRUE(FireBattleCard(ShapeInfoType::Health, 0, 0));
    EXPECT_EQ(castle->m_healthDesc.m_amount, full);

    castle->m_healthDesc.m_amount = full - 30.0f;
    ASSERT_TRUE(FireBattleCard(ShapeInfoType::Health, 0, 1)); // level 1: 10 × 2 + 4
    EXPECT_FLOAT_EQ(castle->m_healthDesc.m_amount, full - 30.0f + 24.0f);

    castle->m_shieldDesc.m_amount = 0.0f;
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(FireBattleCard(ShapeInfoType::Shield, 0, 0));
    EXPECT_FLOAT_EQ(castle->m_shieldDesc.m_amount, 30.0f * kShieldCardAmount);
}

TEST_F(LevelManagerTest, FullBoardBonusOnlyForHealthAndShield) {
    LM* lm = Load();
    Step();
    ASSERT_TRUE(StartWave(lm));
    BrevantGCastle* castle = lm->m_playerCastle.Get();
    EXPECT_EQ(lm->GetBonusPercentage(), 0.0f);
    m_boardFull = true;
    EXPECT_FLOAT_EQ(lm->GetBonusPercentage(), 0.05f);

    castle->m_shieldDesc.m_amount = 0.0f;
    ASSERT_TRUE(FireBattleCard(ShapeInfoType::Shield, 0, 0));
    EXPECT_FLOAT_EQ(castle->m_shieldDesc.m_amount, kShieldCardAmount * 1.05f);
    castle->m_healthDesc.m_amount = 10.0f;
    ASSERT_TRUE(FireBattleCard(ShapeInfoType::Health, 0, 0));
    EXPECT_FLOAT_EQ(castle->m_healthDesc.m_amount, 10.0f + kHealthCardAmount * 1.05f);

    // A soldier's strength is its card's, full board or not.
    ASSERT_TRUE(FireBattleCard(ShapeInfoType::Enemy, kSoldierId, 0));
    ASSERT_EQ(castle->UnitCount(), 1);
    EXPECT_FLOAT_EQ(castle->m_list.front()->GetDamage(), 6.0f);
}

TEST_F(LevelManagerTest, SoldierCardsCarryTheWaveSkills) {
    LM* lm = Load();
    Step();
    ASSERT_TRUE(StartWave(lm));
    BrevantGCastle* castle = lm->m_playerCastle.Get();

    // Board, Reroll and CountDown hold no bit, yet every call refreshes the board's skill text.
    for (Skill s : {Skill::Board, Skill::Reroll, Skill::CountDown, Skill::Invalid}) lm->AddSkill(s);
    EXPECT_EQ(lm->SkillFlag(), 0u);
    EXPECT_FALSE(lm->HaveSkillActivated());
    EXPECT_EQ(m_skillTextUpdates, 4);

    ASSERT_TRUE(FireBattleCard(ShapeInfoType::Enemy, kSoldierId, 2));
    ASSERT_EQ(castle->UnitCount(), 1);
    EXPECT_EQ(castle->m_list.back()->m_skillFlag, 0u);
    EXPECT_EQ(castle->m_list.back()->m_info.m_lvlID, 2);
    EXPECT_EQ(castle->m_list.back()->GetEntity().Parent(), lm->m_playerEnemyHolder.Get());

    lm->AddSkill(Skill::Attack);
    lm->AddSkill(Skill::Shield);
    lm->AddSkill(Skill::HP);
    EXPECT_EQ(lm->SkillFlag(), 8u | 16u | 32u);
    EXPECT_TRUE(lm->IsSkillActivated(Skill::HP));
    EXPECT_FALSE(lm->IsSkillActivated(Skill::Board));
    ASSERT_TRUE(FireBattleCard(ShapeInfoType::Enemy, kSoldierId, 0));
    // Only the attack and shield bits reach the unit; the HP bit is for the board's text.
    EXPECT_EQ(castle->m_list.back()->m_skillFlag, 8u | 16u);

    // A unit bought from the HUD gets no skill bits.
    lm->OnSpawnCardClicked(lm->m_gameplayResources->GetEnemyByID(kSoldierId, 0));
    EXPECT_EQ(castle->m_list.back()->m_skillFlag, 0u);

    const int updates = m_skillTextUpdates;
    lm->ClearSkillFlag();
    EXPECT_EQ(lm->SkillFlag(), 0u);
    EXPECT_EQ(m_skillTextUpdates, updates + 1);
}

TEST_F(LevelManagerTest, CardsWaitForTheHeroAndBadCardsAreHarmless) {
    LM* lm = Load();
    Step();
    {
        eng::LogCapture log;
        EXPECT_FALSE(FireBattleCard(ShapeInfoType::Enemy, kSoldierId, 0)) << "no battle yet";
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No battle is ready"));
    }
    ASSERT_TRUE(StartWave(lm));
    eng::LogCapture log;
    EXPECT_FALSE(FireBattleCard(ShapeInfoType::Enemy, 77, 0)) << "no such unit type";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no such card"));
    lm->ExcuteCard(nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "without a card"));
    EXPECT_EQ(lm->m_playerCastle->UnitCount(), 0);
}

// ---- State transitions --------------------------------------------------------------------

TEST_F(LevelManagerTest, FirstFrameGoesHomeOrStraightToTheBoard) {
    struct Case {
        bool tutShown;
        GameStatus expected;
    };
    for (const Case& c : {Case{false, GameStatus::Board}, Case{true, GameStatus::Home}}) {
        SCOPED_TRACE(c.tutShown ? "tutorial shown" : "first launch");
        Fresh();
        if (c.tutShown) Progress::SetTUTShown();
        LM* lm = Load();
        EXPECT_EQ(lm->GameState(), GameStatus::Invalid);
        Step();
        EXPECT_EQ(lm->GameState(), c.expected);
        EXPECT_EQ(Count(BrevantGBattleSignal::HomeEnable), 1);
        EXPECT_EQ(Count(BrevantGBattleSignal::HudOnGameBoardStart), c.tutShown ? 0 : 1);
        EXPECT_GE(Count(BrevantGBattleSignal::RequestAds), 1);
    }
}

TEST_F(LevelManagerTest, WonWaveReturnsToTheBoardInTheSameScene) {
    Progress::SetTUTShown();
    LM* lm = Load();
    Step();
    lm->SetGameState(GameStatus::Board);
    lm->SetGameState(GameStatus::Board); // the same state again changes nothing
    EXPECT_EQ(Count(BrevantGBattleSignal::HudOnGameBoardStart), 1);
    ASSERT_TRUE(StartWave(lm));
    lm->AddSkill(Skill::Attack);

    lm->EndGame(true);
    EXPECT_TRUE(lm->IsBattleEnd());
    EXPECT_EQ(Progress::WaveIndex(), 1);
    EXPECT_EQ(Count(BrevantGBattleSignal::HudOnWaveWin), 1);
    {
        eng::LogCapture log;
        lm->EndGame(true); // a second ending is ignored
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "already ended"));
    }
    EXPECT_EQ(Progress::WaveIndex(), 1);

    // The hero walks to the opponent castle and plants the flag; then the next wave is set up.
    ASSERT_GE(StepUntil([lm] { return lm->IsGameBoardState(); }, 60 * 30), 0);
    EXPECT_EQ(LM::I(), lm) << "no reload after a wave inside the battle";
    EXPECT_EQ(lm->SkillFlag(), 0u);
    EXPECT_FALSE(lm->HeroReady());
    EXPECT_EQ(Count(BrevantGBattleSignal::HudOnGameBoardStart), 1) << "NextWave skips the board start";
    EXPECT_EQ(Count(BrevantGBattleSignal::HudNextWave), 1);
    EXPECT_EQ(Count(BrevantGBattleSignal::OverlayActivate), 1);

    // Play again: the player castle is placed under the hero, the opponent castle 20 further on.
    ASSERT_TRUE(StartWave(lm));
    EXPECT_NEAR(lm->m_oppCastle->GetTransform().LocalPosition().x -
                    lm->m_playerCastle->GetTransform().LocalPosition().x,
                20.0f, 1e-4f);
}

TEST_F(LevelManagerTest, LostWaveResetsTheWaveAndReloads) {
    GoTo(1, 4);
    LM* lm = Load();
    Step();
    ASSERT_TRUE(StartWave(lm));
    lm->EndGame(false); // the pause menu's give-up
    EXPECT_EQ(Progress::WaveIndex(), 0);
    EXPECT_EQ(Progress::CurrBattleIndex(), 1);
    ASSERT_TRUE(WaitForReload(lm));
    Wire(*LM::I());
    Step();
    EXPECT_EQ(LM::I()->GameState(), GameStatus::Board) << "a fresh level manager starts over";
}

TEST_F(LevelManagerTest, CastleDeathsEndTheBattleWithAReload) {
    struct Case {
        const char* name;
        bool playerCastleFalls;
        int waveBefore;
        int waveAfter;
        int battleAfter;
        GameStatus next; // where the reloaded scene goes
    };
    for (const Case& c : {
             Case{"player castle", true, 3, 0, 0, GameStatus::Home},
             // The won wave is not thrown away by a detour over the home screen, whose battle
             // button would start the battle over.
             Case{"opponent castle", false, 3, 4, 0, GameStatus::Board},
             Case{"opponent castle, last wave", false, 8, 0, 1, GameStatus::Home},
         }) {
        SCOPED_TRACE(c.name);
        Fresh();
        Progress::SetTUTShown();
        GoTo(0, c.waveBefore);
        LM* lm = Load();
        Step();
        ASSERT_TRUE(StartWave(lm));
        BrevantGCastle* dead = c.playerCastleFalls ? lm->m_playerCastle.Get() : lm->m_oppCastle.Get();
        dead->TakeDamage(1e6f);
        EXPECT_TRUE(lm->IsBattleEnd());
        EXPECT_EQ(Progress::WaveIndex(), c.waveAfter);
        // Even in the middle of a battle the scene is loaded again.
        ASSERT_TRUE(WaitForReload(lm));
        EXPECT_EQ(Progress::WaveIndex(), c.waveAfter);
        EXPECT_EQ(Progress::CurrBattleIndex(), c.battleAfter);
        LM* fresh = LM::I();
        Wire(*fresh);
        Step();
        EXPECT_EQ(fresh->GameState(), c.next);
        // Only the scene right after the castle fell skips the home screen.
        EXPECT_FALSE(LM::continueAfterCastleWin);
    }
}

TEST_F(LevelManagerTest, ShotLandingAfterTheWaveEndedSparesTheCastle) {
    LM* lm = Load();
    Step();
    ASSERT_TRUE(StartWave(lm));
    lm->EndGame(true);
    BrevantGCastle* opp = lm->m_oppCastle.Get();
    const float hp = opp->Health();
    EXPECT_FALSE(opp->TakeDamage(1e6f));
    EXPECT_FLOAT_EQ(opp->Health(), hp);
    EXPECT_FALSE(opp->IsDeath()) << "the next wave is fought at this castle";
}

TEST_F(LevelManagerTest, ASecondLevelManagerRemovesItself) {
    LM* lm = Load();
    Step();
    eng::Entity* other = eng::Entity::Create("LevelManager2");
    eng::Ref<eng::Entity> otherRef(other);
    {
        eng::LogCapture log;
        other->AddComponent<LM>();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "A second level manager"));
    }
    Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(LM::I(), lm);
    EXPECT_TRUE(lm->IsGameBoardState()) << "the first one carries on undisturbed";
    // Only the first one listens to spawns: a unit is moved under a holder exactly once.
    EXPECT_EQ(BrevantGCastle::OnEnemySpawn.Count(), 1);
}

TEST_F(LevelManagerTest, WavePercentageCountsTheUnspawnedChestPair) {
    GoTo(0, 2);
    LM* lm = Load();
    Step();
    ASSERT_TRUE(StartWave(lm));
    // Four counted, two spawned: the meter starts at 2 / 4.
    EXPECT_FLOAT_EQ(lm->GetWavePercentage(), 0.5f);
}

} // namespace
