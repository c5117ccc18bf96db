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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/BrevantTAVIKCombineEffect.h"
#include "framework/common/startup/BrevantTAVIKFirstLoader.h"
#include "framework/common/startup/BrevantTAVIKGameLoader.h"
#include "framework/ui/BrevantTAVIKScreenMarker.h"
#include "game/art/BrevantGArt.h"
#include "game/art/BrevantGCastleArt.h"
#include "game/art/BrevantGHeroArt.h"
#include "game/art/BrevantGTutorialArt.h"
#include "game/battle/BrevantG2EffectHandler.h"
#include "game/battle/BrevantGBGBattleMapHandler.h"
#include "game/battle/BrevantGCameraFollow.h"
#include "game/battle/BrevantGCameraHelper.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGCastleFlag.h"
#include "game/battle/BrevantGChestFlag.h"
#include "game/battle/BrevantGCoinReward.h"
#include "game/battle/BrevantGEffectLibrary.h"
#include "game/battle/BrevantGEnemyHealthBar.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/battle/BrevantGPlayer.h"
#include "game/battle/BrevantShapeInfo.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/uis/BrevantGBattlePages.h"
#include "game/uis/BrevantGGuideHandUI.h"
#include "game/uis/BrevantGIngameTUTHandler.h"
#include "game/uis/BrevantGOverlayMenu.h"
#include "game/uis/BrevantGPopUpLayout.h"
#include "game/uis/BrevantGUIPrefab.h"
#include "helpers/BrevantHMoveOnEnable.h"

namespace Brevant {
namespace {

// Battlefield layout. The camera looks at 0 with a half-height of 5; the battle takes the upper
// part of the view and the board the lower part. The castles, the hero and the camera rig stand on
// a field squeezed along x: the battle's distances (castles 20 or 30 apart, the hero's walk) are
// counted in field units, and a field unit is kFieldScale of a world unit, so both castles share
// one portrait view. Everything standing on the field is scaled back to world size.
constexpr float kFieldScale = 0.11f;
constexpr float kGroundY = -1.0f;
constexpr float kHeroStartX = 10.0f;  // halfway between the castles, where the camera first looks
constexpr float kCameraLeadX = 12.0f; // field units the camera looks ahead of the ready hero
constexpr float kCameraZ = -10.0f;
constexpr float kCastleRadius = 0.9f;
constexpr float kCastleBarY = 3.05f; // above the towers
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

// Undoes the field's squeeze, so a thing on the field keeps its world size.
void StandOnField(eng::Entity& e) { e.GetTransform().SetLocalScale({1.0f / kFieldScale, 1.0f, 1.0f}); }

// A castle: picture in a tilting holder, spawn band, the hero's standing point, a collider and
// its bar. The castle itself is added switched off so it wakes with everything in place.
BrevantGCastle* BuildCastle(eng::Entity* parent, bool isPlayer, float x) {
    eng::Entity* root = eng::Entity::Create(isPlayer ? "PlayerCastle" : "OppCastle", parent);
    root->GetTransform().SetLocalPosition({x, kGroundY, 0.0f});
    StandOnField(*root);
    // The bar's labels set up their layout when they wake, so the bar is built while active.
    BrevantGEnemyHealthBar* bar = BrevantGEnemyHealthBar::Build(*root, kCastleBarY, true, isPlayer);
    root->SetActive(false);

    eng::Entity* holder = Node("Holder", root);
    eng::Entity* picture = Node("Picture", holder, {0.0f, 0.35f, 0.0f}); // stands on the back of the road
    auto& sprite = picture->AddComponent<eng::SpriteRenderer>();
    sprite.SetSprite(BrevantGCastleArt::CastleName(isPlayer));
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
    StandOnField(*root);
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

// ---- Tutorial widgets ---------------------------------------------------------------------

// Above the board and the pages (the tutorial points at HUD buttons), below the pop-up notice.
constexpr int kOverlaySortingOrder = 30000;
constexpr float kHandScaleOnBoard = 0.6f;

eng::RectTransform& UiRect(eng::Entity* e, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    auto& rect = e->AddComponent<eng::RectTransform>();
    rect.Place(anchor, pivot, pos, size);
    return rect;
}

eng::Image& UiPicture(eng::Entity* parent, const char* name, const char* sprite, glm::vec2 pivot,
                      glm::vec2 size) {
    eng::Entity* e = eng::Entity::Create(name, parent);
    UiRect(e, {0.5f, 0.5f}, pivot, {0.0f, 0.0f}, size);
    auto& image = e->AddComponent<eng::Image>();
    image.SetSprite(sprite);
    image.raycastTarget = false; // never in the way of the button it points at
    return image;
}

// The hand picture with its fingertip at `tip` from its parent's origin, turned by `tilt` degrees.
void HandPicture(eng::Entity* parent, glm::vec2 tip = glm::vec2(0.0f), float tilt = 0.0f) {
    using Art = BrevantGTutorialArt;
    const glm::vec2 size(static_cast<float>(Art::HAND_WIDTH), static_cast<float>(Art::HAND_HEIGHT));
    eng::Image& image =
        UiPicture(parent, "HandImage", Art::HAND, {Art::TIP_X / size.x, 1.0f - Art::TIP_Y / size.y}, size);
    image.GetEntity().GetComponent<eng::RectTransform>()->SetAnchoredPosition(tip);
    image.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, tilt});
}

eng::Text& UiLabel(eng::Entity* parent, const char* name, glm::vec2 pos, glm::vec2 size, int fontSize) {
    eng::Entity* e = eng::Entity::Create(name, parent);
    UiRect(e, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto& text = e->AddComponent<eng::Text>();
    text.fontSize = fontSize;
    text.alignment = eng::Text::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

} // namespace

BrevantGOverlayMenu* BuildTutorialOverlay() {
    BrevantGArt::RegisterUiSprites();
    BrevantGTutorialArt::RegisterAll();

    eng::Entity* canvasEntity = eng::Entity::Create("OverlayCanvas");
    canvasEntity->AddComponent<eng::RectTransform>();
    auto& canvas = canvasEntity->AddComponent<eng::Canvas>();
    canvas.sortingOrder = kOverlaySortingOrder;
    // No raycaster: nothing on the overlay takes a tap, so it never blocks the board.

    // The bar sits in the battlefield above the board and slides in from the right. Low enough
    // that the home screen's hints, which raise it by 160, keep it whole under the top edge.
    eng::Entity* barEntity = eng::Entity::Create("TUTBar", canvasEntity);
    UiRect(barEntity, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -250.0f}, {500.0f, 132.0f});
    auto& barImage = barEntity->AddComponent<eng::Image>();
    barImage.SetSprite("UI/Panel");
    barImage.type = eng::Image::Sliced;
    barImage.raycastTarget = false;
    eng::Text& message = UiLabel(barEntity, "Message", {0.0f, 12.0f}, {460.0f, 88.0f}, 25);
    message.bold = true;
    message.color = glm::vec4(0.24f, 0.16f, 0.1f, 1.0f);
    eng::Text& tapText = UiLabel(barEntity, "ContinueText", {0.0f, -44.0f}, {460.0f, 30.0f}, 17);
    tapText.text = "Tap to continue";
    tapText.color = glm::vec4(0.5f, 0.36f, 0.24f, 1.0f);
    auto& bar = barEntity->AddComponent<BrevantHMoveOnEnable>();
    bar.m_outOffset = glm::vec3(600.0f, 0.0f, 0.0f);
    bar.m_speedFactor = 0.15f;

    // The pointing hand: its origin is the fingertip; the arrow bobs above the target.
    eng::Entity* hand = eng::Entity::Create("TUTHand", canvasEntity);
    auto& handRect = UiRect(hand, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Touching the button right of its centre and leaning in, so its label stays readable.
    HandPicture(hand, {74.0f, 22.0f}, 30.0f);
    eng::Entity* arrowHolder = eng::Entity::Create("ArrowHolder", hand);
    UiRect(arrowHolder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 76.0f}, {0.0f, 0.0f});
    using Art = BrevantGTutorialArt;
    eng::Image& arrow =
        UiPicture(arrowHolder, "TUTArrow", Art::ARROW, {0.5f, 0.0f},
                  {static_cast<float>(Art::ARROW_WIDTH), static_cast<float>(Art::ARROW_HEIGHT)});

    eng::Entity* handlerEntity = eng::Entity::Create("TUTHandler", canvasEntity);
    handlerEntity->SetActive(false); // wakes with its references in place, hiding bar and hand
    auto& handler = handlerEntity->AddComponent<BrevantGIngameTUTHandler>();
    handler.m_barTUT = &bar;
    handler.m_handRect = &handRect;
    handler.m_arrowRect = arrow.GetEntity().GetComponent<eng::RectTransform>();
    handler.m_text = &message;
    handler.m_continueText = &tapText;
    handlerEntity->SetActive(true);

    auto& overlay = canvasEntity->AddComponent<BrevantGOverlayMenu>();
    overlay.m_tutHandler = &handler;
    return &overlay;
}

BrevantGGuideHandUI* BuildGuideHand(BrevantBoardHandler& board) {
    BrevantGTutorialArt::RegisterAll();
    eng::Canvas* canvas = board.m_canvas.Get();
    eng::Entity* parent = canvas ? &canvas->GetEntity() : nullptr;
    eng::Entity* root = eng::Entity::Create("GuideHandUI", parent);
    UiRect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    root->SetActive(false);
    eng::Entity* hand = eng::Entity::Create("GuideHand", root);
    auto& handRect = UiRect(hand, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    hand->GetTransform().SetLocalScale(glm::vec3(kHandScaleOnBoard));
    HandPicture(hand);
    auto& guide = root->AddComponent<BrevantGGuideHandUI>();
    guide.m_handRect = &handRect;
    root->SetActive(true);
    return &guide;
}

void LinkBoardTutorial(BrevantBoardDrop& board, BrevantGIngameTUTHandler* tutHandler,
                       BrevantGGuideHandUI* guideHand) {
    const eng::Ref<BrevantGIngameTUTHandler> tut(tutHandler);
    const eng::Ref<BrevantGGuideHandUI> guide(guideHand);
    board.m_tutorial.tutorialShowing = [tut] {
        const BrevantGIngameTUTHandler* t = tut.Get();
        return t && t->IsShowing();
    };
    board.m_tutorial.guideHandShowing = [guide] {
        const BrevantGGuideHandUI* g = guide.Get();
        return g && g->IsShowing();
    };
    board.m_tutorial.guidedShape = [guide]() -> BrevantGirdShape* {
        const BrevantGGuideHandUI* g = guide.Get();
        return g ? g->GetShowingShape() : nullptr;
    };
}

void LinkBoardTutorial(BrevantBoardHandler& board, BrevantGIngameTUTHandler* tutHandler,
                       BrevantGGuideHandUI* guideHand) {
    LinkBoardTutorial(static_cast<BrevantBoardDrop&>(board), tutHandler, guideHand);
    board.m_guideHand = guideHand;
    const eng::Ref<BrevantGIngameTUTHandler> tut(tutHandler);
    board.m_tutorialButtonClicked = [tut](eng::Button* button) {
        BrevantGIngameTUTHandler* t = tut.Get();
        return !t || t->OnButtonClicked(button ? &button->GetEntity() : nullptr);
    };
}

void BuildIngameScene() {
    // App options and the run's services (page registry, ads coordinator) come first: the level
    // manager picks its menus up from the registry.
    eng::Entity* loader = eng::Entity::Create("GameLoader");
    loader->SetActive(false);
    loader->AddComponent<TAVIK::BrevantTAVIKGameLoader>().UIPrefab = &BrevantGUIPrefab::Get();
    loader->SetActive(true);

    // Units and projectiles move through the physics world.
    eng::Physics2D::Install();
    BrevantGCastleArt::RegisterAll();

    eng::Entity* world = Node("Battlefield", nullptr);
    eng::Entity* field = Node("Field", world);
    field->GetTransform().SetLocalScale({kFieldScale, 1.0f, 1.0f});

    // Camera: the rig follows the hero along the field, the camera node below it shakes.
    eng::Entity* rig = Node("CameraRig", field, {kHeroStartX, 0.0f, kCameraZ});
    StandOnField(*rig);
    eng::Entity* camNode = Node("Main Camera", rig);
    camNode->AddComponent<eng::Camera>();
    auto& shake = camNode->AddComponent<BrevantGCameraHelper>();
    // The right edge of the view, which player units do not walk past.
    eng::Entity* rightMarker = Node("RightScreenMarker", world);
    rightMarker->AddComponent<TAVIK::BrevantTAVIKScreenMarker>().marker =
        TAVIK::BrevantTAVIKScreenMarker::Marker::Right;

    BrevantGBGBattleMapHandler* bg = BrevantGBGBattleMapHandler::Create(world);

    eng::Entity* catalogNode = Node("GameplayResources", world);
    auto& catalogs = catalogNode->AddComponent<BrevantGGameplayResources>();

    // Until the first wave starts the castles stand either side of the hero; then the player
    // castle slides under it.
    BrevantGCastle* playerCastle = BuildCastle(field, true, kHeroStartX - 10.0f);
    BrevantGCastle* oppCastle = BuildCastle(field, false, kHeroStartX + 10.0f);
    eng::Entity* playerUnits = Node("PlayerEnemies", world);
    eng::Entity* oppUnits = Node("OppEnemies", world);

    BrevantGCastleFlag* castleFlag = BrevantGCastleFlag::Create(world);
    castleFlag->GetTransform().SetLocalPosition({oppCastle->GetTransform().Position().x, kFlagY, 0.0f});
    BrevantGChestFlag* chestFlag = BrevantGChestFlag::Create(world);
    chestFlag->GetTransform().SetLocalPosition({0.0f, kGroundY, 0.0f});

    BrevantGPlayer* hero = BuildHero(field);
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
    lm.m_boardHandler = board;

    // The tutorial's overlay draws above the board; its guide hand lives on the board itself.
    BrevantGOverlayMenu* overlay = BuildTutorialOverlay();
    lm.m_overlayUI = overlay;
    overlay->LinkLevelManager(&lm);
    LinkBoardTutorial(*board, overlay->TUTHandler(), BuildGuideHand(*board));
    BrevantGBattlePages::Link(lm);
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
    // Templates the framework makes on first use.
    BrevantGPopUpLayout::Register();
    eng::SceneManager::Register(LOADING_SCENE, [] {
        AddMainCamera();
        // Every start passes through the loading scene once: its loader counts the run and
        // brings in the game scene.
        eng::Entity::Create("FirstLoader")->AddComponent<TAVIK::BrevantTAVIKFirstLoader>().m_sceneName =
            INGAME_SCENE;
    });
    eng::SceneManager::Register(INGAME_SCENE, [] { BuildIngameScene(); });
}

} // namespace Brevant
