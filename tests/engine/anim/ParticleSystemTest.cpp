// Particle systems over frames: bursts, lifetimes, the particle cap, stopping with and without
// clearing, emission by rate, start delay, local against world space when the emitter moves,
// emission shapes, children, replay by seed, and drawing through the render list.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/SceneRenderer.h"
#include "support/EngineFixture.h"

namespace {

using eng::ParticleBurst;
using eng::ParticleSystem;

// Each test builds a system with MakeSystem on a new entity, runs it with Step at 60 frames a
// second, and reads particle counts or single particles back. Some call Emit or Simulate directly
// instead, to see particles without frame timing in the way.
class ParticleSystemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::SpriteRegistry::Clear();
    }
    // The sprite registry is emptied after the base teardown, so whatever that teardown touches
    // still finds its sprites registered. Clearing on both sides keeps "Fx/Spark" out of the other
    // tests.
    void TearDown() override {
        EngineTest::TearDown();
        eng::SpriteRegistry::Clear();
    }

    /// A playing system of still, long-lived particles and no emission; `configure` adjusts it
    /// before its first frame.
    static ParticleSystem& MakeSystem(const std::function<void(ParticleSystem&)>& configure = {},
                                      eng::Entity* parent = nullptr) {
        auto& ps = eng::Entity::Create("Effect", parent)->AddComponent<ParticleSystem>();
        // With these settings a particle neither moves nor dies within a short test, so
        // ParticleCount equals the number emitted so far. Tests that need motion, death or a
        // steady rate override just those fields.
        ps.looping = false;
        ps.duration = 1.0f;
        ps.emissionRate = 0.0f;
        ps.startSpeed = 0.0f;
        ps.startLifetime = 10.0f;
        ps.shape = eng::ParticleShape::Point;
        // Runs after the defaults, so its values win, and before any Step, so a burst at time 0 is
        // in place for the first frame. Calling an empty std::function would throw, hence the
        // test.
        if (configure) configure(ps);
        return ps;
    }
};

// Frame counts sit one frame off a burst's time where they can: 29 frames is 0.483 s and 31 is
// 0.517 s, either side of the burst at 0.5 s. Rounding in the summed time then cannot change the
// result.
TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTime) {
    struct Case {
        const char* what;
        bool looping;
        std::vector<ParticleBurst> bursts;
        int frames;
        // Total over every pass, since nothing dies: the longest run is 121 frames, about 2 s of a
        // 10 s lifetime. In that case two full passes give 3 each and the third has just fired its
        // first burst of 2, so 8.
        int expected;
    };
    const Case cases[] = {
        {"a burst at 0 fires on the first frame", false, {{0.0f, 5}}, 1, 5},
        {"and only once", false, {{0.0f, 5}}, 90, 5},
        {"a later burst waits for its time", false, {{0.0f, 5}, {0.5f, 3}}, 29, 5},
        {"then fires", false, {{0.0f, 5}, {0.5f, 3}}, 31, 8},
        {"a burst at the very end of a one-shot fires", false, {{1.0f, 4}}, 61, 4},
        {"a burst after the duration never fires", false, {{1.5f, 4}}, 120, 0},
        {"a loop repeats its bursts every pass", true, {{0.0f, 2}}, 61, 4},
        {"into a third pass", true, {{0.0f, 2}, {0.25f, 1}}, 121, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& ps = MakeSystem([&](ParticleSystem& p) {
            p.looping = c.looping;
            p.bursts = c.bursts;
        });
        Step(c.frames);
        EXPECT_EQ(ps.ParticleCount(), c.expected);
        // Takes the system out of the scene before the next case builds its own; ps must not be
        // used from here on.
        eng::Destroy(&ps.GetEntity());
        Step();
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    auto& ps = MakeSystem([](ParticleSystem& p) {
        p.bursts = {{0.0f, 10}};
        p.startLifetime = 0.5f;
        // Emission ends after 6 frames, while the particles live for 30. At frame 25 the system is
        // therefore between the two: finished emitting, yet still playing.
        p.duration = 0.1f;
    });
    Step(25);
    EXPECT_EQ(ps.ParticleCount(), 10);
    EXPECT_TRUE(ps.IsPlaying()); // no longer emitting, but its particles live
    EXPECT_FALSE(ps.IsEmitting());
    // Frame 35 is 0.583 s, past the 0.5 s lifetime. The last death is also what ends IsPlaying and
    // IsAlive.
    Step(10);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());

    // Lifetimes drawn from a range die one by one.
    auto& ranged = MakeSystem([](ParticleSystem& p) {
        p.bursts = {{0.0f, 40}};
        p.startLifetime = {0.2f, 0.8f};
    });
    // One frame is shorter than the shortest lifetime of 0.2 s, so all 40 particles are still
    // there to have their drawn lifetimes checked.
    Step(1);
    for (const eng::Particle& p : ranged.Particles()) {
        EXPECT_GE(p.lifetime, 0.2f);
        EXPECT_LE(p.lifetime, 0.8f);
    }
    Step(29); // 0.5 s
    // Half a second is the middle of the 0.2 to 0.8 range, so with 40 separate draws some should
    // be dead and some alive. If one lifetime were shared by the whole burst, one of these two
    // checks would fail.
    EXPECT_GT(ranged.ParticleCount(), 0);
    EXPECT_LT(ranged.ParticleCount(), 40);
    for (const eng::Particle& p : ranged.Particles()) EXPECT_LT(p.age, p.lifetime);
    // 50 frames in total is 0.833 s, beyond the longest possible lifetime.
    Step(20);
    EXPECT_EQ(ranged.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryWayOfEmitting) {
    auto& burst = MakeSystem([](ParticleSystem& p) {
        p.maxParticles = 20;
        p.bursts = {{0.0f, 50}};
    });
    Step();
    EXPECT_EQ(burst.ParticleCount(), 20);
    // A direct Emit obeys the cap too: the system is already full, so the request for 100 adds
    // nothing.
    burst.Emit(100);
    EXPECT_EQ(burst.ParticleCount(), 20);

    auto& rate = MakeSystem([](ParticleSystem& p) {
        p.maxParticles = 20;
        p.looping = true;
        // About 16.7 particles a frame, so the cap is reached in the second frame. The loop checks
        // each frame because a brief overshoot would not show in the final count.
        p.emissionRate = 1000.0f;
    });
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_LE(rate.ParticleCount(), 20);
    }
    EXPECT_EQ(rate.ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishUnlessItClears) {
    auto& ps = MakeSystem([](ParticleSystem& p) {
        p.looping = true;
        // One particle a frame, which makes ages easy to follow in frames; a lifetime of 1 s is 60
        // of them.
        p.emissionRate = 60.0f;
        p.startLifetime = 1.0f;
    });
    Step(30);
    const int live = ps.ParticleCount();
    EXPECT_NEAR(live, 30, 1);

    // The first argument includes child systems, the second drops live particles. Without
    // clearing, the system counts as playing until its last particle dies.
    ps.Stop(true, false);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    // The oldest particle is now about 50 frames old, 0.83 s of its 1 s.
    Step(20);
    EXPECT_EQ(ps.ParticleCount(), live); // none new, none old enough to die yet
    // 65 frames after the stop is 1.08 s, so even the particle emitted last has run out.
    Step(45);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());

    ps.Play();
    Step(30);
    EXPECT_GT(ps.ParticleCount(), 0);
    // No Step follows, so clearing has to empty the system and end its playing state within the
    // call.
    ps.Stop(true, true);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());

    // Clear alone keeps a playing system emitting.
    ps.Play();
    Step(10);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
    Step(10);
    EXPECT_GT(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionOverTimeMatchesTheRateWithinASecond) {
    struct Case {
        float rate;
        int expected;
    };
    // Only whole particles come out: 7.5 a second gives 7, with the half still owed. The
    // comparison is exact, so a per-frame sum that ended at 9.999 instead of 10 would fail the
    // first case.
    const Case cases[] = {{10.0f, 10}, {30.0f, 30}, {7.5f, 7}, {60.0f, 60}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        auto& ps = MakeSystem([&](ParticleSystem& p) {
            p.looping = true;
            p.emissionRate = c.rate;
        });
        Step(60);
        EXPECT_EQ(ps.ParticleCount(), c.expected);
        eng::Destroy(&ps.GetEntity());
        Step();
    }
}

// Burst times count from the end of the delay, so a burst at 0 is due at 0.5 s: absent after 29
// frames, there after 31. A system waiting out its delay already counts as playing.
TEST_F(ParticleSystemTest, StartDelayHoldsTheFirstEmission) {
    auto& ps = MakeSystem([](ParticleSystem& p) {
        p.startDelay = 0.5f;
        p.bursts = {{0.0f, 4}};
    });
    Step(29);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
    Step(2);
    EXPECT_EQ(ps.ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhenTheEmitterMoves) {
    for (eng::SimulationSpace space : {eng::SimulationSpace::Local, eng::SimulationSpace::World}) {
        const bool world = space == eng::SimulationSpace::World;
        SCOPED_TRACE(world ? "world" : "local");
        auto& ps = MakeSystem([&](ParticleSystem& p) {
            p.simulationSpace = space;
            p.bursts = {{0.0f, 1}};
        });
        // Set before the first Step, because the burst fires in that frame and a world-space
        // particle takes its place from the emitter at that moment.
        ps.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
        Step();
        ASSERT_EQ(ps.ParticleCount(), 1);
        ps.GetTransform().SetLocalPosition({4.0f, 2.0f, 0.0f});
        Step();
        // The conversion takes the system's space into account, so one check serves both cases:
        // the world particle stays at x = 1, the local one is carried along to x = 4.
        const glm::vec3 p = ps.ParticleWorldPosition(ps.Particles()[0]);
        EXPECT_NEAR(p.x, world ? 1.0f : 4.0f, 1e-5f);
        EXPECT_NEAR(p.y, 2.0f, 1e-5f);
        eng::Destroy(&ps.GetEntity());
        Step();
    }
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimTheirParticles) {
    struct Case {
        const char* what;
        eng::ParticleShape shape;
        std::function<void(const eng::Particle&)> check;
    };
    const Case cases[] = {
        {"circle: inside the radius, flying outwards", eng::ParticleShape::Circle,
         [](const eng::Particle& p) {
             const glm::vec2 pos(p.position), vel(p.velocity);
             EXPECT_LE(glm::length(pos), 2.0f + 1e-5f);
             EXPECT_NEAR(glm::length(vel), 3.0f, 1e-4f);
             // A zero cross product also holds for a particle flying straight inwards: position
             // (1, 0) with velocity (-3, 0) gives 0. The dot product below, -3 in that case, rules
             // it out.
             EXPECT_NEAR(pos.x * vel.y - pos.y * vel.x, 0.0f, 1e-4f); // parallel
             EXPECT_GE(glm::dot(pos, vel), 0.0f);
         }},
        {"cone: on the base line, up within the angle", eng::ParticleShape::Cone,
         [](const eng::Particle& p) {
             EXPECT_LE(std::abs(p.position.x), 2.0f);
             EXPECT_EQ(p.position.y, 0.0f);
             // Angle from straight up, positive to the left: velocity (0, 3) gives 0 degrees and
             // (-1.5, 2.6) gives about 30.
             const float angle = std::atan2(-p.velocity.x, p.velocity.y) * 180.0f / 3.14159265f;
             EXPECT_LE(std::abs(angle), 30.0f + 1e-3f);
         }},
        {"point: from the origin", eng::ParticleShape::Point,
         [](const eng::Particle& p) {
             EXPECT_EQ(glm::vec2(p.position), glm::vec2(0.0f));
             EXPECT_NEAR(glm::length(glm::vec2(p.velocity)), 3.0f, 1e-4f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& ps = MakeSystem([&](ParticleSystem& p) {
            p.shape = c.shape;
            p.shapeRadius = 2.0f;
            p.coneAngle = 30.0f;
            p.startSpeed = 3.0f;
        });
        // Emit places particles at once and no frame runs before the checks, so positions are the
        // starting ones. After some movement, circle particles would pass the radius and cone
        // particles would leave the base line.
        ps.Emit(50);
        ASSERT_EQ(ps.ParticleCount(), 50);
        for (const eng::Particle& p : ps.Particles()) c.check(p);
        eng::Destroy(&ps.GetEntity());
        Step();
    }
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticlesInTheirSpace) {
    // An emitter turned a quarter to the left: "up" out of it is world -x.
    auto& ps = MakeSystem([](ParticleSystem& p) {
        p.shape = eng::ParticleShape::Cone;
        // No spread, so the direction is exactly the emitter's up and the result can be worked out
        // by hand.
        p.coneAngle = 0.0f;
        p.startSpeed = 2.0f;
        p.simulationSpace = eng::SimulationSpace::World;
        p.gravity = {0.0f, -10.0f, 0.0f};
    });
    // Turned before Emit, since a world-space particle gets its direction when it is emitted.
    ps.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    ps.Emit(1);
    ps.Simulate(0.5f);
    const eng::Particle& p = ps.Particles()[0];
    // The speed of 2 goes to world -x through the emitter's turn, while gravity stays on world y:
    // -10 over 0.5 s is -5. Gravity applied in the emitter's turned axes would show up in x
    // instead.
    EXPECT_NEAR(p.velocity.x, -2.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -5.0f, 1e-4f);
    // Only x is checked, as -2 times 0.5 s. The y position depends on how the step integrates
    // gravity: -1.25 exactly, or -2.5 if velocity is updated first in a single step.
    EXPECT_NEAR(p.position.x, -1.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameEffect) {
    auto run = [&](std::uint64_t seed) {
        // Seeded before the system exists, so every random draw in the run comes after it. The
        // system is destroyed at the end of the run so that it cannot take draws from the next
        // one.
        eng::Random::Seed(seed);
        auto& ps = MakeSystem([](ParticleSystem& p) {
            p.looping = true;
            p.emissionRate = 20.0f;
            p.shape = eng::ParticleShape::Circle;
            p.shapeRadius = 1.0f;
            p.startSpeed = {1.0f, 3.0f};
            p.startSize = {0.1f, 0.4f};
            p.startLifetime = {0.5f, 1.5f};
        });
        Step(90);
        std::vector<float> out;
        for (const eng::Particle& p : ps.Particles())
            out.insert(out.end(), {p.position.x, p.position.y, p.size, p.lifetime});
        eng::Destroy(&ps.GetEntity());
        Step();
        return out;
    };
    const std::vector<float> first = run(7);
    // Two empty runs would be equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(7), first);
    // Shows that the seed really reaches the particles; constant values would pass the check
    // above.
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, PlayStopAndAliveReachChildSystems) {
    auto& parent = MakeSystem();
    auto& child = MakeSystem([](ParticleSystem& p) { p.bursts = {{0.0f, 3}}; }, &parent.GetEntity());
    Step();
    parent.Stop(false, true); // itself only: the child keeps its particles
    EXPECT_EQ(child.ParticleCount(), 3);
    // The parent has no particles of its own, so the answer depends only on whether children are
    // counted.
    EXPECT_TRUE(parent.IsAlive(true));
    EXPECT_FALSE(parent.IsAlive(false));
    parent.Stop(true, true);
    EXPECT_EQ(child.ParticleCount(), 0);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_FALSE(parent.IsAlive());

    // Playing again starts from time 0, so the child's burst fires a second time.
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    Step();
    EXPECT_EQ(child.ParticleCount(), 3);

    // Deactivating an effect drops its particles; reactivating replays a play-on-awake system.
    parent.GetEntity().SetActive(false);
    // Read without a Step in between: the particles go during SetActive itself, and through the
    // parent's entity.
    EXPECT_EQ(child.ParticleCount(), 0);
    parent.GetEntity().SetActive(true);
    EXPECT_TRUE(child.IsPlaying());
    Step();
    EXPECT_EQ(child.ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, ParticlesDrawAsQuadsThroughTheMainCamera) {
    // With the camera's view 10 units high, 960 pixels give 96 pixels a unit.
    eng::Screen::SetSize(540, 960);
    eng::Entity* cam = eng::Entity::Create("Main Camera");
    cam->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<eng::Camera>();

    eng::Sprite spark = eng::Sprite::WholeImage(std::make_shared<eng::PixelImage>(20, 10));
    const eng::Sprite* sprite = eng::SpriteRegistry::Register("Fx/Spark", spark);
    auto& ps = MakeSystem([&](ParticleSystem& p) {
        p.bursts = {{0.0f, 3}};
        p.startSize = 0.5f;
        p.startLifetime = 1.0f;
        p.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
        // These keys multiply the start colour, so alpha runs from 1 to 0 over the 1 s life;
        // sizeAtEnd shrinks the quad to nothing over the same time.
        p.colorOverLifetime.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
        p.sizeAtEnd = 0.0f;
    });
    // A particle has age 0 in the frame that emits it. Had it already aged by 1/60 s, the quad
    // would be 47.2 pixels wide and the exact colour check would fail.
    Step();
    eng::RenderList list;
    eng::SceneRenderer::Build(list);
    ASSERT_EQ(list.batches.size(), 1u); // plain squares share one untextured batch
    EXPECT_EQ(list.batches[0].texture, nullptr);
    // Three particles with four corners each.
    EXPECT_EQ(list.batches[0].vertices.size(), 12u);
    // 0.5 units = 48 pixels wide, at the screen centre.
    const auto& v = list.batches[0].vertices;
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 48.0f, 1e-3f);
    EXPECT_NEAR((v[0].position.x + v[2].position.x) * 0.5f, 270.0f, 1e-3f);
    EXPECT_EQ(v[0].color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));

    // Half-way through their lives: half as large, half faded; a sprite keeps its aspect.
    ASSERT_TRUE(ps.SetSprite("Fx/Spark"));
    Step(30);
    // The list is reused on purpose of the count below: Build replaces the old content, so there
    // is still one batch, not two.
    eng::SceneRenderer::Build(list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, sprite->image);
    const auto& h = list.batches[0].vertices;
    // 0.5 units at half size is 24 pixels; the 20 by 10 image then makes the height 12.
    EXPECT_NEAR(h[1].position.x - h[0].position.x, 24.0f, 0.5f);
    EXPECT_NEAR(h[3].position.y - h[0].position.y, 12.0f, 0.5f);
    EXPECT_NEAR(h[0].color.a, 0.5f, 0.01f);

    ps.GetEntity().SetActive(false);
    eng::SceneRenderer::Build(list);
    EXPECT_TRUE(list.batches.empty());
}

} // namespace
