// One fixed physics step of a battle-sized crowd: 400 circle bodies with locked rotation, two
// sides marching into each other and jostling in a jam, as the units do on the battlefield.
// Everyone keeps pushing towards the middle line, so the jam lasts however long the run is.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

struct ContactCounter : eng::Component, eng::ICollisionHandler {
    int events = 0;
    void OnCollisionEnter2D(const eng::Collision2D&) override { ++events; }
    void OnCollisionExit2D(const eng::Collision2D&) override { ++events; }
};

// state.range(0): 1 when every soldier listens to its contact events.
void BM_PhysicsFixedStep400Jostling(benchmark::State& state) {
    eng::Engine::Reset();
    eng::Physics2D::Reset();
    eng::Time::SetFixedStep(1.0 / 60.0);
    eng::Random::Seed(7);
    const bool handlers = state.range(0) != 0;

    std::vector<eng::Rigidbody2D*> soldiers;
    for (int i = 0; i < 400; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f; // +1 marches right from the left
        eng::Entity* e = eng::Entity::Create("soldier");
        e->GetTransform().SetPosition(
            {-side * eng::Random::Range(1.0f, 5.0f), eng::Random::Range(-2.0f, 2.0f), 0.0f});
        auto& rb = e->AddComponent<eng::Rigidbody2D>();
        rb.SetFreezeRotation(true);
        e->AddComponent<eng::CircleCollider2D>().SetRadius(eng::Random::Range(0.1f, 0.14f));
        if (handlers) e->AddComponent<ContactCounter>();
        soldiers.push_back(&rb);
    }
    const float dt = eng::Time::FixedDeltaTime();
    auto step = [&] {
        // What the units' Update does: walk at the foe, drifting a little towards the middle.
        for (eng::Rigidbody2D* rb : soldiers) {
            const glm::vec2 p = rb->Position();
            rb->SetVelocity({p.x < 0.0f ? 0.5f : -0.5f, -0.1f * p.y});
        }
        eng::Physics2D::Step(dt);
    };
    for (int i = 0; i < 200; ++i) step(); // the front lines meet and jam

    for (auto _ : state) step();

    state.counters["bodies"] = static_cast<double>(eng::Physics2D::BodyCount());
    eng::Engine::Reset();
    eng::Physics2D::Reset();
}
BENCHMARK(BM_PhysicsFixedStep400Jostling)->ArgName("handlers")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
