// Contacts between circles: blocking and jostling, ignored pairs, the layer matrix, events after
// the step, physics changes made inside callbacks, and the queries.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTestScene.h"

namespace {

using eng::BodyType2D;
using eng::Physics2D;
using physics_test::Body;
using physics_test::Driver;
using physics_test::PhysicsTest;
using physics_test::Recorder;
using Strings = std::vector<std::string>;

// Box2D lets touching shapes sink into each other by about its linear slop (0.005).
constexpr float kOverlapTolerance = 0.02f;

class Collision2DTest : public PhysicsTest {
protected:
    static Body Soldier(const std::string& name, glm::vec2 at, glm::vec2 velocity, float radius = 0.3f) {
        Body b = MakeCircle(name, at, radius);
        b.rb->SetFreezeRotation(true);
        b.entity->AddComponent<Driver>().velocity = velocity;
        return b;
    }
    static float Gap(const Body& a, const Body& b) {
        return glm::distance(a.collider->WorldCenter(), b.collider->WorldCenter()) -
               a.collider->WorldRadius() - b.collider->WorldRadius();
    }
};

TEST_F(Collision2DTest, TwoCirclesDrivenIntoEachOtherBlockAndJostle) {
    struct Case {
        const char* name;
        float dy;       // vertical offset of the right one
        bool slidePast; // an off-centre meeting lets them slip round each other
    };
    const Case cases[] = {{"head on", 0.0f, false}, {"off centre", 0.35f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        Body left = Soldier("left", {-1.0f, 0.0f}, {0.5f, 0.0f});
        Body right = Soldier("right", {1.0f, c.dy}, {-0.5f, 0.0f});
        float worstGap = 1.0f;
        for (int frame = 0; frame < 240; ++frame) {
            Step();
            worstGap = std::min(worstGap, Gap(left, right));
        }
        EXPECT_GT(worstGap, -kOverlapTolerance);
        EXPECT_EQ(left.rb->Rotation(), 0.0f);
        if (c.slidePast) {
            EXPECT_GT(Pos(left).x, Pos(right).x) << "they worked their way round each other";
            EXPECT_GT(std::fabs(Pos(left).y - Pos(right).y), c.dy) << "each shoved the other aside";
        } else {
            EXPECT_LT(Pos(left).x, Pos(right).x) << "neither got through";
            EXPECT_NEAR(Pos(left).x, -0.3f, 0.03f);
            EXPECT_NEAR(Pos(right).x, 0.3f, 0.03f);
        }
    }
}

TEST_F(Collision2DTest, ACrowdPressedTogetherNeverOverlaps) {
    std::vector<Body> crowd;
    for (int i = 0; i < 30; ++i) {
        const glm::vec2 at(eng::Random::Range(-3.0f, 3.0f), eng::Random::Range(-3.0f, 3.0f));
        const glm::vec2 inwards = -0.5f * glm::normalize(at); // the game's walking pace, roughly
        crowd.push_back(Soldier("s" + std::to_string(i), at, inwards, eng::Random::Range(0.2f, 0.35f)));
    }
    Body rock = MakeCircle("rock", {0.0f, 0.0f}, 0.4f, BodyType2D::Static, false);
    RunSteps(250);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        EXPECT_GT(Gap(crowd[i], rock), -kOverlapTolerance) << i;
        for (std::size_t j = i + 1; j < crowd.size(); ++j)
            EXPECT_GT(Gap(crowd[i], crowd[j]), -kOverlapTolerance) << i << " and " << j;
    }
}

TEST_F(Collision2DTest, AnIgnoredPairPassesThroughWhileOthersStillBlock) {
    Body castle = MakeCircle("castle", {0.0f, 0.0f}, 0.6f, BodyType2D::Static, false);
    Body own = Soldier("own", {-2.0f, 0.0f}, {1.0f, 0.0f});
    Body enemy = Soldier("enemy", {-2.0f, 3.0f}, {1.0f, 0.0f});
    Body wall = MakeCircle("wall", {0.0f, 3.0f}, 0.6f, BodyType2D::Static, false);
    Physics2D::IgnoreCollision(castle.collider, own.collider);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(own.collider, castle.collider));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(enemy.collider, wall.collider));
    RunSteps(200); // four seconds at 1 u/s
    EXPECT_GT(Pos(own).x, 1.5f) << "walked through its own castle";
    EXPECT_LT(Pos(enemy).x, -0.85f) << "stopped at the wall";

    // The setting survives a disable and enable, and undoing it makes them collide again.
    own.entity->GetComponent<Driver>()->velocity = {-1.0f, 0.0f};
    own.collider->SetEnabled(false);
    own.collider->SetEnabled(true);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(castle.collider, own.collider));
    Physics2D::IgnoreCollision(own.collider, castle.collider, false);
    RunSteps(200);
    EXPECT_GT(Pos(own).x, 0.85f) << "the castle now stops it on the far side";
}

TEST_F(Collision2DTest, TheLayerMatrixDecidesWhichLayersMeet) {
    Physics2D::IgnoreLayerCollision(3, 5);
    struct Case {
        int moving;
        int standing;
        bool blocked;
    };
    const Case cases[] = {{3, 5, false}, {5, 3, false}, {3, 3, true}, {5, 4, true}, {0, 31, true}};
    float y = 0.0f;
    std::vector<std::pair<Body, const Case*>> runs;
    for (const Case& c : cases) {
        Body mover = Soldier("mover", {-2.0f, y}, {1.0f, 0.0f});
        Body post = MakeCircle("post", {0.0f, y}, 0.5f, BodyType2D::Static, false);
        mover.collider->SetLayer(c.moving);
        post.collider->SetLayer(c.standing);
        runs.push_back({mover, &c});
        y += 3.0f;
    }
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, 3));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 3));
    RunSteps(200);
    for (const auto& [mover, c] : runs) {
        SCOPED_TRACE(std::to_string(c->moving) + " against " + std::to_string(c->standing));
        EXPECT_EQ(Pos(mover).x < -0.5f, c->blocked);
    }

    // Switching a layer pair back on, or a collider's layer, applies to contacts from now on.
    Body late = Soldier("late", {-2.0f, -3.0f}, {1.0f, 0.0f});
    Body gate = MakeCircle("gate", {0.0f, -3.0f}, 0.5f, BodyType2D::Static, false);
    late.collider->SetLayer(3);
    gate.collider->SetLayer(5);
    Physics2D::IgnoreLayerCollision(3, 5, false);
    RunSteps(100);
    EXPECT_LT(Pos(late).x, -0.5f);
    gate.collider->SetLayer(0);
    Physics2D::IgnoreLayerCollision(3, 0);
    RunSteps(100);
    EXPECT_GT(Pos(late).x, 0.5f) << "the contact ended once the layers stopped colliding";
}

TEST_F(Collision2DTest, EventsArriveAfterTheStepOnBothSidesAndOnTheBodysEntity) {
    Body sensor = MakeCircle("sensor", {0.0f, 0.0f}, 0.5f, BodyType2D::Static, false);
    sensor.collider->SetIsTrigger(true);
    auto& sensorLog = sensor.entity->AddComponent<Recorder>();

    // The runner's collider hangs on its parent's body: both entities hear its events.
    eng::Entity* holder = eng::Entity::Create("holder");
    holder->GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
    auto& rb = holder->AddComponent<eng::Rigidbody2D>();
    auto& holderLog = holder->AddComponent<Recorder>();
    eng::Entity* runner = eng::Entity::Create("runner", holder);
    auto& runnerCollider = runner->AddComponent<eng::CircleCollider2D>();
    runnerCollider.SetRadius(0.25f);
    auto& runnerLog = runner->AddComponent<Recorder>();
    rb.SetVelocity({2.0f, 0.0f});

    struct Probe : eng::Component, eng::ICollisionHandler {
        bool lockedDuringDelivery = false, transformSynced = false;
        eng::Rigidbody2D* body = nullptr;
        void OnTriggerEnter2D(const eng::Collision2D&) override {
            lockedDuringDelivery = eng::Physics2D::IsLocked(); // changes made now are queued
            transformSynced = glm::vec2(body->GetTransform().Position()) == body->Position();
        }
    };
    auto& probe = sensor.entity->AddComponent<Probe>();
    probe.body = &rb;

    RunSteps(150); // three seconds: through the sensor and out
    EXPECT_EQ(sensorLog.Kinds(), (Strings{"trigger-enter:runner", "trigger-exit:runner"}));
    EXPECT_EQ(runnerLog.Kinds(), (Strings{"trigger-enter:sensor", "trigger-exit:sensor"}));
    EXPECT_EQ(holderLog.Kinds(), runnerLog.Kinds());
    EXPECT_GT(Pos({holder, &rb, nullptr}).x, 3.0f) << "a trigger does not block";
    EXPECT_TRUE(probe.lockedDuringDelivery);
    EXPECT_TRUE(probe.transformSynced) << "handlers see the transforms of the step just made";
    // Step 32 carries the runner in (x = -2 + 32 × 0.04 > -0.75); Box2D sees the overlap when
    // it updates contacts at the start of the next step, and the event follows that step.
    EXPECT_EQ(sensorLog.events[0].step, 33);

    // Solid contacts carry a point and a normal from the receiver towards the other.
    Body a = MakeCircle("a", {10.0f, 5.0f});
    Body b = MakeCircle("b", {12.0f, 5.0f});
    auto& logA = a.entity->AddComponent<Recorder>();
    auto& logB = b.entity->AddComponent<Recorder>();
    a.rb->SetVelocity({1.0f, 0.0f});
    RunSteps(100);
    ASSERT_FALSE(logA.events.empty());
    ASSERT_FALSE(logB.events.empty());
    EXPECT_EQ(logA.events[0].kind + logB.events[0].kind, "enterenter");
    EXPECT_NEAR(logA.events[0].normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(logB.events[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(logA.events[0].point.x, 11.5f, 0.05f); // where the surfaces meet
    EXPECT_EQ(logA.events[0].step, logB.events[0].step);
}

TEST_F(Collision2DTest, ChangesMadeInsideACallbackWaitUntilTheStepIsOver) {
    // On contact the guard destroys the intruder, takes both bodies out and spawns a replacement.
    struct Guard : eng::Component, eng::ICollisionHandler {
        int bodiesDuringCallback = -1;
        bool spawnHadBody = true;
        eng::Ref<eng::Entity> spawned;
        void OnCollisionEnter2D(const eng::Collision2D& c) override {
            if (spawned) return;
            eng::Destroy(&c.otherCollider->GetEntity());
            c.otherRigidbody->SetEnabled(false);
            GetComponent<eng::Rigidbody2D>()->SetEnabled(false);
            eng::Entity* e = eng::Entity::Create("replacement");
            e->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
            auto& rb = e->AddComponent<eng::Rigidbody2D>();
            e->AddComponent<eng::CircleCollider2D>();
            rb.SetVelocity({0.0f, -1.0f});
            spawned = e;
            spawnHadBody = rb.HasBody();
            bodiesDuringCallback = eng::Physics2D::BodyCount();
        }
    };
    Body guard = MakeCircle("guard", {0.0f, 0.0f});
    auto& g = guard.entity->AddComponent<Guard>();
    auto& guardLog = guard.entity->AddComponent<Recorder>();
    const eng::Ref<eng::Entity> intruder = Soldier("intruder", {-2.0f, 0.0f}, {2.0f, 0.0f}).entity;
    Body bystander = MakeCircle("bystander", {0.0f, -1.0f}, 0.45f, BodyType2D::Static, false);
    auto& bystanderLog = bystander.entity->AddComponent<Recorder>();

    RunSteps(60);
    ASSERT_TRUE(g.spawned);
    EXPECT_FALSE(intruder) << "destroyed at the end of its frame";
    EXPECT_EQ(g.bodiesDuringCallback, 3) << "nothing is created or destroyed during delivery";
    EXPECT_FALSE(g.spawnHadBody);
    // Bystander, the guard's collider on a static body of its own, and the replacement; the
    // intruder's collider stood on its own too until its entity was destroyed.
    EXPECT_EQ(Physics2D::BodyCount(), 3);
    EXPECT_TRUE(g.spawned->GetComponent<eng::Rigidbody2D>()->HasBody());
    EXPECT_EQ(g.spawned->GetComponent<eng::Rigidbody2D>()->Velocity(), glm::vec2(0.0f, -1.0f));
    // The guard heard its contact end when the intruder's body went away.
    EXPECT_EQ(guardLog.Kinds(), (Strings{"enter:intruder", "exit:"}));

    // The replacement falls onto the guard and is stopped by it.
    RunSteps(250);
    EXPECT_GT(Pos({g.spawned.Get(), nullptr, nullptr}).y, 0.9f);
    EXPECT_TRUE(bystanderLog.events.empty());
    EXPECT_EQ(guardLog.Kinds().back(), "enter:replacement");
}

TEST_F(Collision2DTest, DisablingOrIgnoringATouchingColliderEndsTheContact) {
    Body a = MakeCircle("a", {0.0f, 0.0f});
    Body b = MakeCircle("b", {0.9f, 0.0f}, 0.5f, BodyType2D::Static, false);
    auto& log = a.entity->AddComponent<Recorder>();
    RunSteps(2);
    ASSERT_EQ(log.Kinds(), (Strings{"enter:b"}));

    b.collider->SetEnabled(false);
    EXPECT_EQ(log.Kinds().size(), 1u) << "held back until after the next step";
    RunSteps(1);
    EXPECT_EQ(log.Kinds(), (Strings{"enter:b", "exit:b"}));

    b.collider->SetEnabled(true);
    RunSteps(1);
    Physics2D::IgnoreCollision(a.collider, b.collider);
    RunSteps(1);
    EXPECT_EQ(log.Kinds(), (Strings{"enter:b", "exit:b", "enter:b", "exit:b"}));
}

TEST_F(Collision2DTest, AHandlerAddedWhileTwoCollidersTouchHearsThemPart) {
    // With no handler alive the world steps without gathering events; one that comes while the
    // contact lasts hears only its end, as it would had the start been told to nobody.
    Body a = MakeCircle("a", {0.0f, 0.0f});
    MakeCircle("b", {0.9f, 0.0f}, 0.5f, BodyType2D::Static, false);
    ASSERT_EQ(eng::ICollisionHandler::LiveCount(), 0);
    RunSteps(2);
    auto& log = a.entity->AddComponent<Recorder>();
    EXPECT_EQ(eng::ICollisionHandler::LiveCount(), 1);
    RunSteps(2);
    EXPECT_TRUE(log.events.empty()) << "the contact began before anyone listened";

    a.entity->AddComponent<Driver>().velocity = {-3.0f, 0.0f};
    RunSteps(30);
    EXPECT_EQ(log.Kinds(), (Strings{"exit:b"}));
}

TEST_F(Collision2DTest, OverlapCircleAndRaycastHonourLayersAndTriggers) {
    MakeCircle("near", {2.0f, 0.0f}, 0.5f, BodyType2D::Static, false);
    Body farBody = MakeCircle("far", {5.0f, 0.0f}, 0.5f);
    Body ghost = MakeCircle("ghost", {1.0f, 0.0f}, 0.25f, BodyType2D::Static, false);
    ghost.collider->SetIsTrigger(true);
    farBody.collider->SetLayer(4);

    auto names = [](const std::vector<eng::CircleCollider2D*>& found) {
        Strings out;
        for (auto* c : found) out.push_back(c->Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics2D::OverlapCircle({3.5f, 0.0f}, 1.0f)), (Strings{"far", "near"}));
    EXPECT_EQ(names(Physics2D::OverlapCircle({3.5f, 0.0f}, 0.99f)), Strings{});
    EXPECT_EQ(names(Physics2D::OverlapCircle({3.5f, 0.0f}, 1.0f, ~(1u << 4))), (Strings{"near"}));
    EXPECT_EQ(names(Physics2D::OverlapCircle({1.0f, 0.0f}, 0.1f)), (Strings{"ghost"}));

    auto hit = Physics2D::Raycast({-1.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), "ghost");
    EXPECT_NEAR(hit->distance, 1.75f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircle({1.0f, 0.0f}, 0.1f).size(), 0u);
    hit = Physics2D::Raycast({-1.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), "near");
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);

    struct Ray {
        glm::vec2 origin, direction;
        float distance;
        std::uint32_t mask;
        const char* expected; // "" for no hit
    };
    const Ray rays[] = {
        {{-1, 0}, {1, 0}, 2.4f, Physics2D::kAllLayers, ""}, // stops short
        {{-1, 0}, {1, 0}, 2.6f, Physics2D::kAllLayers, "near"},
        {{-1, 0}, {1, 0}, 100.0f, 1u << 4, "far"},              // only far's layer
        {{2, 0}, {1, 0}, 100.0f, Physics2D::kAllLayers, "far"}, // starts inside near
        {{8, 0}, {-1, 0}, 100.0f, Physics2D::kAllLayers, "far"},
        {{-1, 2}, {1, 0}, 100.0f, Physics2D::kAllLayers, ""}, // passes above
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.expected);
        auto h = Physics2D::Raycast(r.origin, r.direction, r.distance, r.mask);
        EXPECT_EQ(h ? h->collider->Name() : std::string(), r.expected);
    }

    // Moved bodies are found where they went.
    farBody.rb->SetVelocity({0.0f, 1.0f});
    RunSteps(50);
    EXPECT_EQ(names(Physics2D::OverlapCircle({5.0f, 1.0f}, 0.1f)), (Strings{"far"}));
}

} // namespace
