// The battle's worst frame: 200 units of both sides fighting on skeletons and physics bodies,
// with 50 projectiles in the air. Reported as CPU time per frame (the engine's whole tick: physics,
// updates, sequences, animation), and once more with the render list built from the scene.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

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
#include "game/BrevantGBullet.h"
#include "game/BrevantGBulletArrow.h"
#include "game/BrevantGBulletBomb.h"
#include "game/BrevantGBulletBombCanon.h"
#include "game/BrevantG2EffectHandler.h"
#include "game/BrevantGCastle.h"
#include "game/BrevantGCoinReward.h"
#include "game/BrevantGEffectLibrary.h"
#include "framework/common/BrevantTAVIKCombineEffect.h"
#include "game/BrevantGEnemy.h"
#include "game/BrevantGEnemyHealthBar.h"
#include "game/BrevantGLevelManager.h"
#include "game/BrevantGPlayerAmountManager.h"
#include "game/BrevantGRendererDamageBlink.h"
#include "game/art/BrevantGUnitArt.h"

namespace {

using namespace Brevant;
using Art = BrevantGUnitArt;

constexpr int kUnitsPerSide = 100;
constexpr int kProjectiles = 50;
constexpr int kCoins = 300;
constexpr int kEffects = 20;

std::shared_ptr<eng::Prefab> ShotTemplate(Art::Kind kind) {
    return std::make_shared<eng::Prefab>("Shot", [kind](eng::Entity& root) {
        BrevantGBullet* shot = nullptr;
        switch (kind) {
            case Art::Kind::Bow: shot = &root.AddComponent<BrevantGBulletArrow>(); break;
            case Art::Kind::Bomb: shot = &root.AddComponent<BrevantGBulletBomb>(); break;
            case Art::Kind::Cannon: shot = &root.AddComponent<BrevantGBulletBombCanon>(); break;
            default: shot = &root.AddComponent<BrevantGBullet>(); break;
        }
        auto& picture = root.AddComponent<eng::SpriteRenderer>();
        picture.SetSprite(Art::BulletName(kind));
        picture.sortingOrder = 30;
        if (auto* arrow = dynamic_cast<BrevantGBulletArrow*>(shot)) {
            arrow->m_arrowSpriteRenderer = &picture;
            arrow->m_arrowHitSpr = Art::BulletName(kind, true);
        }
    });
}

// A unit as the catalog builds them: body, circle, skeleton look, chest point, bar, hit flash.
std::shared_ptr<eng::Prefab> UnitTemplate(Art::Kind kind, Art::Side side, const eng::Prefab* shot) {
    auto skeleton = Art::UnitSkeleton(kind, side, 1);
    return std::make_shared<eng::Prefab>("Unit", [=](eng::Entity& root) {
        auto& body = root.AddComponent<eng::Rigidbody2D>();
        auto& collider = root.AddComponent<eng::CircleCollider2D>();
        collider.SetRadius(0.16f);
        eng::Entity* look = eng::Entity::Create("Look", &root);
        look->GetTransform().SetLocalScale(glm::vec3(Art::UnitScale(side, 1)));
        auto& skel = look->AddComponent<eng::SkeletonAnimation>();
        skel.SetSkeletonData(skeleton);
        skel.sortingOrder = 10;
        eng::Entity* chest = eng::Entity::Create("Chest", &root);
        chest->GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
        auto& unit = root.AddComponent<BrevantGEnemy>();
        // Tough enough that nobody dies: the frame stays at its worst.
        unit.m_info = ShapeInfoData(ShapeInfoType::Enemy, 0, 1.0f, 1.0e7f, 4.0f);
        unit.m_haveGun = shot != nullptr;
        unit.m_bullet = shot;
        unit.m_lookAtDistance = shot ? 2.0f : 1.0f;
        unit.m_skel = &skel;
        unit.m_chestTM = chest;
        unit.m_rgBody = &body;
        unit.m_collider = &collider;
        unit.m_damageBlinkHelper = &root.AddComponent<BrevantGRendererDamageBlink>();
        unit.m_healthBar = BrevantGEnemyHealthBar::Build(root, 0.75f, false, side == Art::Side::Player, 0.5f);
    });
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
        eng::Physics2D::Reset();
        eng::Prefs::OpenInMemory();
        BrevantGPlayerAmountManager::ResetCacheForTests();
        BrevantGLevelManager::ResetForTests();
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

        for (int k = 0; k < static_cast<int>(Art::Kind::Count); ++k) m_shots.push_back(ShotTemplate(static_cast<Art::Kind>(k)));
        for (int k = 0; k < static_cast<int>(Art::Kind::Count); ++k) {
            const auto kind = static_cast<Art::Kind>(k);
            const eng::Prefab* shot = kind == Art::Kind::Sword ? nullptr : m_shots[static_cast<std::size_t>(k)].get();
            m_templates[0].push_back(UnitTemplate(kind, Art::Side::Player, shot));
            m_templates[1].push_back(UnitTemplate(kind, Art::Side::Opp, shot));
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
        eng::Physics2D::Reset();
        BrevantGLevelManager::ResetForTests();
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
            BrevantGEnemy* shooter = shooterSide->m_list[static_cast<std::size_t>(i) % shooterSide->m_list.size()].Get();
            BrevantGEnemy* target =
                targetSide->m_list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(targetSide->m_list.size())))].Get();
            if (!shooter || !target) continue;
            const eng::Prefab& shot = *m_shots[static_cast<std::size_t>(1 + i % 3)];
            eng::Entity* e = shot.Instantiate(shooter->GetTransform().Position());
            e->GetComponent<BrevantGBullet>()->Shoot(target, 1.0f);
        }
    }

    /// Keeps 300 coin pickups on the field (bouncing, lying, flying home) and 20 effects playing.
    void TopUpCoinsAndEffects() {
        std::erase_if(m_coins, [](const eng::Ref<BrevantGCoinReward>& c) { return !c || c->IsPendingDestroy(); });
        while (static_cast<int>(m_coins.size()) < kCoins) {
            eng::Entity* e = BrevantGCoinReward::Template()->Instantiate();
            auto* coin = e->GetComponent<BrevantGCoinReward>();
            coin->Spawn({eng::Random::Range(-2.0f, 2.0f), eng::Random::Range(-1.0f, 1.0f), 0.0f}, 1, glm::vec3(1.0f));
            m_coins.emplace_back(coin);
        }
        std::erase_if(m_effects, [](const eng::Ref<TAVIK::BrevantTAVIKCombineEffect>& fx) { return !fx || !fx->IsPlaying(); });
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
    void Spawn(BrevantGCastle* castle, const std::vector<std::shared_ptr<eng::Prefab>>& templates, int i, float x) {
        // Mostly swords, one in four ranged.
        const std::size_t kind = (i % 4 == 3) ? static_cast<std::size_t>(1 + (i / 4) % 3) : 0;
        BrevantGEnemy* unit = castle->SpawnEnemy(templates[kind].get());
        unit->GetTransform().SetPosition({x, eng::Random::Range(-1.2f, 1.2f), 0.0f});
    }

    BrevantGCastle* m_player = nullptr;
    BrevantGCastle* m_opp = nullptr;
    BrevantGLevelManager* m_lm = nullptr;
    std::vector<std::shared_ptr<eng::Prefab>> m_shots;
    std::vector<std::shared_ptr<eng::Prefab>> m_templates[2];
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
void BM_BattleFrame200Units50Projectiles(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) {
        state.PauseTiming();
        battle.TopUpProjectiles();
        state.ResumeTiming();
        battle.Frame();
    }
    Report(state, battle);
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
