// The battle's worst frame: 200 units of both sides fighting on skeletons and physics bodies,
// with 50 projectiles in the air. Reported as CPU time per frame (the engine's whole tick: physics,
// updates, sequences, animation), and once more with the render list built from the scene.
// With the anchors measured (bench/anchors/run.sh), the frame is also set against a Godot 3.2
// frame of 200 colliding bodies and a raw Box2D step of the same bodies, measured in the same run.

#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Anchors.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SceneRenderer.h"
#include "framework/common/BrevantTAVIKCombineEffect.h"
#include "game/art/BrevantGCastleArt.h"
#include "game/battle/BrevantG2EffectHandler.h"
#include "game/battle/BrevantGBullet.h"
#include "game/battle/BrevantGBulletArrow.h"
#include "game/battle/BrevantGBulletBomb.h"
#include "game/battle/BrevantGBulletBombCanon.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGCoinReward.h"
#include "game/battle/BrevantGEffectLibrary.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGEnemyHealthBar.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/battle/BrevantGRendererDamageBlink.h"
#include "game/battle/BrevantGUnitTemplates.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace {

using namespace Brevant;
using Art = BrevantGCastleArt;

constexpr int kUnitsPerSide = 100;
constexpr int kProjectiles = 50;
constexpr int kCoins = 300;
constexpr int kEffects = 20;

using Catalog = BrevantGGameplayResources;

// A catalog unit body carrying a card so tough that nobody dies: the frame stays at its worst.
// Its arrows do not stick, since immortal units would gather stuck arrows without end.
std::shared_ptr<const eng::Prefab> UnitTemplate(Catalog::UnitDesc body, bool isPlayer) {
    body.m_projectileSticks = false;
    const ShapeInfoData info(ShapeInfoType::Enemy, 0, 1.0f, 1.0e7f, 4.0f);
    return BrevantGUnitTemplates::MakeUnit(body, info, isPlayer, false);
}

BrevantGCastle* MakeCastle(bool player, float x) {
    eng::Entity* root = eng::Entity::Create(player ? "PlayerCastle" : "OppCastle");
    root->SetActive(false);
    root->GetTransform().SetPosition({x, 0.0f, 0.0f});
    eng::Entity* top = eng::Entity::Create("SpawnTop", root);
    top->GetTransform().SetLocalPosition({player ? 0.5f : -0.5f, 1.2f, 0.0f});
    eng::Entity* bottom = eng::Entity::Create("SpawnBottom", root);
    bottom->GetTransform().SetLocalPosition({player ? 0.5f : -0.5f, -1.2f, 0.0f});
    root->AddComponent<eng::CircleCollider2D>().SetRadius(0.7f);
    root->AddComponent<eng::SpriteRenderer>().SetSprite(Art::CastleName(player));
    auto& castle = root->AddComponent<BrevantGCastle>(player);
    castle.m_holder = root;
    castle.m_spawnTopMarker = top;
    castle.m_spawnBottomMarker = bottom;
    castle.m_healthBar = BrevantGEnemyHealthBar::Build(*root, 2.7f, true, player);
    root->SetActive(true);
    return &castle;
}

class Battle {
public:
    Battle() {
        eng::Log::SetEnabled(false);
        eng::Engine::Reset();
        eng::Time::SetFixedStep(1.0 / 60.0);
        eng::Random::Seed(7);
        eng::Physics2D::Install();
        eng::Prefs::OpenInMemory();
        Art::RegisterAll();

        eng::Entity* cam = eng::Entity::Create("MainCamera");
        cam->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<eng::Camera>();
        m_player = MakeCastle(true, -2.4f);
        m_opp = MakeCastle(false, 2.4f);
        eng::Entity* marker = eng::Entity::Create("RightScreenMarker");
        marker->GetTransform().SetPosition({3.5f, 0.0f, 0.0f});
        eng::Entity* e = eng::Entity::Create("LevelManager");
        e->SetActive(false);
        m_lm = &e->AddComponent<BrevantGLevelManager>();
        m_lm->m_playerCastle = m_player;
        m_lm->m_oppCastle = m_opp;
        m_lm->m_rightScreenMarker = marker;
        eng::Entity* coinHolder = eng::Entity::Create("CoinHolder");
        coinHolder->GetTransform().SetPosition({-2.0f, 4.0f, 0.0f});
        m_lm->m_coinRewardHolder = coinHolder;
        m_lm->m_effectHandler = BrevantG2EffectHandler::Create(nullptr);
        e->SetActive(true);
        eng::Engine::Tick(1.0 / 60.0);
        m_lm->SetGameState(GameStatus::Play);

        // Every player unit type at its middle level on both sides, so swords, bows, bombs and
        // cannons all fight.
        const Catalog::Content content = Catalog::LoadContent(Catalog::DefaultDir());
        for (const Catalog::UnitGroupDesc& group : content.m_units) {
            if (group.m_levels.empty()) continue;
            const Catalog::UnitDesc& body =
                group.m_levels[std::min<std::size_t>(1, group.m_levels.size() - 1)];
            m_templates[0].push_back(UnitTemplate(body, true));
            m_templates[1].push_back(UnitTemplate(body, false));
            if (const eng::Prefab* shot = BrevantGUnitTemplates::Projectile(body.m_projectile, false))
                m_shots.push_back(shot);
        }
        // Both armies in one crowded band, so every unit is in a fight from the first frame.
        for (int i = 0; i < kUnitsPerSide; ++i) {
            Spawn(m_player, m_templates[0], i, eng::Random::Range(-1.6f, 0.2f));
            Spawn(m_opp, m_templates[1], i, eng::Random::Range(-0.2f, 1.6f));
        }
        // Let the melee close in and the first volleys fly before measuring.
        for (int i = 0; i < 120; ++i) Frame();
    }

    ~Battle() {
        eng::Engine::Reset();
        eng::Log::SetEnabled(true);
    }

    /// Keeps 50 projectiles in the air: the units' own shots plus extra ones fired at random units.
    void TopUpProjectiles() {
        const int live = static_cast<int>(eng::Scene::Current().FindObjectsOfType<BrevantGBullet>().size());
        m_lastProjectiles = live;
        for (int i = live; i < kProjectiles; ++i) {
            const bool fromPlayer = (i % 2) == 0;
            BrevantGCastle* shooterSide = fromPlayer ? m_player : m_opp;
            BrevantGCastle* targetSide = fromPlayer ? m_opp : m_player;
            if (shooterSide->m_list.empty() || targetSide->m_list.empty()) break;
            BrevantGEnemy* shooter =
                shooterSide->m_list[static_cast<std::size_t>(i) % shooterSide->m_list.size()].Get();
            BrevantGEnemy* target = targetSide
                                        ->m_list[static_cast<std::size_t>(eng::Random::Range(
                                            0, static_cast<int>(targetSide->m_list.size())))]
                                        .Get();
            if (!shooter || !target) continue;
            if (m_shots.empty()) break;
            const eng::Prefab& shot = *m_shots[static_cast<std::size_t>(i) % m_shots.size()];
            eng::Entity* e = shot.Instantiate(shooter->GetTransform().Position());
            e->GetComponent<BrevantGBullet>()->Shoot(target, 1.0f);
        }
    }

    /// Keeps 300 coin pickups on the field (bouncing, lying, flying home) and 20 effects playing.
    void TopUpCoinsAndEffects() {
        std::erase_if(m_coins,
                      [](const eng::Ref<BrevantGCoinReward>& c) { return !c || c->IsPendingDestroy(); });
        while (static_cast<int>(m_coins.size()) < kCoins) {
            eng::Entity* e = BrevantGCoinReward::Template()->Instantiate();
            auto* coin = e->GetComponent<BrevantGCoinReward>();
            coin->Spawn({eng::Random::Range(-2.0f, 2.0f), eng::Random::Range(-1.0f, 1.0f), 0.0f}, 1,
                        glm::vec3(1.0f));
            m_coins.emplace_back(coin);
        }
        std::erase_if(m_effects, [](const eng::Ref<TAVIK::BrevantTAVIKCombineEffect>& fx) {
            return !fx || !fx->IsPlaying();
        });
        const eng::Prefab* spark = BrevantGEffectLibrary::Get(BrevantGEffectLibrary::HIT_SPARK);
        while (spark && static_cast<int>(m_effects.size()) < kEffects) {
            auto* fx = m_lm->m_effectHandler->PlayEffect(
                spark, {eng::Random::Range(-2.0f, 2.0f), eng::Random::Range(-1.0f, 1.0f), 0.0f});
            if (!fx) break;
            m_effects.emplace_back(fx);
        }
        m_lastCoins = static_cast<int>(m_coins.size());
        m_lastEffects = static_cast<int>(m_effects.size());
    }

    void Frame() { eng::Engine::Tick(1.0 / 60.0); }
    int LastCoins() const { return m_lastCoins; }
    int LastEffects() const { return m_lastEffects; }
    int Units() const { return m_player->UnitCount() + m_opp->UnitCount(); }
    /// Units in an attack right now (shows the armies are actually fighting).
    int Attacking() const {
        int n = 0;
        for (const BrevantGCastle* castle : {m_player, m_opp})
            for (const auto& ref : castle->m_list)
                if (ref && ref->IsAttacking()) ++n;
        return n;
    }
    int LastProjectiles() const { return m_lastProjectiles; }

private:
    void Spawn(BrevantGCastle* castle, const std::vector<std::shared_ptr<const eng::Prefab>>& templates,
               int i, float x) {
        if (templates.empty()) return;
        // Mostly the first unit type (melee), one in four of the others.
        const std::size_t kind = (i % 4 == 3 && templates.size() > 1)
                                     ? 1 + static_cast<std::size_t>(i / 4) % (templates.size() - 1)
                                     : 0;
        BrevantGEnemy* unit = castle->SpawnEnemy(templates[kind].get());
        unit->GetTransform().SetPosition({x, eng::Random::Range(-1.2f, 1.2f), 0.0f});
    }

    BrevantGCastle* m_player = nullptr;
    BrevantGCastle* m_opp = nullptr;
    BrevantGLevelManager* m_lm = nullptr;
    std::vector<const eng::Prefab*> m_shots;
    std::vector<std::shared_ptr<const eng::Prefab>> m_templates[2];
    int m_lastProjectiles = 0;
    std::vector<eng::Ref<BrevantGCoinReward>> m_coins;
    std::vector<eng::Ref<TAVIK::BrevantTAVIKCombineEffect>> m_effects;
    int m_lastCoins = 0;
    int m_lastEffects = 0;
};

void Report(benchmark::State& state, const Battle& battle) {
    state.counters["units"] = battle.Units();
    state.counters["projectiles"] = battle.LastProjectiles();
    state.counters["attacking"] = battle.Attacking();
}

// One battle frame: physics, unit updates and targeting, attack sequences, projectiles,
// skeleton animation.
// Reported with its target: a quarter of a millisecond a frame, and at least 2.5 times faster than
// the Godot anchor's frame of 200 bodies.
void BM_BattleFrame200Units50Projectiles(benchmark::State& state) {
    constexpr double kTargetMs = 0.25;
    constexpr double kTimesFasterThanGodot = 2.5;
    Battle battle;
    double ms = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.TopUpProjectiles();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        battle.Frame();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, battle);
    const double perFrame = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["ms_frame"] = perFrame;
    state.counters["target_ms"] = kTargetMs;
    bool met = perFrame <= kTargetMs;
    const bench::Anchors& anchors = bench::Anchors::Get();
    if (const auto godot = anchors.Figure("godot_frame_ms_200"); godot && perFrame > 0.0) {
        state.counters["godot200_ms"] = *godot;
        state.counters["x_faster_than_godot200"] = *godot / perFrame;
        met = met && *godot / perFrame >= kTimesFasterThanGodot;
    } else {
        anchors.SayMissing("godot_frame_ms_200");
    }
    if (const auto box2d = anchors.Figure("box2d_frame_ms_200"); box2d && perFrame > 0.0) {
        state.counters["box2d200_ms"] = *box2d;
        state.counters["x_of_box2d200"] = perFrame / *box2d;
    } else {
        anchors.SayMissing("box2d_frame_ms_200");
    }
    state.counters["target_met"] = met ? 1.0 : 0.0;
}
BENCHMARK(BM_BattleFrame200Units50Projectiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frame plus building the render list the renderer would draw.
void BM_BattleFrameWithRenderList(benchmark::State& state) {
    Battle battle;
    eng::RenderList list;
    for (auto _ : state) {
        state.PauseTiming();
        battle.TopUpProjectiles();
        state.ResumeTiming();
        battle.Frame();
        eng::SceneRenderer::Build(list);
        benchmark::DoNotOptimize(list);
    }
    Report(state, battle);
}
BENCHMARK(BM_BattleFrameWithRenderList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole stress frame: 200 units fighting, 50 projectiles, 300 coin pickups, 20 effects.
void BM_BattleStressFrame(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) {
        state.PauseTiming();
        battle.TopUpProjectiles();
        battle.TopUpCoinsAndEffects();
        state.ResumeTiming();
        battle.Frame();
    }
    Report(state, battle);
    state.counters["coins"] = battle.LastCoins();
    state.counters["effects"] = battle.LastEffects();
}
BENCHMARK(BM_BattleStressFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
