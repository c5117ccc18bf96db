#include <box2d/box2d.h>
#include <gtest/gtest.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Box2D's step profile is timed with its own timer; ours takes its place, so a step of a busy
// world reads no clock and its profile stays at zero (a nonzero figure means the library's timer
// is back, reading the clock several times a step).
TEST(Box2DTimer, AStepOfABusyWorldReadsNoClock) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-50.0f, 0.0f), b2Vec2(50.0f, 0.0f));
    ground->CreateFixture(&edge, 0.0f);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    for (int i = 0; i < 400; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(static_cast<float>(i % 40) - 20.0f, 1.0f + static_cast<float>(i / 40));
        world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
    }
    for (int step = 0; step < 30; ++step) world.Step(1.0f / 50.0f, 8, 3);
    const b2Profile& profile = world.GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.collide, 0.0f);
    EXPECT_EQ(b2Timer().GetMilliseconds(), 0.0f);
}
#endif
