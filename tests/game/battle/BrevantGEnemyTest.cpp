// Units: speed and damage factors, the target check, walking up to a target, the right-screen
// stop, attack pacing (and pause), killing strikes, skeleton timing, and bodies that block each
// other in the physics world.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "game/art/BrevantGUnitBodyArt.h"
#include "game/battle/BattleUnitsFixture.h"

namespace battle_units_test {
namespace {

class EnemyTest : public BattleUnitsTest {};

TEST_F(EnemyTest, SpeedAndDamageFactors) {
    MakeBattle();
    auto soldier = MakeTemplate({.amount = 3.0f});
    auto boss = MakeTemplate({.boss = true});
    BrevantGEnemy* mine = SpawnAt(m_player, *soldier, {-1.0f, 3.0f});
    BrevantGEnemy* theirs = SpawnAt(m_opp, *soldier, {1.0f, 3.0f});
    BrevantGEnemy* big = SpawnAt(m_opp, *boss, {1.0f, -3.0f});
    EXPECT_FLOAT_EQ(mine->GetSpeed(), 1.15f * 1.1f);
    EXPECT_FLOAT_EQ(theirs->GetSpeed(), 1.15f * 0.9f * 1.1f);
    EXPECT_FLOAT_EQ(big->GetSpeed(), 1.15f * 0.9f * 0.9f * 1.1f);
    m_paused = true;
    Step();
    EXPECT_FLOAT_EQ(mine->GetSpeed(), 0.0f);
    m_paused = false;

    EXPECT_FLOAT_EQ(mine->GetDamage(), 3.0f);
    BrevantGPlayerAmountManager::SetSkillLvl(Skill::Attack, 1);
    const float boost = BrevantGPlayerAmountManager::GetSkillValueFactor(Skill::Attack);
    ASSERT_GT(boost, 0.0f);
    EXPECT_FLOAT_EQ(mine->GetDamage(), 3.0f); // the skill needs the unit's own bit
    mine->ActivateAttack();
    EXPECT_FLOAT_EQ(mine->GetDamage(), 3.0f * (1.0f + boost));
}

TEST_F(EnemyTest, TargetCheckKeepsAUnitAndLeavesTheCastleForOne) {
    MakeBattle();
    auto melee = MakeTemplate({.lookAt = 1.0f});
    BrevantGEnemy* attacker = SpawnAt(m_player, *melee, {1.7f, 0.0f}); // touching the castle
    attacker->CheckTarget();
    EXPECT_TRUE(attacker->IsTargetOnCastle());

    // An opponent unit within look distance takes over from the castle...
    BrevantGEnemy* first = SpawnAt(m_opp, *melee, {1.2f, 2.0f});
    attacker->CheckTarget();
    EXPECT_EQ(attacker->GetAttackTarget(), first);
    EXPECT_TRUE(attacker->IsTargetOnEnemy());
    // ...and a unit target is kept, even when another comes first in the list's reach.
    first->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    SpawnAt(m_opp, *melee, {1.7f, -1.0f});
    attacker->CheckTarget();
    EXPECT_EQ(attacker->GetAttackTarget(), first);

    // Once it dies the target is dropped by the unit's own frame, and the next check finds
    // another.
    first->TakeDamage(100.0f);
    Step();
    EXPECT_NE(attacker->GetAttackTarget(), first);
}

TEST_F(EnemyTest, MeleeUnitAboveItsTargetMovesOnlyVerticallyThenStrikes) {
    MakeBattle();
    auto melee = MakeTemplate({.hp = 1000.0f, .lookAt = 0.0f, .physics = false});
    BrevantGEnemy* attacker = SpawnAt(m_player, *melee, {0.2f, 1.5f}); // |dx| 0.2 < 0.26
    BrevantGEnemy* target = SpawnAt(m_opp, *melee, {0.0f, 0.0f});
    attacker->SetAttackTarget(target);
    target->SetAttackTarget(attacker); // it closes in the same way from below
    const int frames = StepUntil([&] { return attacker->IsAttacking(); }, 600);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(Pos(attacker).x, 0.2f, 1e-5f); // the small x offset is ignored
    EXPECT_NEAR(Pos(target).x, 0.0f, 1e-5f);
    const float dy = Pos(attacker).y - Pos(target).y;
    EXPECT_LE(dy, 0.4f + 1e-4f);
    EXPECT_GT(dy, 0.35f); // it stopped at its reach, not on top of the target
    EXPECT_GT(StepUntil([&] { return target->m_healthDesc.m_amount < 1000.0f; }, 120), -1);
}

TEST_F(EnemyTest, RangedUnitStopsAsSoonAsItHasATarget) {
    MakeBattle();
    auto ranged = MakeTemplate({.lookAt = 2.0f, .haveGun = true});
    BrevantGEnemy* archer = SpawnAt(m_player, *ranged, {-1.5f, 0.0f});
    StepUntil([&] { return archer->HaveTarget(); }, 600);
    ASSERT_TRUE(archer->IsTargetOnCastle());
    const float x = Pos(archer).x;
    EXPECT_LE(2.4f - x, 2.0f + 0.02f); // stopped within one frame's walk of its look distance
    EXPECT_GT(2.4f - x, 2.0f - 0.02f);
    Step(60);
    EXPECT_NEAR(Pos(archer).x, x, 0.01f);
}

TEST_F(EnemyTest, PlayerUnitNeverWalksPastTheRightMarker) {
    MakeBattle();
    m_opp->GetEntity().SetActive(false); // nothing to stop it on the way
    auto melee = MakeTemplate({.lookAt = 0.0f, .physics = false});
    BrevantGEnemy* runner = SpawnAt(m_player, *melee, {2.0f, 0.0f});
    Step(600);
    EXPECT_FALSE(runner->HaveTarget());
    EXPECT_LE(Pos(runner).x, 3.5f - 1.0f + 0.01f);
    EXPECT_GE(Pos(runner).x, 3.5f - 1.0f - 0.01f);
}

TEST_F(EnemyTest, AttackPacingUnderPause) {
    MakeBattle();
    auto melee = MakeTemplate({.hp = 1000.0f, .lookAt = 0.0f});
    BrevantGEnemy* attacker = SpawnAt(m_player, *melee, {1.0f, 0.0f});
    attacker->SetAttackTarget(m_opp);
    ASSERT_GT(StepUntil([&] { return attacker->SwingCount() >= 2; }, 600), 0);

    m_paused = true;
    Step(); // the pause takes hold on the level manager's next frame
    const int swings = attacker->SwingCount();
    const float health = m_opp->m_healthDesc.m_amount;
    const glm::vec2 at = Pos(attacker);
    Step(300);
    EXPECT_EQ(attacker->SwingCount(), swings);
    EXPECT_FLOAT_EQ(m_opp->m_healthDesc.m_amount, health);
    EXPECT_EQ(Pos(attacker), at);
    EXPECT_FLOAT_EQ(attacker->AnimationRate(), 0.0f);
    EXPECT_TRUE(attacker->IsAttacking()); // waiting, not ended

    m_paused = false;
    EXPECT_GT(StepUntil([&] { return attacker->SwingCount() > swings; }, 300), 0);
    EXPECT_LT(m_opp->m_healthDesc.m_amount, health);

    // Paused between two swings: the next one waits for the game to go on.
    ASSERT_GT(StepUntil([&] { return attacker->IsAnimationComplete(); }, 300), -1);
    m_paused = true;
    Step();
    const int between = attacker->SwingCount();
    Step(300);
    EXPECT_EQ(attacker->SwingCount(), between);
    EXPECT_TRUE(attacker->IsAnimationComplete()); // no new swing has started
    m_paused = false;
    EXPECT_GT(StepUntil([&] { return attacker->SwingCount() > between; }, 300), 0);
}

TEST_F(EnemyTest, SwingsArePacedByGameTime) {
    MakeBattle();
    auto melee = MakeTemplate({.hp = 1000.0f, .lookAt = 0.0f});
    BrevantGEnemy* attacker = SpawnAt(m_player, *melee, {1.0f, 0.0f});
    attacker->SetAttackTarget(m_opp);
    // Per swing: at most 0.05 s, the 0.6 s animation at rate 1.265 × 0.7, then 0.5..1 s, all
    // over the game speed 1.15.
    const float animation = 0.6f / (1.15f * 1.1f * 0.7f);
    const float shortest = animation + 0.5f / 1.15f;
    const float longest = 0.05f / 1.15f + animation + 1.0f / 1.15f;
    StepUntil([&] { return attacker->SwingCount() >= 1; }, 600);
    const int start = eng::Time::FrameCount();
    StepUntil([&] { return attacker->SwingCount() >= 6; }, 1200);
    const float perSwing = static_cast<float>(eng::Time::FrameCount() - start) / 60.0f / 5.0f;
    // Each wait ends on a frame boundary, so a swing may run a few frames over.
    EXPECT_GE(perSwing, shortest - 0.02f);
    EXPECT_LE(perSwing, longest + 0.1f);
}

TEST_F(EnemyTest, KillingStrikeEndsTheSequenceAtOnce) {
    MakeBattle();
    auto melee = MakeTemplate({.amount = 5.0f, .lookAt = 0.0f, .physics = false});
    auto victimTemplate = MakeTemplate({.hp = 5.0f, .lookAt = 0.0f, .physics = false});
    BrevantGEnemy* attacker = SpawnAt(m_player, *melee, {0.0f, 0.0f});
    BrevantGEnemy* victim = SpawnAt(m_opp, *victimTemplate, {0.3f, 0.0f});
    victim->SetAttackTarget(attacker);
    attacker->SetAttackTarget(victim);
    ASSERT_GT(StepUntil([&] { return victim->IsDeath(); }, 600), 0);
    EXPECT_FALSE(attacker->IsAttacking()); // the same frame as the kill
    EXPECT_EQ(attacker->CurrentAnimation(), BrevantGEnemy::ANIM_WALK);
}

TEST_F(EnemyTest, ShooterSeesItsDeadTargetAndWalksOn) {
    MakeBattle();
    eng::Prefab shot("Shot", [](eng::Entity& root) { root.AddComponent<BrevantGBullet>(); });
    auto gunner =
        MakeTemplate({.amount = 5.0f, .lookAt = 0.0f, .haveGun = true, .physics = false, .bullet = &shot});
    auto preyTemplate = MakeTemplate({.hp = 5.0f, .lookAt = 0.0f, .physics = false});
    BrevantGEnemy* shooter = SpawnAt(m_player, *gunner, {-1.0f, -2.0f});
    BrevantGEnemy* prey = SpawnAt(m_opp, *preyTemplate, {-0.2f, -2.0f});
    shooter->SetAttackTarget(prey);
    ASSERT_GT(StepUntil([&] { return prey->IsDeath(); }, 600), 0);
    Step();
    EXPECT_EQ(shooter->SwingCount(), 1); // one shot, no second one at a dead target
    EXPECT_FALSE(shooter->IsAttacking());
    EXPECT_FALSE(shooter->HaveTarget());
    EXPECT_EQ(shooter->CurrentAnimation(), BrevantGEnemy::ANIM_WALK);
}

TEST_F(EnemyTest, DeadUnitIsDestroyedAfterItsDeathAnimation) {
    MakeBattle();
    auto melee = MakeTemplate({});
    eng::Ref<BrevantGEnemy> unit = SpawnAt(m_opp, *melee, {1.0f, 0.0f});
    unit->TakeDamage(100.0f);
    const int frames = StepUntil([&] { return !unit; }, 300);
    // 0.5 s of death animation, started 0.1 s in, at the unit's animation rate.
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 60);
}

// The shipped sword unit's skeleton (its attachments are our unit sprites).
std::shared_ptr<const eng::SkeletonData> SwordSkeleton() {
    const std::string name = "Unit/unit_sword";
    if (eng::SkeletonDataRegistry::Has(name)) return eng::SkeletonDataRegistry::Find(name);
    BrevantGUnitBodyArt::RegisterAll();
    return eng::SkeletonDataRegistry::LoadFile(
        std::string(BASTION_CONTENT_DIR) + "/skeletons/unit_sword.json", name);
}

TEST_F(EnemyTest, SkeletonBodyStrikesAtHalfTheAttackAnimation) {
    MakeBattle();
    auto skeletal = std::make_shared<eng::Prefab>("Skeletal", [](eng::Entity& root) {
        eng::Entity* look = eng::Entity::Create("Body", &root);
        auto& skel = look->AddComponent<eng::SkeletonAnimation>();
        skel.SetSkeletonData(SwordSkeleton());
        auto& unit = root.AddComponent<BrevantGEnemy>();
        unit.m_info = ShapeInfoData(ShapeInfoType::Enemy, 0, 2.0f, 10.0f, 4.0f);
        unit.m_lookAtDistance = 0.0f;
        unit.m_skel = &skel;
    });
    BrevantGEnemy* attacker = SpawnAt(m_player, *skeletal, {1.0f, 0.0f});
    ASSERT_TRUE(attacker->m_skel->HasSkeleton());
    Step();
    EXPECT_EQ(attacker->CurrentAnimation(), BrevantGEnemy::ANIM_WALK);
    attacker->SetAttackTarget(m_opp);
    ASSERT_GT(StepUntil([&] { return attacker->CurrentAnimation() == BrevantGEnemy::ANIM_ATTACK; }, 60), -1);
    EXPECT_FLOAT_EQ(attacker->m_skel->timeScale, 1.15f * 1.1f * 0.7f);
    ASSERT_GT(StepUntil([&] { return attacker->SwingCount() == 1; }, 120), 0);
    EXPECT_GE(attacker->AnimationTime(), 0.5f * attacker->AnimationEnd());
    EXPECT_LT(attacker->AnimationTime(), 0.5f * attacker->AnimationEnd() + 0.05f);
    EXPECT_FLOAT_EQ(m_opp->m_healthDesc.m_amount, 498.0f);
}

class EnemyPhysicsTest : public BattleUnitsTest {};

TEST_F(EnemyPhysicsTest, OpposingUnitsBlockEachOther) {
    MakeBattle();
    // Neither notices the other (look distance 0), so only their bodies stop them.
    auto blind = MakeTemplate({.lookAt = 0.0f, .attackDistance = 0.0f, .radius = 0.15f});
    BrevantGEnemy* mine = SpawnAt(m_player, *blind, {-0.5f, 0.0f});
    BrevantGEnemy* theirs = SpawnAt(m_opp, *blind, {0.5f, 0.0f});
    Step(300);
    EXPECT_FALSE(mine->HaveTarget());
    EXPECT_LT(Pos(mine).x, Pos(theirs).x);
    const float gap = glm::length(Pos(mine) - Pos(theirs));
    EXPECT_GE(gap, 0.3f - 0.02f);                         // radii 0.15 each: touching, not overlapping
    EXPECT_LE(gap, 0.35f);                                // and they did walk into each other
    EXPECT_FLOAT_EQ(mine->GetRgBoby()->Rotation(), 0.0f); // rotation stays locked
}

TEST_F(EnemyPhysicsTest, SoldiersSpawnedOnOneSpotJostleApart) {
    MakeBattle();
    auto blind = MakeTemplate({.lookAt = 0.0f, .radius = 0.15f});
    BrevantGEnemy* a = SpawnAt(m_player, *blind, {-1.0f, 0.0f});
    BrevantGEnemy* b = SpawnAt(m_player, *blind, {-1.0f, 0.05f});
    Step(30);
    EXPECT_GE(glm::length(Pos(a) - Pos(b)), 0.25f);
}

} // namespace
} // namespace battle_units_test
