// Castles: starting health, spawning (band, screen edge, event, pass-through), the target choice
// for units of the other side, the hit wobble, the coin counter and a death reported once.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/battle/BattleUnitsFixture.h"

namespace battle_units_test {
namespace {

class CastleTest : public BattleUnitsTest {};

TEST_F(CastleTest, StartingHealth) {
    for (int i = 0; i < 3; ++i) BrevantGPlayerAmountManager::UnlockNextBattle();
    BrevantGPlayerAmountManager::SetCurrBattleIndex(3);
    ASSERT_EQ(BrevantGPlayerAmountManager::CurrBattleIndex(), 3);
    BrevantGPlayerAmountManager::SetSkinLvl(CharSkin::Hat, 1); // +5 % health
    BrevantGCastle* opp = MakeCastle(false, 2.4f);
    BrevantGCastle* player = MakeCastle(true, -2.4f);
    EXPECT_FLOAT_EQ(opp->m_healthDesc.m_amount, 1250.0f);
    EXPECT_FLOAT_EQ(opp->m_healthDesc.m_orgAmount, 1250.0f);
    EXPECT_FLOAT_EQ(player->m_healthDesc.m_amount, 105.0f);
    EXPECT_EQ(opp->m_type, GameObjEntityType::Castle);

    // A wave start resets only the player castle; the opponent's carries over.
    player->TakeDamage(30.0f);
    opp->TakeDamage(30.0f);
    BrevantGPlayerAmountManager::SetSkinLvl(CharSkin::Boot, 1); // another 5 %
    player->OnGameStart();
    opp->OnGameStart();
    EXPECT_FLOAT_EQ(player->m_healthDesc.m_amount, 110.0f);
    EXPECT_FLOAT_EQ(player->m_healthDesc.m_orgAmount, 110.0f);
    EXPECT_FLOAT_EQ(opp->m_healthDesc.m_amount, 1220.0f);
    opp->UpdateCastleHealth(); // the player castle's call; the opponent's ignores it
    EXPECT_FLOAT_EQ(opp->m_healthDesc.m_amount, 1220.0f);
}

TEST_F(CastleTest, SpawnPlacesUnitsAndRaisesTheEvent) {
    MakeBattle();
    auto unitTemplate = MakeTemplate({});
    std::vector<BrevantGEnemy*> heard;
    const int id = BrevantGCastle::OnEnemySpawn.Subscribe([&](BrevantGEnemy* unit) {
        // Raised after the unit joined its castle's list.
        EXPECT_TRUE(unit->GetOwned()->HaveEnemy());
        heard.push_back(unit);
    });

    const float edge = 540.0f / 960.0f * 5.0f; // right screen edge, camera at x 0
    for (int i = 0; i < 20; ++i) {
        BrevantGEnemy* mine = m_player->SpawnEnemy(unitTemplate.get());
        BrevantGEnemy* theirs = m_opp->SpawnEnemy(unitTemplate.get());
        ASSERT_TRUE(mine && theirs);
        const glm::vec3 p = mine->GetTransform().Position();
        const glm::vec3 top = m_player->m_spawnTopMarker->GetTransform().Position();
        EXPECT_GE(p.x, top.x - 0.2f);
        EXPECT_LE(p.x, top.x);
        EXPECT_GE(p.y, -0.4f);
        EXPECT_LE(p.y, 0.4f);
        const glm::vec3 q = theirs->GetTransform().Position();
        EXPECT_GE(q.x, edge - 0.2f - 1e-4f); // opponents walk in from the screen edge
        EXPECT_LE(q.x, edge + 1e-4f);
        EXPECT_TRUE(mine->IsPlayer());
        EXPECT_FALSE(theirs->IsPlayer());
        EXPECT_EQ(mine->GetOwned(), m_player);
        EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(m_player->GetCollider(), mine->GetCollider()));
        EXPECT_FALSE(eng::Physics2D::GetIgnoreCollision(m_opp->GetCollider(), mine->GetCollider()));
    }
    EXPECT_EQ(heard.size(), 40u);
    EXPECT_EQ(m_player->UnitCount(), 20);
    BrevantGCastle::OnEnemySpawn.Unsubscribe(id);

    // A handler may unsubscribe itself while the event runs.
    int calls = 0;
    int self = -1;
    self = BrevantGCastle::OnEnemySpawn.Subscribe([&](BrevantGEnemy*) {
        ++calls;
        BrevantGCastle::OnEnemySpawn.Unsubscribe(self);
    });
    m_player->SpawnEnemy(unitTemplate.get());
    m_player->SpawnEnemy(unitTemplate.get());
    EXPECT_EQ(calls, 1);
}

TEST_F(CastleTest, SpawnWithoutAUnitTemplateLogsAndGivesNothing) {
    MakeBattle();
    eng::LogCapture log;
    EXPECT_EQ(m_player->SpawnEnemy(nullptr), nullptr);
    eng::Prefab empty("Empty", [](eng::Entity&) {});
    EXPECT_EQ(m_player->SpawnEnemy(&empty), nullptr);
    EXPECT_FALSE(m_player->HaveEnemy());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no unit template"));
}

TEST_F(CastleTest, TargetChoiceForAUnitOfTheOtherSide) {
    MakeBattle();
    auto melee = MakeTemplate({.lookAt = 2.0f});
    auto ranged = MakeTemplate({.lookAt = 2.0f, .haveGun = true});
    BrevantGEnemy* attacker = SpawnAt(m_player, *melee, {-1.0f, 0.0f});
    BrevantGEnemy* archer = SpawnAt(m_player, *ranged, {0.0f, 1.0f});

    // No opponent units: a melee unit gets the castle only by touching it, a ranged one within
    // its look distance.
    EXPECT_EQ(m_opp->CheckTarget(attacker), nullptr);
    EXPECT_EQ(m_opp->CheckTarget(archer), nullptr); // 2.4 away
    archer->GetTransform().SetPosition({0.5f, 1.0f, 0.0f});
    EXPECT_EQ(m_opp->CheckTarget(archer), m_opp);
    attacker->GetTransform().SetPosition({1.7f, 0.0f, 0.0f}); // 0.15 + 0.6 = 0.75 reach
    EXPECT_EQ(m_opp->CheckTarget(attacker), m_opp);
    attacker->GetTransform().SetPosition({1.6f, 0.0f, 0.0f});
    EXPECT_EQ(m_opp->CheckTarget(attacker), nullptr);

    // Units come first: the first one in spawn order within the look distance (x only).
    BrevantGEnemy* far = SpawnAt(m_opp, *melee, {2.2f, 3.0f});   // x 0.6 from the attacker
    BrevantGEnemy* near = SpawnAt(m_opp, *melee, {1.7f, -3.0f}); // x 0.1
    EXPECT_EQ(m_opp->CheckTarget(attacker), far);
    far->GetTransform().SetPosition({4.0f, 0.0f, 0.0f}); // out of reach now
    EXPECT_EQ(m_opp->CheckTarget(attacker), near);
    EXPECT_EQ(m_opp->CheckTarget(nullptr), nullptr);
}

TEST_F(CastleTest, APassOfTargetChecksChoosesAsEachUnitAlone) {
    // A side's pass reads the other side once for all its units; each unit must still end up
    // with what its own check alone would give, with the other side just moved.
    MakeBattle();
    const std::shared_ptr<eng::Prefab> kinds[] = {MakeTemplate({.lookAt = 2.0f}),
                                                  MakeTemplate({.lookAt = 0.5f}),
                                                  MakeTemplate({.lookAt = 2.0f, .haveGun = true})};
    struct Placed {
        int kind;
        glm::vec2 at;
    };
    struct Layout {
        const char* name;
        std::vector<Placed> player, opp;
    };
    const Layout layouts[] = {
        {"nobody in sight", {{0, {-2.0f, 0.0f}}, {2, {-1.5f, 1.0f}}}, {{0, {1.5f, 0.0f}}}},
        {"first in list order wins",
         {{0, {0.0f, 0.0f}}, {1, {0.4f, 0.0f}}},
         {{0, {1.8f, 1.0f}}, {0, {0.3f, -1.0f}}, {1, {0.1f, 0.0f}}}},
        // Opponents past where player soldiers may walk, or deep in their castle's body.
        {"out of reach",
         {{0, {2.0f, 0.0f}}, {1, {2.3f, 0.3f}}, {2, {2.0f, -0.3f}}},
         {{0, {3.4f, 0.0f}}, {1, {2.4f, 0.05f}}, {0, {1.9f, 0.8f}}}},
        {"touching the castle", {{0, {1.7f, 0.0f}}, {1, {1.8f, 0.2f}}}, {{0, {3.3f, 0.0f}}}},
        {"no opponents", {{0, {1.7f, 0.0f}}, {2, {0.5f, 0.0f}}}, {}},
    };
    const auto shift = [](BrevantGCastle* side, float dx) {
        for (const auto& ref : side->m_list)
            if (BrevantGEnemy* unit = ref.Get()) {
                const glm::vec3 p = unit->GetTransform().Position();
                unit->GetTransform().SetPosition({p.x + dx, p.y, p.z});
            }
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        m_player->NextWave();
        m_opp->NextWave();
        for (const Placed& p : layout.player) SpawnAt(m_player, *kinds[p.kind], p.at);
        for (const Placed& p : layout.opp) SpawnAt(m_opp, *kinds[p.kind], p.at);
        for (const float dx : {0.0f, -0.35f, 0.7f}) {
            SCOPED_TRACE(dx);
            // After the last pass: nothing read then may be used now. The line soldiers stop at
            // and the castle they meet move too.
            shift(m_opp, dx);
            m_marker->GetTransform().SetPosition({3.5f + dx, 0.0f, 0.0f});
            m_opp->GetTransform().SetPosition({2.4f + 0.5f * dx, 0.0f, 0.0f});
            for (BrevantGCastle* side : {m_player, m_opp}) {
                std::vector<BrevantGGameObjEnity*> alone;
                for (const auto& ref : side->m_list) {
                    ref->SetAttackTarget(nullptr);
                    ref->CheckTarget();
                    alone.push_back(ref->GetAttackTarget());
                }
                for (const auto& ref : side->m_list) ref->SetAttackTarget(nullptr);
                side->CheckTarget();
                for (std::size_t i = 0; i < side->m_list.size(); ++i)
                    EXPECT_EQ(side->m_list[i]->GetAttackTarget(), alone[i]) << "unit " << i;
            }
        }
    }
}

TEST_F(CastleTest, HitWobbleAndCoinCounter) {
    MakeBattle();
    Step(); // the first frame without a hit settles the amplitude at 0
    EXPECT_FLOAT_EQ(m_opp->Amp(), 0.0f);
    m_opp->m_shieldDesc.SetAmount(10.0f, true);
    m_opp->TakeDamage(3.0f);
    EXPECT_FLOAT_EQ(m_opp->m_damageForCoin, 2.0f); // counted before the shield absorbs it
    EXPECT_FLOAT_EQ(m_opp->m_healthDesc.m_amount, 500.0f);
    EXPECT_FLOAT_EQ(m_opp->Amp(), 2.5f);
    EXPECT_FLOAT_EQ(m_opp->m_timeSinceBotAttack, 1.0f);
    EXPECT_NEAR(glm::length(m_opp->m_shakeDir), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m_opp->m_shakeDir.y, 0.0f);
    for (int i = 0; i < 4; ++i) m_opp->TakeDamage(1.0f);
    EXPECT_FLOAT_EQ(m_opp->Amp(), 7.5f); // quick hits never tilt further

    Step();
    const glm::vec3 tilt = m_opp->m_holder->GetTransform().LocalEulerAngles();
    EXPECT_GT(glm::length(tilt), 0.0f);
    Step(20); // a third of a second at 3 per second
    EXPECT_FLOAT_EQ(m_opp->m_timeSinceBotAttack, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(m_opp->Amp(), 0.0f);
}

TEST_F(CastleTest, DeathIsReportedOnceAndDeactivatesAFrameLater) {
    MakeBattle();
    auto unitTemplate = MakeTemplate({});
    SpawnAt(m_player, *unitTemplate, {0.0f, 0.0f});
    ASSERT_EQ(BrevantGPlayerAmountManager::WaveIndex(), 0);
    eng::LogCapture log;
    EXPECT_FALSE(m_opp->TakeDamage(499.0f));
    EXPECT_TRUE(m_opp->TakeDamage(5.0f));
    EXPECT_TRUE(m_lm->IsBattleEnd());
    EXPECT_EQ(BrevantGPlayerAmountManager::WaveIndex(), 1); // the level manager heard it once
    EXPECT_FALSE(m_player->HaveEnemy());                    // the winner's units are removed
    EXPECT_FALSE(m_opp->TakeDamage(5.0f));
    EXPECT_TRUE(m_opp->GetEntity().ActiveSelf());
    Step();
    EXPECT_FALSE(m_opp->GetEntity().ActiveSelf());
    EXPECT_EQ(BrevantGPlayerAmountManager::WaveIndex(), 1);
    EXPECT_FALSE(log.Contains("fell after"));
}

TEST_F(CastleTest, EndOfWaveRemovesTheUnits) {
    MakeBattle();
    auto unitTemplate = MakeTemplate({});
    std::vector<eng::Ref<BrevantGEnemy>> units;
    for (int i = 0; i < 3; ++i) units.emplace_back(SpawnAt(m_player, *unitTemplate, {-1.0f, 0.3f * i}));
    units.emplace_back(SpawnAt(m_opp, *unitTemplate, {1.0f, 0.0f}));
    m_player->OnBattleWin();
    EXPECT_FALSE(m_player->HaveEnemy());
    m_opp->NextWave();
    EXPECT_FALSE(m_opp->HaveEnemy());
    Step();
    for (const auto& u : units) EXPECT_FALSE(u);
}

} // namespace
} // namespace battle_units_test
