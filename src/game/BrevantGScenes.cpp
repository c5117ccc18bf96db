#include "game/BrevantGScenes.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/common/BrevantTAVIKCombineEffect.h"
#include "framework/common/startup/BrevantTAVIKFirstLoader.h"
#include "game/BrevantG2EffectHandler.h"
#include "game/BrevantGBGBattleMapHandler.h"
#include "game/BrevantGCameraFollow.h"
#include "game/BrevantGCameraHelper.h"
#include "game/BrevantGCastle.h"
#include "game/BrevantGCastleFlag.h"
#include "game/BrevantGChestFlag.h"
#include "game/BrevantGCoinReward.h"
#include "game/BrevantGEffectLibrary.h"
#include "game/BrevantGEnemyHealthBar.h"
#include "game/BrevantGGameplayResources.h"
#include "game/BrevantGLevelManager.h"
#include "game/BrevantGPlayer.h"
#include "game/BrevantShapeInfo.h"
#include "game/art/BrevantGHeroArt.h"
#include "game/art/BrevantGUnitArt.h"
#include "game/grid/BrevantBoardHandler.h"

namespace Brevant {
namespace {

// Battlefield layout, world units. The camera looks at 0 with a half-height of 5; the battle
// takes the upper part of the view and the board the lower part.
constexpr float kGroundY = -1.0f;
constexpr float kHeroStartX = -2.3f;
constexpr float kCameraLeadX = 1.8f;     // the camera looks this far ahead of the ready hero
constexpr float kCameraZ = -10.0f;
constexpr float kCastleRadius = 0.75f;
constexpr float kCastleBarY = 3.05f;  // above the towers
constexpr float kFlagY = 1.85f;
constexpr float kCoinHolderY = 4.4f;

// Both scenes look at the world through one orthographic camera, pulled back from the board.
void AddMainCamera() {
    eng::Entity* e = eng::Entity::Create("Main Camera");
    e->GetTransform().SetLocalPosition({0.0f, 0.0f, kCameraZ});
    e->AddComponent<eng::Camera>();
}

eng::Entity* Node(const char* name, eng::Entity* parent, glm::vec3 localPos = glm::vec3(0.0f)) {
    eng::Entity* e = eng::Entity::Create(name, parent);
    e->GetTransform().SetLocalPosition(localPos);
    return e;
}

// A castle: picture in a tilting holder, spawn band, the hero's standing point, a collider and
// its bar. The castle itself is added switched off so it wakes with everything in place.
BrevantGCastle* BuildCastle(eng::Entity* parent, bool isPlayer, float x) {
    eng::Entity* root = eng::Entity::Create(isPlayer ? "PlayerCastle" : "OppCastle", parent);
    root->GetTransform().SetLocalPosition({x, kGroundY, 0.0f});
    // The bar's labels set up their layout when they wake, so the bar is built while active.
    BrevantGEnemyHealthBar* bar = BrevantGEnemyHealthBar::Build(*root, kCastleBarY, true, isPlayer);
    root->SetActive(false);

    eng::Entity* holder = Node("Holder", root);
    eng::Entity* picture = Node("Picture", holder, {0.0f, 0.35f, 0.0f}); // stands on the back of the road
    auto& sprite = picture->AddComponent<eng::SpriteRenderer>();
    sprite.SetSprite(BrevantGUnitArt::CastleName(isPlayer));
    sprite.sortingOrder = 10;

    const float front = isPlayer ? 0.5f : -0.5f;
    eng::Entity* top = Node("SpawnTop", root, {front, 0.25f, 0.0f});
    eng::Entity* bottom = Node("SpawnBottom", root, {front, -0.45f, 0.0f});
    eng::Entity* stand = Node("PlayerMarker", root, {0.0f, 1.8f, 0.0f}); // on the battlements

    auto& collider = root->AddComponent<eng::CircleCollider2D>();
    collider.SetRadius(kCastleRadius);
    collider.SetOffset({0.0f, 0.0f}); // the road: melee units reach the castle by touching it

    auto& castle = root->AddComponent<BrevantGCastle>(isPlayer);
    castle.m_holder = holder;
    castle.m_spawnTopMarker = top;
    castle.m_spawnBottomMarker = bottom;
    castle.m_playerMarker = stand;
    castle.m_healthBar = bar;
    root->SetActive(true);
    return &castle;
}

// The hero: a root that walks, a body that jumps and rides, and the landing marker beside it.
BrevantGPlayer* BuildHero(eng::Entity* parent) {
    BrevantGHeroArt::RegisterAll();
    eng::Entity* root = eng::Entity::Create("Hero", parent);
    root->SetActive(false);
    root->GetTransform().SetLocalPosition({kHeroStartX, kGroundY, 0.0f});
    eng::Entity* marker = Node("CastleMarker", root);
    eng::Entity* body = Node("Body", root);

    auto& hero = root->AddComponent<BrevantGPlayer>();
    hero.m_castleMarker = marker;
    hero.m_body = body;
    auto& skel = body->AddComponent<eng::SkeletonAnimation>();
    skel.sortingOrder = 30;
    if (skel.SetSkeleton(BrevantGHeroArt::SKELETON)) {
        hero.m_skel = &skel;
        hero.m_idleAnim = BrevantGHeroArt::ANIM_IDLE;
        hero.m_walkAnim = BrevantGHeroArt::ANIM_WALK;
        hero.m_dieAnim = BrevantGHeroArt::ANIM_DIE;
        hero.m_winAnim = BrevantGHeroArt::ANIM_WIN;
        hero.m_attackAnims = {BrevantGHeroArt::ANIM_ATTACK_1, BrevantGHeroArt::ANIM_ATTACK_2};
    } else {
        // Without the skeleton the hero keeps a still picture.
        eng::Log::Warning("[Scene] The hero's skeleton is missing; a plain picture stands in");
        eng::Destroy(&skel);
        auto& sprite = body->AddComponent<eng::SpriteRenderer>();
        sprite.SetSprite(BrevantGHeroArt::SPRITE);
        sprite.sortingOrder = 30;
        hero.m_sprite = &sprite;
    }
    root->SetActive(true);
    return &hero;
}

eng::Ref<BrevantShapeInfo> s_cardFeeder;

} // namespace

void BuildIngameScene() {
    // Units and projectiles move through the physics world.
    eng::Physics2D::Install();
    BrevantGUnitArt::RegisterAll();

    // Camera: the rig follows the hero, the camera node below it shakes.
    eng::Entity* rig = Node("CameraRig", nullptr, {0.0f, 0.0f, kCameraZ});
    eng::Entity* camNode = Node("Main Camera", rig);
    auto& camera = camNode->AddComponent<eng::Camera>();
    auto& shake = camNode->AddComponent<BrevantGCameraHelper>();
    // The right edge of the view, which player units do not walk past.
    const float halfWidth = camera.orthographicSize * camera.Aspect();
    eng::Entity* rightMarker = Node("RightScreenMarker", rig, {halfWidth, 0.0f, -kCameraZ});

    eng::Entity* world = Node("Battlefield", nullptr);
    BrevantGBGBattleMapHandler* bg = BrevantGBGBattleMapHandler::Create(world);

    eng::Entity* catalogNode = Node("GameplayResources", world);
    auto& catalogs = catalogNode->AddComponent<BrevantGGameplayResources>();

    BrevantGCastle* playerCastle = BuildCastle(world, true, kHeroStartX);
    BrevantGCastle* oppCastle = BuildCastle(world, false, kHeroStartX + 20.0f);
    eng::Entity* playerUnits = Node("PlayerEnemies", world);
    eng::Entity* oppUnits = Node("OppEnemies", world);

    BrevantGCastleFlag* castleFlag = BrevantGCastleFlag::Create(world);
    castleFlag->GetTransform().SetLocalPosition({oppCastle->GetTransform().LocalPosition().x, kFlagY, 0.0f});
    BrevantGChestFlag* chestFlag = BrevantGChestFlag::Create(world);
    chestFlag->GetTransform().SetLocalPosition({0.0f, kGroundY, 0.0f});

    BrevantGPlayer* hero = BuildHero(world);
    hero->m_playerCastle = playerCastle;
    hero->m_oppCastle = oppCastle;
    hero->m_castleFlag = castleFlag;
    hero->m_chestFlag = chestFlag;

    auto& follow = rig->AddComponent<BrevantGCameraFollow>();
    follow.m_player = hero;
    follow.m_offset = glm::vec3(kCameraLeadX, 0.0f, 0.0f);

    eng::Entity* coinHolder = Node("CoinRewardHolder", nullptr, {0.0f, kCoinHolderY, 0.0f});
    BrevantG2EffectHandler* effects = BrevantG2EffectHandler::Create(world);

    TAVIK::BrevantTAVIKCombineEffect* winEffect = nullptr;
    if (const eng::Prefab* winTemplate = BrevantGEffectLibrary::Get(BrevantGEffectLibrary::WIN)) {
        // Rides with the camera so the celebration is always in view.
        if (eng::Entity* e = winTemplate->Instantiate(rig)) {
            e->GetTransform().SetLocalPosition({0.0f, 2.0f, -kCameraZ});
            winEffect = e->GetComponent<TAVIK::BrevantTAVIKCombineEffect>();
        }
    }

    // Cards fired without a board go through this one.
    eng::Entity* feeder = Node("BattleCardFeeder", world);
    s_cardFeeder = &feeder->AddComponent<BrevantShapeInfo>();

    eng::Entity* lmNode = eng::Entity::Create("LevelManager");
    lmNode->SetActive(false);
    auto& lm = lmNode->AddComponent<BrevantGLevelManager>();
    lm.m_cameraHelper = &shake;
    lm.m_gameplayResources = &catalogs;
    lm.m_bgHandler = bg;
    lm.m_playerCastle = playerCastle;
    lm.m_oppCastle = oppCastle;
    lm.m_playerEnemyHolder = playerUnits;
    lm.m_oppEnemyHolder = oppUnits;
    lm.m_coinRewardHolder = coinHolder;
    lm.m_effectHandler = effects;
    lm.m_winEffect = winEffect;
    lm.m_coinRewardTemplate = BrevantGCoinReward::Template();
    lm.m_player = hero;
    const BrevantGGameplayResources::RewardArrays& rewards = catalogs.m_rewards;
    lm.m_wave1Rewards = rewards.m_wave1Rewards;
    lm.m_wave2Rewards = rewards.m_wave2Rewards;
    lm.m_finalRewards = rewards.m_finalRewards;
    lm.m_finishWaveRewards = rewards.m_finishWaveRewards;
    lm.m_rightScreenMarker = rightMarker;

    // The board below the battlefield; its hooks must be in place before the level manager wakes,
    // since waking sets the board up.
    BrevantBoardHandler* board = BrevantBoardHandler::Create(world);
    board->LinkLevelManager(&lm);
    lmNode->SetActive(true);
}

bool FireBattleCard(ShapeInfoType type, int id, int lvl) {
    BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (!lm || !lm->IsReadyToPlay()) {
        eng::Log::Warning("[Scene] No battle is ready for a card");
        return false;
    }
    const BrevantGGameplayResources* catalogs = lm->m_gameplayResources.Get();
    const ShapeInfoData* info = catalogs ? catalogs->GetShapeInfoByID(type, id) : nullptr;
    BrevantShapeInfo* card = s_cardFeeder.Get();
    if (!info || !card) {
        eng::Log::Warning("[Scene] The catalogs hold no such card");
        return false;
    }
    card->SetInfo(*info, lvl);
    lm->ExcuteCard(card);
    return true;
}

void RegisterScenes() {
    eng::SceneManager::Register(LOADING_SCENE, [] {
        AddMainCamera();
        // Every start passes through the loading scene once: its loader counts the run and
        // brings in the game scene.
        eng::Entity::Create("FirstLoader")->AddComponent<TAVIK::BrevantTAVIKFirstLoader>();
    });
    eng::SceneManager::Register(INGAME_SCENE, [] { BuildIngameScene(); });
}

} // namespace Brevant
