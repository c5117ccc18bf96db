// Bodies and their transforms: staying still, moving under pushes, locked rotation, teleports,
// kinematic moves, colliders finding their body, scale, reset, and bad input.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTestScene.h"

namespace {

using eng::BodyType2D;
using eng::Physics2D;
using physics_test::Body;
using physics_test::PhysicsTest;

// Expected masses are density times pi r squared; the default circle of radius 0.5 and density 1
// weighs about 0.785.
constexpr float kPi = 3.14159265f;

class Rigidbody2DTest : public PhysicsTest {};

TEST_F(Rigidbody2DTest, BodiesKeepStillWithZeroGravity) {
    EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0.0f));
    Body dynamic = MakeCircle("dynamic", {1.0f, 2.0f});
    Body kinematic = MakeCircle("kinematic", {-3.0f, 0.5f}, 0.5f, BodyType2D::Kinematic);
    Body fixed = MakeCircle("static", {0.0f, -4.0f}, 0.5f, BodyType2D::Static);
    // With `withBody` false the type argument goes unused and `loose.rb` stays null, so only its
    // position may be checked.
    Body loose = MakeCircle("collider only", {4.0f, 4.0f}, 0.5f, BodyType2D::Static, false);
    RunSteps(120);
    // Positions are compared exactly, so even a rounding drift gathered over the 120 steps would
    // fail here.
    EXPECT_EQ(Pos(dynamic), glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(Pos(kinematic), glm::vec2(-3.0f, 0.5f));
    EXPECT_EQ(Pos(fixed), glm::vec2(0.0f, -4.0f));
    EXPECT_EQ(Pos(loose), glm::vec2(4.0f, 4.0f));
    EXPECT_EQ(dynamic.rb->Velocity(), glm::vec2(0.0f));

    // The same scene under gravity: only the dynamic body falls, scaled by its gravity scale.
    Physics2D::SetGravity({0.0f, -10.0f});
    Body light = MakeCircle("light", {6.0f, 0.0f});
    light.rb->SetGravityScale(0.5f);
    RunSteps(50); // one second
    // 50 steps of 0.02 s at -10 give -10 units per second; the gravity scale of 0.5 halves that to
    // -5 for `light`.
    EXPECT_NEAR(dynamic.rb->Velocity().y, -10.0f, 1e-3f);
    EXPECT_NEAR(light.rb->Velocity().y, -5.0f, 1e-3f);
    // One second of free fall covers about 5 units, which takes the body from y = 2 to about -3.
    EXPECT_LT(Pos(dynamic).y, -2.0f);
    EXPECT_EQ(Pos(kinematic), glm::vec2(-3.0f, 0.5f));
    EXPECT_EQ(Pos(fixed), glm::vec2(0.0f, -4.0f));
}

TEST_F(Rigidbody2DTest, APushedBodyMovesAndItsTransformFollowsAfterEachStep) {
    Body b = MakeCircle("pushed", {0.0f, 0.0f}, 0.5f);
    b.entity->GetTransform().SetPosition({0.0f, 0.0f, 3.0f}); // depth is the renderer's, kept
    const float autoMass = kPi * 0.25f;                       // density 1 over a circle of radius 0.5
    EXPECT_NEAR(b.rb->Mass(), autoMass, 1e-5f);

    // An impulse changes the velocity at once by impulse / mass, so the new speed can be read
    // before a step has run. The transform still waits for the step.
    b.rb->AddImpulse({autoMass, 0.0f}); // 1 unit per second
    EXPECT_NEAR(b.rb->Velocity().x, 1.0f, 1e-5f);
    EXPECT_EQ(Pos(b), glm::vec2(0.0f)) << "the transform moves only when the world steps";

    const float dt = eng::Time::FixedDeltaTime();
    RunSteps(10);
    EXPECT_NEAR(b.entity->GetTransform().Position().x, 10 * dt, 1e-5f);
    EXPECT_EQ(b.entity->GetTransform().Position().y, 0.0f);
    // The step writes x and y back to the transform and must leave z as it was set, or sprites
    // would change their depth.
    EXPECT_EQ(b.entity->GetTransform().Position().z, 3.0f);
    EXPECT_EQ(b.rb->Position(), Pos(b));

    // A set mass overrides density: the same impulse then adds half as much speed for mass 2.
    b.rb->SetMass(2.0f);
    EXPECT_FLOAT_EQ(b.rb->Mass(), 2.0f);
    b.rb->AddImpulse({1.0f, 0.0f});
    // Setting the mass keeps the speed of 1.0; the impulse then adds 1 / 2 = 0.5, which makes 1.5.
    EXPECT_NEAR(b.rb->Velocity().x, 1.5f, 1e-5f);
    // Zero is a valid argument here: it drops the set mass and goes back to the one worked out
    // from density and area.
    b.rb->SetMass(0.0f);
    EXPECT_NEAR(b.rb->Mass(), autoMass, 1e-5f);

    // A force acts over the next step: F = m·a for 0.02 s.
    b.rb->SetVelocity({0.0f, 0.0f});
    // The force is mass times 50, so the acceleration is 50 and one step of 0.02 s adds a speed of
    // 1.0. Unlike an impulse it shows only after the step.
    b.rb->AddForce({0.0f, autoMass * 50.0f});
    RunSteps(1);
    EXPECT_NEAR(b.rb->Velocity().y, 50.0f * dt, 1e-4f);
    RunSteps(1);
    EXPECT_NEAR(b.rb->Velocity().y, 50.0f * dt, 1e-4f) << "forces are cleared after a step";

    // Damping slows a free body down.
    b.rb->SetLinearDamping(5.0f);
    RunSteps(25);
    EXPECT_LT(std::fabs(b.rb->Velocity().x), 0.2f);
}

TEST_F(Rigidbody2DTest, TheWorldStepsOncePerFixedStepWhileInstalled) {
    Physics2D::Install(); // a second time: still one step per fixed step
    EXPECT_TRUE(Physics2D::IsInstalled());
    Body b = MakeCircle("walker", {0.0f, 0.0f});
    b.rb->SetVelocity({1.0f, 0.0f});
    const float dt = eng::Time::FixedDeltaTime();
    RunSteps(10);
    EXPECT_NEAR(Pos(b).x, 10 * dt, 1e-5f);

    Physics2D::Uninstall();
    // RunSteps counts the engine's fixed steps, which go on without physics, so the loop ends
    // although the world stands still.
    RunSteps(10);
    EXPECT_NEAR(Pos(b).x, 10 * dt, 1e-5f);
    Physics2D::Step(dt); // by hand it still steps
    EXPECT_NEAR(Pos(b).x, 11 * dt, 1e-5f);
    Physics2D::Install();
    RunSteps(5);
    // 10 steps while installed, 1 by hand and 5 after installing again make 16; the 10 run while
    // uninstalled add nothing.
    EXPECT_NEAR(Pos(b).x, 16 * dt, 1e-5f);
}

TEST_F(Rigidbody2DTest, LockedRotationStaysAtZeroUnderOffCentrePushes) {
    Body spinning = MakeCircle("spinning", {0.0f, 0.0f});
    Body locked = MakeCircle("locked", {0.0f, 3.0f});
    locked.rb->SetFreezeRotation(true);
    for (const Body* b : {&spinning, &locked}) {
        // The impulse at the top edge turns the circle clockwise with 1 x 0.5 = 0.5. The upward
        // force at the right edge turns it the other way, but over one 0.02 s step gives only 5 x
        // 0.5 x 0.02 = 0.05, so the two do not cancel out.
        const glm::vec2 top = Pos(*b) + glm::vec2(0.0f, 0.5f);
        b->rb->AddImpulse({1.0f, 0.0f}, top);
        b->rb->AddForce({0.0f, 5.0f}, Pos(*b) + glm::vec2(0.5f, 0.0f));
    }
    // A third body strikes the locked one off its centre line.
    Body striker = MakeCircle("striker", {-2.0f, 3.6f});
    // The centres are 0.6 apart in y, less than the two radii together (1.0), so the circles meet,
    // but off the centre line. The striker closes the gap well within the 40 steps (0.8 s).
    striker.rb->SetVelocity({6.0f, 0.0f});
    RunSteps(40);

    EXPECT_GT(std::fabs(spinning.rb->Rotation()), 10.0f) << "the same push turns a free body";
    EXPECT_NE(spinning.entity->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    const float spinZ = spinning.entity->GetTransform().EulerAngles().z;
    // Rotation is in degrees and may be negative or more than a full turn. fmod keeps the sign of
    // its first argument, so 720 is added first; this gives 0 to 360 for a body turned back by
    // less than two turns.
    const float bodyZ = std::fmod(spinning.rb->Rotation() + 720.0f, 360.0f);
    // Wraps the difference into -180 to 180, so that angles on either side of zero count as close.
    // With spinZ 359.998 and bodyZ 0.001 the difference is 359.997; adding 540 and taking the
    // remainder gives 179.997, and minus 180 leaves -0.003.
    EXPECT_NEAR(std::fmod(spinZ - bodyZ + 540.0f, 360.0f) - 180.0f, 0.0f, 0.01f);

    EXPECT_EQ(locked.rb->Rotation(), 0.0f);
    EXPECT_EQ(locked.rb->AngularVelocity(), 0.0f);
    EXPECT_EQ(locked.entity->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    // The impulse alone gives 1 / 0.785, about 1.27 units per second, so 0.8 s carries the body
    // about 1 unit even without the strike.
    EXPECT_GT(Pos(locked).x, 0.5f) << "the push still moves it";
}

TEST_F(Rigidbody2DTest, ATransformMovedByCodeTeleportsItsBody) {
    Body b = MakeCircle("unit", {0.0f, 0.0f});
    Body wall = MakeCircle("wall", {5.0f, 0.0f}, 0.5f, BodyType2D::Static, false);
    b.rb->SetVelocity({1.0f, 0.0f});
    RunSteps(5);

    // Written between steps, so the next step has to notice the change and move the body there
    // before it simulates. Otherwise it would write the old body position back over the new one.
    b.entity->GetTransform().SetPosition({-3.0f, 2.0f, 0.0f});
    b.entity->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    wall.entity->GetTransform().SetPosition({8.0f, 1.0f, 0.0f}); // a body of the collider's own
    RunSteps(1);
    const float dt = eng::Time::FixedDeltaTime();
    EXPECT_NEAR(b.rb->Position().x, -3.0f + dt, 1e-5f) << "teleported, then one step at 1 u/s";
    EXPECT_NEAR(b.rb->Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.rb->Rotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(b.rb->Velocity().x, 1.0f, 1e-5f) << "a teleport keeps the velocity";
    EXPECT_EQ(b.rb->Position(), Pos(b));
    // Queries have to see the moved collider as well: nothing is left at the old place, and
    // exactly one hit is found at the new one.
    EXPECT_TRUE(Physics2D::OverlapCircle({5.0f, 0.0f}, 0.1f).empty());
    ASSERT_EQ(Physics2D::OverlapCircle({8.0f, 1.0f}, 0.1f).size(), 1u);

    // Moving a parent moves its child's body too.
    eng::Entity* holder = eng::Entity::Create("holder");
    b.entity->SetParent(holder);
    b.rb->SetVelocity({0.0f, 0.0f});
    // The holder was made at the origin, so the child's local x equals its world x of -3 + dt.
    // Moving the holder by 10 puts it at 7 + dt, and the zeroed velocity adds nothing in the step.
    holder->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    RunSteps(1);
    EXPECT_NEAR(b.rb->Position().x, 10.0f - 3.0f + dt, 1e-4f);
}

TEST_F(Rigidbody2DTest, MovePositionSweepsAKinematicBodyAndPushesWhatIsInTheWay) {
    Body mover = MakeCircle("mover", {0.0f, 0.0f}, 0.5f, BodyType2D::Kinematic);
    Body ball = MakeCircle("ball", {1.2f, 0.0f});
    // The body gets to the target within one step, which means 0.4 units in 0.02 s, or 20 units
    // per second for that step alone.
    mover.rb->MovePosition({0.4f, 0.0f});
    RunSteps(1);
    EXPECT_NEAR(mover.rb->Position().x, 0.4f, 1e-4f);
    EXPECT_EQ(mover.rb->Velocity(), glm::vec2(0.0f)) << "the move drives one step only";
    RunSteps(5);
    EXPECT_NEAR(mover.rb->Position().x, 0.4f, 1e-4f);
    // With both radii 0.5, a mover at 0.4 leaves the ball clear from x = 1.4 on; 1.35 allows for a
    // small overlap that the solver may leave.
    EXPECT_GT(Pos(ball).x, 1.35f) << "the ball was pushed clear of the mover";

    // Without a body the entity is simply placed.
    mover.rb->SetEnabled(false);
    // No step follows: with the component disabled the call writes the transform directly.
    mover.rb->MovePosition({-2.0f, 1.0f});
    EXPECT_EQ(Pos(mover), glm::vec2(-2.0f, 1.0f));
}

TEST_F(Rigidbody2DTest, CollidersHangOnTheNearestBodyAndMoveToAStaticOneWithoutIt) {
    Body parent = MakeCircle("parent", {0.0f, 0.0f});
    eng::Entity* arm = eng::Entity::Create("arm", parent.entity);
    arm->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    // The arm has no Rigidbody2D of its own, so its collider looks up the hierarchy and joins the
    // parent's body as a second shape.
    auto& hand = arm->AddComponent<eng::CircleCollider2D>();
    hand.SetRadius(0.25f);
    EXPECT_EQ(hand.AttachedRigidbody(), parent.rb);
    EXPECT_EQ(Physics2D::BodyCount(), 1);
    // Areas add up as pi times the sum of the squared radii: 0.5 squared is 0.25 and 0.25 squared
    // is 0.0625.
    EXPECT_NEAR(parent.rb->Mass(), kPi * (0.25f + 0.0625f), 1e-4f) << "both circles weigh in";

    parent.rb->SetVelocity({0.0f, 1.0f});
    RunSteps(10);
    // The body moves straight up without turning, so the hand keeps its distance of 2 in x and
    // rises with the parent.
    EXPECT_NEAR(hand.WorldCenter().x, 2.0f, 1e-4f);
    EXPECT_NEAR(hand.WorldCenter().y, Pos(parent).y, 1e-5f);

    // Switching the body off leaves the colliders standing on static bodies of their own.
    parent.rb->SetEnabled(false);
    EXPECT_EQ(hand.AttachedRigidbody(), nullptr);
    EXPECT_TRUE(hand.IsAttached());
    // The parent's own circle and the hand no longer share a body; each gets a static one, which
    // makes two.
    EXPECT_EQ(Physics2D::BodyCount(), 2);
    const glm::vec2 stoodAt = Pos(parent);
    RunSteps(5);
    EXPECT_EQ(Pos(parent), stoodAt);

    // A body added later (or switched back on) takes them back.
    parent.rb->SetEnabled(true);
    // The colliders are handed back as the component is enabled, without waiting for a step.
    EXPECT_EQ(hand.AttachedRigidbody(), parent.rb);
    EXPECT_EQ(parent.collider->AttachedRigidbody(), parent.rb);
    EXPECT_EQ(Physics2D::BodyCount(), 1);
    eng::Entity* lone = eng::Entity::Create("lone");
    auto& c = lone->AddComponent<eng::CircleCollider2D>();
    auto& late = lone->AddComponent<eng::Rigidbody2D>();
    // The collider came first and stood on a static body of its own. Adding the Rigidbody2D
    // replaces that one, so `lone` adds one body to the count, not two.
    EXPECT_EQ(c.AttachedRigidbody(), &late);
    EXPECT_EQ(Physics2D::BodyCount(), 2);

    // Deactivating the entity removes everything; a second Rigidbody2D is refused.
    parent.entity->SetActive(false);
    EXPECT_FALSE(hand.IsAttached());
    // Deactivating the parent reaches the child's collider too, so only the body of `lone`
    // remains.
    EXPECT_EQ(Physics2D::BodyCount(), 1);
    eng::LogCapture log;
    // The component is added while the first one holds the entity's body; it logs the warning and
    // makes no body.
    lone->AddComponent<eng::Rigidbody2D>();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "already has a Rigidbody2D"));
    EXPECT_EQ(Physics2D::BodyCount(), 1);
}

// World radius is the local radius times the larger of the absolute x and y scales, taken over the
// whole parent chain. The collider's radius stays at its default of 0.5 here: a scale of (0.5, 3,
// 9) gives 0.5 x 3 = 1.5.
TEST_F(Rigidbody2DTest, TheRadiusScalesWithTheLargerLossyScale) {
    struct Case {
        glm::vec3 parentScale;
        glm::vec3 ownScale;
        float worldRadius;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 0.5f},     {{2, 2, 1}, {1, 1, 1}, 1.0f},
        {{1, 1, 1}, {-1, 1, 1}, 0.5f},   // mirrored units keep their size
        {{1, 1, 1}, {0.5f, 3, 9}, 1.5f}, // z plays no part
        {{-2, 1, 1}, {1, 0.5f, 1}, 1.0f},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        eng::Entity* parent = eng::Entity::Create("parent");
        // Parents stand 20 units apart, so each query below can meet only the circle of its own
        // case.
        parent->GetTransform().SetPosition({20.0f * static_cast<float>(i++), 0.0f, 0.0f});
        parent->GetTransform().SetLocalScale(c.parentScale);
        eng::Entity* unit = eng::Entity::Create("unit", parent);
        unit->GetTransform().SetLocalScale(c.ownScale);
        auto& col = unit->AddComponent<eng::CircleCollider2D>();
        unit->AddComponent<eng::Rigidbody2D>();
        EXPECT_FLOAT_EQ(col.WorldRadius(), c.worldRadius);
        const glm::vec2 centre = col.WorldCenter();
        // Probes the edge from both sides. For a radius of 0.5 the outer probe is centred at 0.55
        // and reaches in to 0.51, a miss by 0.01; the inner one at 0.45 lies within the circle.
        EXPECT_EQ(Physics2D::OverlapCircle(centre + glm::vec2(c.worldRadius + 0.05f, 0.0f), 0.04f).size(),
                  0u);
        EXPECT_EQ(Physics2D::OverlapCircle(centre + glm::vec2(c.worldRadius - 0.05f, 0.0f), 0.04f).size(),
                  1u);
    }

    // A scale set later reaches the shape at the next step, and the offset scales with it.
    Body b = MakeCircle("grower", {-10.0f, 0.0f}, 0.5f);
    b.collider->SetOffset({1.0f, 0.0f});
    EXPECT_NEAR(b.collider->WorldCenter().x, -9.0f, 1e-5f);
    b.entity->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    RunSteps(1);
    EXPECT_NEAR(b.collider->WorldCenter().x, -8.0f, 1e-5f);
    // The scale of 2 makes the radius 1.0, so a point 0.95 above the centre is inside; with the
    // old radius of 0.5 it would be missed.
    EXPECT_EQ(Physics2D::OverlapCircle({-8.0f, 0.95f}, 0.01f).size(), 1u);
}

TEST_F(Rigidbody2DTest, ResetDropsTheWorldAndRestoresTheDefaults) {
    Physics2D::SetGravity({0.0f, -9.8f});
    Physics2D::IgnoreLayerCollision(1, 2);
    Physics2D::SetQueriesHitTriggers(false);
    Body b = MakeCircle("survivor", {1.0f, 1.0f});
    MakeCircle("other", {3.0f, 1.0f}, 0.5f, BodyType2D::Static, false);
    RunSteps(3);
    ASSERT_EQ(Physics2D::BodyCount(), 2);

    // Clears bodies and settings but leaves entities and components alive, so `b.rb` can still be
    // used and simply reports that it has no body.
    Physics2D::Reset();
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    EXPECT_FALSE(b.rb->HasBody());
    EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0.0f));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 2));
    EXPECT_TRUE(Physics2D::QueriesHitTriggers());

    // What is still enabled comes back at the next step, where its transform stands.
    const glm::vec2 at = Pos(b);
    // Reset did not take the world off the fixed step, so this step finds the enabled components
    // and builds their bodies again.
    RunSteps(1);
    EXPECT_EQ(Physics2D::BodyCount(), 2);
    EXPECT_TRUE(b.rb->HasBody());
    EXPECT_EQ(b.rb->Position(), at);
    EXPECT_EQ(b.rb->Velocity(), glm::vec2(0.0f));

    // Engine reset and then physics reset leave nothing behind.
    eng::Engine::Reset();
    Physics2D::Reset();
    RunSteps(2);
    EXPECT_EQ(Physics2D::BodyCount(), 0);
}

TEST_F(Rigidbody2DTest, BadInputIsLoggedAndChangesNothing) {
    Body b = MakeCircle("unit", {0.0f, 0.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Starts after the circle is made, so that only the calls below are counted.
    eng::LogCapture log;
    b.collider->SetRadius(-1.0f);
    b.collider->SetRadius(nan);
    b.collider->SetLayer(32);
    b.collider->SetLayer(-1);
    b.collider->SetDensity(-2.0f);
    b.rb->SetMass(nan);
    b.rb->SetMass(-1.0f);
    b.rb->SetVelocity({inf, 0.0f});
    b.rb->AddImpulse({nan, 0.0f});
    b.rb->AddForce({1.0f, 0.0f}, {nan, 0.0f});
    b.rb->SetLinearDamping(-1.0f);
    Physics2D::SetGravity({nan, 0.0f});
    Physics2D::IgnoreLayerCollision(-1, 3);
    Physics2D::IgnoreLayerCollision(0, 99);
    Physics2D::IgnoreCollision(b.collider, nullptr);
    Physics2D::Step(0.0f);
    Physics2D::Step(nan);
    EXPECT_TRUE(Physics2D::OverlapCircle({0.0f, 0.0f}, -1.0f).empty());
    EXPECT_FALSE(Physics2D::Raycast({-5.0f, 0.0f}, {0.0f, 0.0f}).has_value());
    EXPECT_FALSE(Physics2D::Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, -1.0f).has_value());
    // One line for each of the 20 refused calls above, queries and steps included; a bad call
    // added there raises this number.
    EXPECT_EQ(log.Lines().size(), 20u);
    EXPECT_TRUE(log.Contains("radius -1"));
    EXPECT_TRUE(log.Contains("layer 32 is outside 0..31"));
    EXPECT_TRUE(log.Contains("direction has no length"));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, eng::LogLevel::Warning) << line.text;

    EXPECT_EQ(b.collider->Radius(), 0.5f);
    EXPECT_EQ(b.collider->Layer(), 0);
    EXPECT_EQ(b.collider->Density(), 1.0f);
    EXPECT_NEAR(b.rb->Mass(), kPi * 0.25f, 1e-5f);
    EXPECT_EQ(b.rb->Velocity(), glm::vec2(0.0f));
    EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0.0f));
    // Stepping shows that nothing bad got through to the world either: a NaN in the position would
    // fail the comparison, as NaN equals nothing.
    RunSteps(5);
    EXPECT_EQ(Pos(b), glm::vec2(0.0f));
}

} // namespace
