// The engine's own per-frame costs: the baseline later features must not lose.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace {

struct Spinner : eng::Component {
    float angle = 0.0f;
    void Update() override { angle += eng::Time::DeltaTime(); }
};

eng::Sequence Wander(Spinner* self) {
    for (;;) {
        self->angle += 1.0f;
        co_await eng::NextFrame();
        co_await eng::Seconds(0.05f);
    }
}

void SetUpEngine() {
    eng::Engine::Reset();
    eng::Time::SetFixedStep(1.0 / 60.0);
}

// One frame with 10 000 active components spread over 1 000 entities in a shallow tree.
void BM_Frame10000Components(benchmark::State& state) {
    SetUpEngine();
    eng::Entity* root = eng::Entity::Create("root");
    for (int e = 0; e < 1000; ++e) {
        eng::Entity* entity = eng::Entity::Create("e", root);
        for (int c = 0; c < 10; ++c) entity->AddComponent<Spinner>();
    }
    for (auto _ : state) eng::Engine::Tick(1.0 / 60.0);
    state.counters["components"] = 10000;
    eng::Engine::Reset();
}
BENCHMARK(BM_Frame10000Components)->Unit(benchmark::kMicrosecond);

// One frame with 1 000 sequences running (half waiting a frame, half waiting seconds).
void BM_Frame1000Sequences(benchmark::State& state) {
    SetUpEngine();
    for (int i = 0; i < 1000; ++i) {
        auto& s = eng::Entity::Create("s")->AddComponent<Spinner>();
        s.StartSequence(Wander(&s));
    }
    for (auto _ : state) eng::Engine::Tick(1.0 / 60.0);
    state.counters["sequences"] = static_cast<double>(eng::SequenceScheduler::RunningCount());
    eng::Engine::Reset();
}
BENCHMARK(BM_Frame1000Sequences)->Unit(benchmark::kMicrosecond);

// Creating and destroying 100 entities with a component each (deferred destroy included).
void BM_SpawnAndDestroy100(benchmark::State& state) {
    SetUpEngine();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            eng::Entity* e = eng::Entity::Create("unit");
            e->AddComponent<Spinner>();
            eng::Destroy(e);
        }
        eng::Engine::Tick(1.0 / 60.0);
    }
    eng::Engine::Reset();
}
BENCHMARK(BM_SpawnAndDestroy100)->Unit(benchmark::kMicrosecond);

} // namespace
