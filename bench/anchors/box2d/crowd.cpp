// The anchor workload on raw Box2D 2.4, the same as godot/Crowd.gd: BODIES bodies (three circles
// to one box, no rotation) on a ground, half walking right from the left, half walking left from
// the right, jamming in the middle. Prints the mean time of one step after a warm-up, the median
// of a few rounds.
//   crowd [BODIES]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <box2d/box2d.h>

namespace {

constexpr float kWalk = 0.5f; // metres per second
constexpr int kWarmup = 120;
constexpr int kMeasured = 600;
constexpr int kRounds = 5;

double RunOnce(int count) {
    b2World world(b2Vec2(0.0f, -9.8f));
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape slab;
    slab.SetAsBox(20.0f, 0.5f);
    ground->CreateFixture(&slab, 0.0f);

    std::vector<b2Body*> bodies;
    std::vector<float> sides;
    for (int i = 0; i < count; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const int k = i / 2;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position.Set(-side * (1.0f + static_cast<float>(k % 10) * 0.3f),
                         0.15f + static_cast<float>(k / 10) * 0.3f);
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.density = 1.0f;
        fixture.friction = 1.0f; // Godot's default
        b2CircleShape circle;
        b2PolygonShape box;
        if (i % 4 == 3) {
            box.SetAsBox(0.1f, 0.1f);
            fixture.shape = &box;
        } else {
            circle.m_radius = 0.12f;
            fixture.shape = &circle;
        }
        body->CreateFixture(&fixture);
        bodies.push_back(body);
        sides.push_back(side);
    }
    auto step = [&] {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            b2Vec2 v = bodies[i]->GetLinearVelocity();
            v.x = sides[i] * kWalk;
            bodies[i]->SetLinearVelocity(v);
        }
        world.Step(1.0f / 60.0f, 8, 3); // the iterations our wrapper uses
    };
    for (int i = 0; i < kWarmup; ++i) step();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMeasured; ++i) step();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return ms / kMeasured;
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    if (count <= 0 || count > 100000) {
        std::fprintf(stderr, "crowd: body count must be 1..100000\n");
        return 2;
    }
    std::vector<double> rounds;
    for (int r = 0; r < kRounds; ++r) rounds.push_back(RunOnce(count));
    std::sort(rounds.begin(), rounds.end());
    std::printf("box2d_bodies=%d\nbox2d_frame_ms=%.4f\n", count, rounds[rounds.size() / 2]);
    return 0;
}
