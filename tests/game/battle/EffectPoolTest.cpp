// Combined effects, the effect pools (reuse, growth to 11, the restart of the first instance once
// all are busy) and the handler's one-shot effects.

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/common/BrevantTAVIKCombineEffect.h"
#include "game/battle/BrevantG2EffectGroup.h"
#include "game/battle/BrevantG2EffectHandler.h"
#include "game/battle/BrevantGEffectLibrary.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantG2EffectGroup;
using Brevant::BrevantG2EffectHandler;
using Brevant::BrevantGEffectLibrary;
using Brevant::TAVIK::BrevantTAVIKCombineEffect;

// An effect of two emitters: a long-running one (until stopped) or a short burst.
eng::Prefab MakeTemplate(const std::string& name, bool endless) {
    // The flag is captured by value because the builder runs after MakeTemplate has returned, once
    // for each copy.
    return eng::Prefab(name, [endless](eng::Entity& root) {
        for (int i = 0; i < 2; ++i) {
            eng::Entity* child = eng::Entity::Create("Emitter" + std::to_string(i), &root);
            auto& ps = child->AddComponent<eng::ParticleSystem>();
            // The emitters stay silent until the combined effect starts them; otherwise particles
            // could appear before Play is called.
            ps.playOnAwake = false;
            ps.looping = endless;
            ps.duration = 0.1f;
            // With no steady rate, all particles come from the burst of three at time 0. They live
            // 0.2 s, so the short variant is over after about 12 steps, well within the 60 or 120
            // steps the tests allow.
            ps.emissionRate = 0.0f;
            ps.bursts = {{0.0f, 3}};
            ps.startLifetime = 0.2f;
            ps.startSpeed = 1.0f;
        }
        // Added last, when both emitters exist below the root; the first test expects the
        // component to know two of them.
        root.AddComponent<BrevantTAVIKCombineEffect>();
    });
}

// Pools and the handler take a template by address and copy from it later, so the templates are
// members that last as long as the fixture. The endless one keeps instances busy, the burst one
// lets them finish.
class EffectPoolTest : public testing_support::EngineTest {
protected:
    eng::Prefab m_endless = MakeTemplate("Endless", true);
    eng::Prefab m_burst = MakeTemplate("Burst", false);
};

TEST_F(EffectPoolTest, CombinedEffectStartsItsSystemsFollowsItsNodeAndSwitchesOffWhenDone) {
    eng::Entity* effectEntity = m_burst.Instantiate();
    auto* effect = effectEntity->GetComponent<BrevantTAVIKCombineEffect>();
    ASSERT_EQ(effect->m_particles.size(), 2u);
    eng::Entity* rider = eng::Entity::Create("Rider");
    rider->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});

    // With a node given, the position is an offset from it: (1, 2) plus (0, 0.5) puts the effect
    // at (1, 2.5).
    effect->Play({0.0f, 0.5f, 0.0f}, rider);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effectEntity->GetTransform().Position(), glm::vec3(1.0f, 2.5f, 0.0f));
    for (const auto& ps : effect->m_particles) EXPECT_TRUE(ps->IsPlaying());

    // A second Play while playing changes nothing.
    effect->Play({5.0f, 5.0f, 0.0f}, nullptr);
    // The node is the proof: had the second call been taken, the null passed with it would have
    // replaced the rider.
    EXPECT_EQ(effect->m_followObj, rider);

    rider->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    Step();
    // The effect moves with the rider in the step and keeps its first offset: (-3, 0) plus (0,
    // 0.5).
    EXPECT_EQ(effectEntity->GetTransform().Position(), glm::vec3(-3.0f, 0.5f, 0.0f));

    ASSERT_GE(
        [&] {
            for (int i = 0; i < 120; ++i) {
                // The effect switches its own entity off when its systems are done, so ActiveSelf
                // marks the end. The lambda gives the number of steps taken, or -1 after 120.
                if (!effectEntity->ActiveSelf()) return i;
                Step();
            }
            return -1;
        }(),
        0)
        << "never finished";
    EXPECT_FALSE(effect->IsPlaying());
    // The node is let go at the end, so a reused instance does not carry on following the previous
    // one.
    EXPECT_FALSE(effect->m_followObj);
    for (const auto& ps : effect->m_particles) EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(EffectPoolTest, StopLetsEmittedParticlesFinishAndIsIgnoredOnAStoppedEffect) {
    auto* effect = m_endless.Instantiate()->GetComponent<BrevantTAVIKCombineEffect>();
    effect->Play({0.0f, 0.0f, 0.0f}, nullptr);
    // Gives the burst time to appear; with no live particles the comparison after Stop would prove
    // nothing.
    Step(2);
    const int alive = effect->m_particles.front()->ParticleCount();
    ASSERT_GT(alive, 0);
    // With false, emitting ends at once but living particles remain. No step is taken before the
    // count is compared, so ageing cannot change it.
    effect->Stop(false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->m_particles.front()->IsEmitting());
    EXPECT_EQ(effect->m_particles.front()->ParticleCount(), alive);
    // A restart without reset is possible right away; stopping a stopped effect does nothing.
    effect->Stop(false);
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(effect->m_particles.front()->IsEmitting());
}

TEST_F(EffectPoolTest, AFinishedInstanceIsReused) {
    BrevantG2EffectGroup* group = BrevantG2EffectGroup::Create("Group", nullptr, &m_burst);
    BrevantTAVIKCombineEffect* first = group->PlayEffect({1.0f, 0.0f, 0.0f});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetEntity().Parent(), &group->GetEntity());
    // One second, far longer than the burst needs, so the instance is free again.
    Step(60);
    ASSERT_FALSE(first->IsPlaying());
    BrevantTAVIKCombineEffect* again = group->PlayEffect({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(again, first);
    EXPECT_EQ(group->m_effects.size(), 1u);
    // The instance switched itself off when it finished, so playing it again has to switch its
    // entity back on.
    EXPECT_TRUE(first->GetEntity().ActiveSelf());
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(2.0f, 0.0f, 0.0f));
}

// Uses the endless template so that no instance ever becomes free; with the burst one, a finished
// instance could be reused and the growth would stop.
TEST_F(EffectPoolTest, ThePoolGrowsToElevenThenRestartsItsFirstInstance) {
    BrevantG2EffectGroup* group = BrevantG2EffectGroup::Create("Group", nullptr, &m_endless);
    // The limit of 10 still allows an eleventh instance: the pool stops growing once it holds more
    // than m_maxCount, not when it reaches it.
    ASSERT_EQ(group->m_maxCount, 10);
    std::set<BrevantTAVIKCombineEffect*> seen;
    // The set drops repeated pointers, so a size of 11 proves that each play got an instance of
    // its own.
    for (int i = 0; i < 11; ++i) seen.insert(group->PlayEffect({static_cast<float>(i), 0.0f, 0.0f}));
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(group->m_effects.size(), 11u);
    EXPECT_EQ(group->GetEntity().ChildCount(), 11);
    // Moves the first instance's clock past zero, without which the check for a restart at zero
    // would hold even if nothing had been restarted.
    Step(3);
    BrevantTAVIKCombineEffect* first = group->m_effects.front().Get();
    ASSERT_GT(first->m_particles.front()->SystemTime(), 0.0f);

    // Nothing is free and the pool is full, so the oldest entry is stopped, moved and started
    // again although it was still playing.
    BrevantTAVIKCombineEffect* twelfth = group->PlayEffect({42.0f, 0.0f, 0.0f});
    EXPECT_EQ(twelfth, first);
    EXPECT_EQ(group->m_effects.size(), 11u);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(42.0f, 0.0f, 0.0f));
    EXPECT_EQ(first->m_particles.front()->SystemTime(), 0.0f) << "restarted from the beginning";
}

// A size of 0 or -5 is raised to 1, and the pool may go one over its limit as usual, so four plays
// of a busy effect share two instances.
TEST_F(EffectPoolTest, ANonPositivePoolSizeCountsAsOne) {
    for (int maxCount : {0, -5}) {
        SCOPED_TRACE(maxCount);
        BrevantG2EffectGroup* group = BrevantG2EffectGroup::Create("Group", nullptr, &m_endless, maxCount);
        for (int i = 0; i < 4; ++i) group->PlayEffect();
        EXPECT_EQ(group->m_maxCount, 1);
        EXPECT_EQ(group->m_effects.size(), 2u);
    }
}

TEST_F(EffectPoolTest, InstancesOutsideThePoolAndMissingTemplates) {
    BrevantG2EffectGroup* group = BrevantG2EffectGroup::Create("Group", nullptr, &m_endless);
    eng::Entity* unit = eng::Entity::Create("Unit");
    // Gives a fresh copy below the unit instead of the group. It is not entered in m_effects, so
    // it neither counts towards the limit nor gets reused by PlayEffect.
    BrevantTAVIKCombineEffect* riding = group->GetEffectInstance(unit);
    ASSERT_NE(riding, nullptr);
    EXPECT_EQ(riding->GetEntity().Parent(), unit);
    EXPECT_TRUE(group->m_effects.empty());

    eng::LogCapture log;
    // A group may be created without a template; asking it for an effect then logs a warning and
    // gives null.
    BrevantG2EffectGroup* empty = BrevantG2EffectGroup::Create("Empty", nullptr, nullptr);
    EXPECT_EQ(empty->PlayEffect({0.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_EQ(empty->GetEffectInstance(unit), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no effect template"));

    // A template whose root is no combined effect is refused and its copy removed.
    eng::Prefab plain("Plain", [](eng::Entity&) {});
    BrevantG2EffectGroup* wrong = BrevantG2EffectGroup::Create("Wrong", nullptr, &plain);
    EXPECT_EQ(wrong->PlayEffect(), nullptr);
    // The refused copy is gone after the next step, so the child count is read after it.
    Step();
    EXPECT_EQ(wrong->GetEntity().ChildCount(), 0);
}

// Unlike a group, the handler makes a new copy for each one-shot and destroys it when it ends, so
// a caller must not hold on to the returned pointer.
TEST_F(EffectPoolTest, HandlerOneShotsAreNewEachTimeNamedAsTheTemplateAndReleasedWhenDone) {
    BrevantG2EffectHandler* handler = BrevantG2EffectHandler::Create(nullptr);
    BrevantTAVIKCombineEffect* a = handler->PlayEffect(&m_burst, {1.0f, 1.0f, 0.0f});
    BrevantTAVIKCombineEffect* b = handler->PlayEffect(&m_burst, {2.0f, 1.0f, 0.0f});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetEntity().Name(), "Burst");
    EXPECT_EQ(a->GetEntity().Parent(), &handler->GetEntity());
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(a->m_followObj);
    EXPECT_EQ(b->GetTransform().Position(), glm::vec3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(handler->OneShotCount(), 2);
    // Watches the first effect through a Ref, because the raw pointer is dead once the 60 steps
    // have passed.
    eng::Ref<BrevantTAVIKCombineEffect> ra(a);
    Step(60);
    EXPECT_FALSE(ra);
    // OneShotCount gives the effects still alive, OneShotPlayedCount all those started so far; the
    // second does not go down when an effect ends.
    EXPECT_EQ(handler->OneShotCount(), 0);
    EXPECT_EQ(handler->OneShotPlayedCount(), 2);

    eng::LogCapture log;
    EXPECT_EQ(handler->PlayEffect(nullptr, {0.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "without an effect template"));
}

TEST_F(EffectPoolTest, HandlerNamedPlaysUseTheirOwnPools) {
    BrevantG2EffectHandler* handler = BrevantG2EffectHandler::Create(nullptr);
    using Play = void (BrevantG2EffectHandler::*)(const glm::vec3&, eng::Entity*);
    // Pairs a play method with the pool field that has to serve it. Both are pointers to members,
    // so one loop can go through the pairs on a single handler.
    struct Case {
        const char* name;
        Play play;
        eng::Ref<BrevantG2EffectGroup> BrevantG2EffectHandler::*group;
    };
    const Case cases[] = {
        {"enemy destroy", &BrevantG2EffectHandler::PlayEnemyDestroyEffect,
         &BrevantG2EffectHandler::m_enemyDestroyEffect},
        {"castle", &BrevantG2EffectHandler::PlayCastleExEffect,
         &BrevantG2EffectHandler::m_castleDestroyEffect},
        {"spawn enemy", &BrevantG2EffectHandler::PlaySpawnEnemyEffect,
         &BrevantG2EffectHandler::m_spawnEnemyEffect},
        {"spawn health", &BrevantG2EffectHandler::PlaySpawnHealthEffect,
         &BrevantG2EffectHandler::m_spawnHealthEffect},
        {"spawn shield", &BrevantG2EffectHandler::PlaySpawnShieldEffect,
         &BrevantG2EffectHandler::m_spawnShieldEffect},
        {"shape upgrade", &BrevantG2EffectHandler::PlayShapeUpgradeEffect,
         &BrevantG2EffectHandler::m_shapeUpgradeEffect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrevantG2EffectGroup* group = (handler->*c.group).Get();
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->m_template, nullptr);
        (handler->*c.play)({0.5f, -0.5f, 0.0f}, nullptr);
        // The named pool must hold exactly the one instance just played; a method wired to another
        // pool would leave this one empty.
        ASSERT_EQ(group->m_effects.size(), 1u);
        EXPECT_TRUE(group->m_effects.front()->IsPlaying());
        EXPECT_EQ(group->m_effects.front()->GetTransform().Position(), glm::vec3(0.5f, -0.5f, 0.0f));
    }
    // The riding skill effects come from their pools' templates, outside the pools.
    for (auto group : {handler->m_eSkillAttackEffect, handler->m_eSkillShieldEffect}) {
        ASSERT_TRUE(group);
        eng::Entity* unit = eng::Entity::Create("Unit");
        // The caller starts the copy itself: GetEffectInstance only creates it below the unit,
        // while the named methods above also play.
        BrevantTAVIKCombineEffect* fx = group->GetEffectInstance(unit);
        ASSERT_NE(fx, nullptr);
        fx->Play();
        EXPECT_TRUE(fx->IsPlaying());
    }
}

TEST_F(EffectPoolTest, EveryLibraryEffectPlaysAndFinishes) {
    BrevantG2EffectHandler* handler = BrevantG2EffectHandler::Create(nullptr);
    for (const std::string& name : BrevantGEffectLibrary::Names()) {
        SCOPED_TRACE(name);
        BrevantTAVIKCombineEffect* fx =
            handler->PlayEffect(BrevantGEffectLibrary::Get(name), {0.0f, 0.0f, 0.0f});
        ASSERT_NE(fx, nullptr);
        EXPECT_FALSE(fx->m_particles.empty());
        // One step lets the bursts at time zero come out before the particles are counted.
        Step();
        int particles = 0;
        // Summed over the emitters, so it is enough that one of them shows something in the first
        // step.
        for (const auto& ps : fx->m_particles) particles += ps->ParticleCount();
        EXPECT_GT(particles, 0) << "a burst shows at once";
    }
    // 240 steps at 60 a second, counted from the last effect started; the earlier ones have had a
    // few steps more.
    Step(60 * 4);
    EXPECT_EQ(handler->OneShotCount(), 0) << "every effect ends within four seconds";
    eng::LogCapture log;
    // An unknown name gives null and a warning that contains the name.
    EXPECT_EQ(BrevantGEffectLibrary::Get("NoSuchEffect"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "NoSuchEffect"));
}

} // namespace
