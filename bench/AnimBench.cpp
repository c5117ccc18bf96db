// Per-frame cost of the animation runtime at battle scale: 200 skeletons of 12 bones walking
// (state, pose, world transforms), 20 particle systems holding about 100 particles each, and
// the render list those make.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/SceneRenderer.h"

namespace {

constexpr int kSkeletons = 200;
constexpr int kBones = 12;
constexpr int kSlots = 8;
constexpr int kSystems = 20;
constexpr int kParticlesEach = 100;

// A unit-like figure: a root, a body chain and two limbs; eight slots from one atlas; a walk
// that turns every bone with eased keys, bobs the root, flashes a slot and fires footsteps.
std::string UnitJson() {
    std::string bones = R"({ "name": "b0" })";
    for (int i = 1; i < kBones; ++i) {
        const int parent = i < 4 ? i - 1 : (i < 8 ? 2 : 3); // spine, then limbs off it
        bones += R"(, { "name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(parent) +
                 R"(", "x": 0.2, "y": 0.1, "rotation": )" + std::to_string(i * 7) + " }";
    }
    std::string slots;
    for (int i = 0; i < kSlots; ++i) {
        if (i) slots += ", ";
        slots += R"({ "name": "s)" + std::to_string(i) + R"(", "bone": "b)" + std::to_string(i + 3) +
                 R"(", "attachment": "Bench/Part)" + std::to_string(i) + R"(" })";
    }
    std::string timelines;
    for (int i = 0; i < kBones; ++i) {
        if (i) timelines += ", ";
        timelines += R"("b)" + std::to_string(i) + R"(": { "rotate": [
            { "time": 0, "value": 0, "curve": "easeInOut" }, { "time": 0.4, "value": 20, "curve": "easeInOut" },
            { "time": 0.8, "value": 0 } ])";
        if (i == 0)
            timelines +=
                R"(, "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.4, "x": 0, "y": 0.1 }, { "time": 0.8, "x": 0, "y": 0 } ])";
        timelines += " }";
    }
    return R"({ "bones": [ )" + bones + R"( ], "slots": [ )" + slots + R"( ],
      "animations": [ { "name": "Walk", "duration": 0.8, "bones": { )" +
           timelines + R"( },
        "slots": { "s0": { "color": [ { "time": 0, "color": "#ffffff" }, { "time": 0.4, "color": "#ffcccc" }, { "time": 0.8, "color": "#ffffff" } ] } },
        "events": [ { "time": 0.2, "name": "step" }, { "time": 0.6, "name": "step" } ] },
      { "name": "Idle", "duration": 1 } ] })";
}

void SetUpWorld(int skeletons, int systems) {
    eng::Engine::Reset();
    eng::Time::SetFixedStep(1.0 / 60.0);
    eng::Random::Seed(1);
    eng::Screen::SetSize(540, 960);
    eng::SpriteRegistry::Clear();
    eng::SkeletonDataRegistry::Clear();
    auto atlas = std::make_shared<eng::PixelImage>(256, 64);
    for (int i = 0; i < kSlots; ++i) {
        eng::Sprite s;
        s.image = atlas;
        s.rect = {i * 32, 0, 32, 64};
        eng::SpriteRegistry::Register("Bench/Part" + std::to_string(i), s);
    }
    eng::SpriteRegistry::Register("Bench/Spark",
                                  eng::Sprite::WholeImage(std::make_shared<eng::PixelImage>(8, 8)));
    eng::SkeletonDataRegistry::LoadText("Unit", UnitJson());

    eng::Entity* cam = eng::Entity::Create("Main Camera");
    cam->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<eng::Camera>();
    for (int i = 0; i < skeletons; ++i) {
        eng::Entity* e = eng::Entity::Create("Unit");
        e->GetTransform().SetLocalPosition(
            {static_cast<float>(i % 20) * 0.5f - 5.0f, static_cast<float>(i / 20) * 0.8f - 4.0f, 0.0f});
        auto& skel = e->AddComponent<eng::SkeletonAnimation>();
        skel.SetSkeleton("Unit");
        skel.timeScale = 1.15f * 0.7f;
        skel.SetAnimation(0, "Walk", true);
        skel.Advance(eng::Random::Value() * 0.5f); // out of step, as the game spawns them
    }
    for (int i = 0; i < systems; ++i) {
        auto& ps = eng::Entity::Create("Fx")->AddComponent<eng::ParticleSystem>();
        ps.looping = true;
        ps.duration = 1.0f;
        ps.emissionRate = static_cast<float>(kParticlesEach); // with 1 s lives: about 100 alive
        ps.startLifetime = 1.0f;
        ps.startSpeed = {1.0f, 3.0f};
        ps.startSize = {0.1f, 0.3f};
        ps.maxParticles = kParticlesEach;
        ps.shape = eng::ParticleShape::Circle;
        ps.shapeRadius = 0.3f;
        ps.gravity = {0.0f, -9.81f, 0.0f};
        ps.simulationSpace = i % 2 ? eng::SimulationSpace::World : eng::SimulationSpace::Local;
        ps.colorOverLifetime.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
        ps.SetSprite("Bench/Spark");
    }
    for (int i = 0; i < 70; ++i) eng::Engine::Tick(1.0 / 60.0); // particle counts reach steady state
}

int LiveParticles() {
    int n = 0;
    for (auto* ps : eng::Scene::Current().FindObjectsOfType<eng::ParticleSystem>()) n += ps->ParticleCount();
    return n;
}

void TearDownWorld() {
    eng::Engine::Reset();
    eng::SkeletonDataRegistry::Clear();
    eng::SpriteRegistry::Clear();
}

// One engine frame of 200 walking skeletons: state, events, pose and world transforms.
void BM_Skeletons200x12Bones(benchmark::State& state) {
    SetUpWorld(kSkeletons, 0);
    for (auto _ : state) eng::Engine::Tick(1.0 / 60.0);
    state.counters["bones"] = kSkeletons * kBones;
    TearDownWorld();
}
BENCHMARK(BM_Skeletons200x12Bones)->Unit(benchmark::kMicrosecond);

// One engine frame of 20 systems emitting, ageing and moving about 100 particles each.
void BM_Particles20x100(benchmark::State& state) {
    SetUpWorld(0, kSystems);
    for (auto _ : state) eng::Engine::Tick(1.0 / 60.0);
    state.counters["particles"] = LiveParticles();
    TearDownWorld();
}
BENCHMARK(BM_Particles20x100)->Unit(benchmark::kMicrosecond);

// Building the render list for both: 1 600 slot quads and about 2 000 particle quads.
void BM_AnimRenderList(benchmark::State& state) {
    SetUpWorld(kSkeletons, kSystems);
    eng::RenderList list;
    for (auto _ : state) {
        eng::SceneRenderer::Build(list);
        benchmark::DoNotOptimize(list.batches.data());
    }
    state.counters["triangles"] = static_cast<double>(list.TriangleCount());
    TearDownWorld();
}
BENCHMARK(BM_AnimRenderList)->Unit(benchmark::kMicrosecond);

// The whole frame: update both and build the render list.
void BM_AnimFrame(benchmark::State& state) {
    SetUpWorld(kSkeletons, kSystems);
    eng::RenderList list;
    for (auto _ : state) {
        eng::Engine::Tick(1.0 / 60.0);
        eng::SceneRenderer::Build(list);
        benchmark::DoNotOptimize(list.batches.data());
    }
    state.counters["particles"] = LiveParticles();
    TearDownWorld();
}
BENCHMARK(BM_AnimFrame)->Unit(benchmark::kMicrosecond);

} // namespace
