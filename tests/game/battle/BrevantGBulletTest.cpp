// Projectiles: straight and lobbed flight in game time, hits, targets that die in flight,
// arrows that stick in units, and pause.

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/art/BrevantGUnitBodyArt.h"
#include "game/battle/BattleUnitsFixture.h"
#include "game/battle/BrevantG2EffectHandler.h"
#include "game/battle/BrevantGBulletArrow.h"
#include "game/battle/BrevantGBulletBomb.h"
#include "game/battle/BrevantGBulletBombCanon.h"
#include "game/battle/BrevantGEffectLibrary.h"

namespace battle_units_test {
namespace {

// Fires the four kinds of projectile at units and castles in a running battle and steps frames
// until they hit, stick or leave. Fire builds the projectile, fills in its fields and launches it
// with Shoot. The tests then follow it through an eng::Ref, which turns false once the projectile
// is destroyed. Health left on the target counts the hits, and the level manager's effect handler,
// replaced where a test needs a fresh count, counts the effects.
enum class Kind { Straight, Arrow, Bomb, Cannon };

const char* KindName(Kind k) {
    switch (k) {
    case Kind::Straight: return "straight";
    case Kind::Arrow: return "arrow";
    case Kind::Bomb: return "bomb";
    default: return "cannon";
    }
}

class BulletTest : public BattleUnitsTest {
protected:
    void SetUp() override {
        BattleUnitsTest::SetUp();
        // Must come before the next line, as it creates the level manager that receives the effect
        // handler.
        MakeBattle();
        m_lm->m_effectHandler = BrevantG2EffectHandler::Create(nullptr);
        // Health 100 outlasts the hits of 7, so what is left tells how many landed: 93 after one,
        // 72 after four. With no body or collider, physics has nothing to push.
        m_target = MakeTemplate({.hp = 100.0f, .lookAt = 0.0f, .physics = false});
    }

    /// A projectile of a kind fired from `from` at a target.
    BrevantGBullet* Fire(Kind kind, glm::vec2 from, BrevantGGameObjEnity* target, float damage = 7.0f,
                         bool autoDestroy = true) {
        eng::Entity* e = eng::Entity::Create(KindName(kind));
        // Placed before Shoot, which takes its aim from where the projectile stands.
        e->GetTransform().SetPosition({from, 0.0f});
        BrevantGBullet* b = nullptr;
        switch (kind) {
        case Kind::Straight: b = &e->AddComponent<BrevantGBullet>(); break;
        case Kind::Arrow: {
            BrevantGUnitBodyArt::RegisterAll();
            auto& arrow = e->AddComponent<BrevantGBulletArrow>();
            auto& picture = e->AddComponent<eng::SpriteRenderer>();
            picture.SetSprite(BrevantGUnitBodyArt::SHOT_ARROW);
            arrow.m_arrowSpriteRenderer = &picture;
            // The picture the arrow changes to once it sticks; the sticking test checks for it by
            // name.
            arrow.m_arrowHitSpr = BrevantGUnitBodyArt::SHOT_ARROW_STUCK;
            b = &arrow;
            break;
        }
        case Kind::Bomb: b = &e->AddComponent<BrevantGBulletBomb>(); break;
        case Kind::Cannon: b = &e->AddComponent<BrevantGBulletBombCanon>(); break;
        }
        // The fields are set before Shoot, so the projectile is complete when its flight starts.
        b->m_autoDestroy = autoDestroy;
        b->m_explosionEffect = BrevantGEffectLibrary::Get(BrevantGEffectLibrary::EXPLOSION);
        b->Shoot(target, damage);
        return b;
    }

    std::shared_ptr<eng::Prefab> m_target;
};

TEST_F(BulletTest, EveryKindHitsOnceWithItsDamage) {
    for (Kind kind : {Kind::Straight, Kind::Arrow, Kind::Bomb, Kind::Cannon}) {
        SCOPED_TRACE(KindName(kind));
        BrevantGEnemy* target = SpawnAt(m_opp, *m_target, {1.0f, 0.5f});
        target->SetAttackTarget(m_player); // stands still: a castle target stops it
        m_lm->m_effectHandler = BrevantG2EffectHandler::Create(nullptr); // a fresh count
        // The projectile destroys itself on a hit, so a plain pointer would dangle in the wait
        // below.
        eng::Ref<BrevantGBullet> bullet = Fire(kind, {-0.5f, 0.0f}, target);
        // Read after firing, so an effect played by the launch itself would not pass for the hit
        // effect.
        const int effects = m_lm->m_effectHandler->OneShotCount();
        const int frames = StepUntil([&] { return !bullet; }, 240);
        // Rules out both -1, still flying after 240 frames, and 0, gone before a single step.
        ASSERT_GT(frames, 0);
        EXPECT_FLOAT_EQ(target->m_healthDesc.m_amount, 93.0f);
        EXPECT_EQ(m_lm->m_effectHandler->OneShotCount(), effects + 1); // the hit effect played
        if (kind == Kind::Bomb || kind == Kind::Cannon) {
            // 60 / 1.15 is about 52.2, rounded up to 53, plus one frame: at most 54 frames.
            EXPECT_LE(frames, 1 + static_cast<int>(std::ceil(60.0f / 1.15f))); // within one unit of game time
        }
        eng::Destroy(&target->GetEntity());
        Step();
    }
}

TEST_F(BulletTest, StraightShotAimsAtTheChestAndTurnsToIt) {
    BrevantGEnemy* target = SpawnAt(m_opp, *m_target, {1.0f, 1.0f});
    BrevantGBullet* b = Fire(Kind::Straight, {0.0f, 0.0f}, target);
    const float degrees = std::atan2(b->m_dir.y, b->m_dir.x) * 180.0f / 3.14159265f;
    // From (0, 0) to a unit at (1, 1) is 45°; the 6° leave room for the spread and for the chest
    // not being exactly at the unit's position.
    EXPECT_NEAR(degrees, 45.0f, 6.0f); // a little spread around the chest point
    EXPECT_NEAR(b->GetTransform().EulerAngles().z, degrees, 1e-3f);
    EXPECT_EQ(b->m_startedPos, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(b->m_damage, 7.0f);
}

TEST_F(BulletTest, StraightShotWhoseTargetDiesFliesOnAndLeavesBeyondFour) {
    BrevantGEnemy* target = SpawnAt(m_opp, *m_target, {2.0f, 0.0f});
    target->SetAttackTarget(m_player);
    eng::Ref<BrevantGBullet> bullet = Fire(Kind::Straight, {0.0f, 0.0f}, target);
    Step(10);
    target->TakeDamage(1000.0f);
    // Still short of x 2, which shows that the target died before the shot could reach it.
    const float xAtDeath = bullet->GetTransform().Position().x;
    ASSERT_LT(xAtDeath, 2.0f);
    Step(60);
    ASSERT_TRUE(bullet);
    EXPECT_GT(bullet->GetTransform().Position().x, 2.0f); // passed where its target was
    EXPECT_EQ(bullet->HitCount(), 0);
    // The limit catches a shot that would fly on for ever without a target.
    const int frames = StepUntil([&] { return !bullet; }, 240);
    ASSERT_GT(frames, 0);
}

TEST_F(BulletTest, LobbedShotWhoseTargetDiesExplodesAtOnce) {
    for (Kind kind : {Kind::Bomb, Kind::Cannon}) {
        SCOPED_TRACE(KindName(kind));
        BrevantGEnemy* target = SpawnAt(m_opp, *m_target, {2.0f, 0.0f});
        target->SetAttackTarget(m_player);
        eng::Ref<BrevantGBullet> bullet = Fire(kind, {0.0f, 0.0f}, target);
        Step(10);
        // Swapped in mid-flight and before the kill, so the one effect counted is the explosion.
        m_lm->m_effectHandler = BrevantG2EffectHandler::Create(nullptr); // a fresh count
        const int effects = m_lm->m_effectHandler->OneShotCount();
        target->TakeDamage(1000.0f);
        Step();
        EXPECT_FALSE(bullet);
        EXPECT_EQ(m_lm->m_effectHandler->OneShotCount(), effects + 1); // it went off where it was
        eng::Destroy(&target->GetEntity());
        Step();
    }
}

TEST_F(BulletTest, LobbedShotFollowsAMovingTargetOnItsArc) {
    BrevantGEnemy* target = SpawnAt(m_opp, *m_target, {2.0f, 0.0f}); // walks left, nothing to fight
    eng::Ref<BrevantGBullet> bomb = Fire(Kind::Bomb, {0.0f, 0.0f}, target);
    float highest = 0.0f;
    const int frames = StepUntil(
        [&] {
            // The check also runs on the frame the bomb is gone, hence the test before reading its
            // position.
            if (bomb) highest = std::max(highest, bomb->GetTransform().Position().y);
            return !bomb;
        },
        120);
    ASSERT_GT(frames, 0);
    EXPECT_FLOAT_EQ(target->m_healthDesc.m_amount, 93.0f);
    // The floor is 1.2 × 1.7 × 0.9 = 1.836. The target starts 2 away but walks closer during the
    // flight, so the full 1.2 × 2 = 2.4 can't be expected.
    EXPECT_GT(highest, 1.2f * 1.7f * 0.9f); // about 1.2 × the distance at the top of the arc
}

TEST_F(BulletTest, NonDestroyingArrowSticksInAUnitButNotInACastle) {
    BrevantGEnemy* target = SpawnAt(m_opp, *m_target, {1.0f, 0.0f});
    target->SetAttackTarget(m_player);
    eng::Ref<BrevantGBullet> stuck = Fire(Kind::Arrow, {0.0f, 0.0f}, target, 7.0f, false);
    ASSERT_GT(StepUntil([&] { return stuck->HitCount() == 1; }, 120), 0);
    Step(30);
    ASSERT_TRUE(stuck);
    EXPECT_TRUE(stuck->IsStuck());
    EXPECT_FALSE(stuck->Enabled()); // its flight has stopped
    // As a child of the unit's chest, the arrow moves along with the unit.
    EXPECT_EQ(stuck->GetEntity().Parent(), target->GetChestTM());
    EXPECT_EQ(stuck->GetComponent<eng::SpriteRenderer>()->sprite->name,
              BrevantGUnitBodyArt::SHOT_ARROW_STUCK);
    EXPECT_FLOAT_EQ(target->m_healthDesc.m_amount, 93.0f);

    // Fired with the same setting as the arrow that stuck, yet a castle hit removes it: 500 - 7 =
    // 493.
    eng::Ref<BrevantGBullet> atCastle = Fire(Kind::Arrow, {1.5f, 0.0f}, m_opp, 7.0f, false);
    ASSERT_GT(StepUntil([&] { return !atCastle; }, 120), 0);
    EXPECT_FLOAT_EQ(m_opp->m_healthDesc.m_amount, 493.0f);

    // The stuck arrow goes with its unit.
    target->TakeDamage(1000.0f);
    // More than 0 frames also means that the arrow was still there right after the killing blow.
    ASSERT_GT(StepUntil([&] { return !stuck; }, 300), 0);
}

TEST_F(BulletTest, PausedProjectilesStandStill) {
    BrevantGEnemy* target = SpawnAt(m_opp, *m_target, {2.0f, 0.0f});
    target->SetAttackTarget(m_player);
    std::vector<eng::Ref<BrevantGBullet>> shots;
    for (Kind kind : {Kind::Straight, Kind::Arrow, Kind::Bomb, Kind::Cannon})
        shots.emplace_back(Fire(kind, {0.0f, 0.0f}, target));
    Step(5);
    m_paused = true;
    Step(); // the level manager raises the pause flag
    // Recorded after the step that raises the flag, because shots may still move during that
    // frame.
    std::vector<glm::vec3> at;
    for (const auto& s : shots) at.push_back(s->GetTransform().Position());
    // Far longer than the 54 frames a lobbed shot has for its whole flight, so one that ignored
    // the pause would have landed.
    Step(120);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        ASSERT_TRUE(shots[i]);
        EXPECT_EQ(shots[i]->GetTransform().Position(), at[i]);
    }
    m_paused = false;
    EXPECT_GT(StepUntil([&] { return !shots[0] && !shots[1] && !shots[2] && !shots[3]; }, 240), 0);
    // All four shots go on after the pause and hit once each: 100 - 28 = 72.
    EXPECT_FLOAT_EQ(target->m_healthDesc.m_amount, 100.0f - 4 * 7.0f);
}

} // namespace
} // namespace battle_units_test
