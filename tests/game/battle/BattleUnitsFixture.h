#pragma once
// A battle-units test world: fresh engine and physics, in-memory progress store, a main camera
// looking at the battlefield, two castles linked by a level manager that is already in Play
// (no hero, so no opponent spawns on its own), and unit templates built in code.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleWorldFixture.h"
#include "game/battle/BrevantGBullet.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGEnemyHealthBar.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "support/ExpectedLog.h"

namespace battle_units_test {

using namespace Brevant;

/// What a test unit is made of.
struct UnitRecipe {
    float hp = 10.0f;
    float amount = 2.0f; // card base amount: damage at level 0
    float lookAt = 2.0f;
    float attackDistance = 0.4f;
    float radius = 0.15f;
    bool haveGun = false;
    bool boss = false;
    bool physics = true;
    const eng::Prefab* bullet = nullptr;
};

class BattleUnitsTest : public testing_support::BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();

        eng::Entity* cam = eng::Entity::Create("MainCamera");
        cam->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<eng::Camera>();
    }

    /// A castle at x with its spawn band just in front of it and a round collider.
    static BrevantGCastle* MakeCastle(bool player, float x, float radius = 0.6f) {
        eng::Entity* root = eng::Entity::Create(player ? "PlayerCastle" : "OppCastle");
        root->SetActive(false);
        root->GetTransform().SetPosition({x, 0.0f, 0.0f});
        eng::Entity* holder = eng::Entity::Create("Holder", root);
        const float front = player ? 0.5f : -0.5f;
        eng::Entity* top = eng::Entity::Create("SpawnTop", root);
        top->GetTransform().SetLocalPosition({front, 0.4f, 0.0f});
        eng::Entity* bottom = eng::Entity::Create("SpawnBottom", root);
        bottom->GetTransform().SetLocalPosition({front, -0.4f, 0.0f});
        root->AddComponent<eng::CircleCollider2D>().SetRadius(radius);
        auto& castle = root->AddComponent<BrevantGCastle>(player);
        castle.m_holder = holder;
        castle.m_spawnTopMarker = top;
        castle.m_spawnBottomMarker = bottom;
        castle.m_healthBar = BrevantGEnemyHealthBar::Build(*root, 1.5f, true, player);
        root->SetActive(true);
        return &castle;
    }

    /// Castles at ±2.4, a right-screen marker at 3.5 and a level manager in Play.
    void MakeBattle() {
        m_player = MakeCastle(true, -2.4f);
        m_opp = MakeCastle(false, 2.4f);
        m_marker = eng::Entity::Create("RightScreenMarker");
        m_marker->GetTransform().SetPosition({3.5f, 0.0f, 0.0f});
        eng::Entity* e = eng::Entity::Create("LevelManager");
        e->SetActive(false);
        m_lm = &e->AddComponent<BrevantGLevelManager>();
        m_lm->m_playerCastle = m_player;
        m_lm->m_oppCastle = m_opp;
        m_lm->m_rightScreenMarker = m_marker;
        m_lm->Links().waitingForVideo = [this] { return m_paused; };
        e->SetActive(true);
        Step(); // first frame: Home, then the board (tutorial not shown)
        m_lm->SetGameState(GameStatus::Play);
    }

    /// A unit template: body, collider, unit and bar, with a card record of its own.
    static std::shared_ptr<eng::Prefab> MakeTemplate(const UnitRecipe& recipe,
                                                     const std::string& name = "Unit") {
        return std::make_shared<eng::Prefab>(name, [recipe](eng::Entity& root) {
            eng::Rigidbody2D* body = nullptr;
            eng::CircleCollider2D* collider = nullptr;
            if (recipe.physics) {
                body = &root.AddComponent<eng::Rigidbody2D>();
                body->SetLinearDamping(0.0f);
                collider = &root.AddComponent<eng::CircleCollider2D>();
                collider->SetRadius(recipe.radius);
            }
            auto& unit = root.AddComponent<BrevantGEnemy>();
            unit.m_info = ShapeInfoData(ShapeInfoType::Enemy, 0, recipe.amount, recipe.hp, 4.0f);
            unit.m_lookAtDistance = recipe.lookAt;
            unit.m_attackDistance = recipe.attackDistance;
            unit.m_haveGun = recipe.haveGun;
            unit.m_isBoss = recipe.boss;
            unit.m_bullet = recipe.bullet;
            unit.m_rgBody = body;
            unit.m_collider = collider;
            unit.m_healthBar = BrevantGEnemyHealthBar::Build(root, 0.7f, false, true, 1.6f);
        });
    }

    /// Spawns a unit from a castle and puts it at a position.
    static BrevantGEnemy* SpawnAt(BrevantGCastle* castle, const eng::Prefab& unitTemplate,
                                  glm::vec2 position) {
        BrevantGEnemy* unit = castle->SpawnEnemy(&unitTemplate);
        if (unit) unit->GetTransform().SetPosition({position, 0.0f});
        return unit;
    }

    /// Steps until the condition holds; the frames it took, or -1 after `maxFrames`.
    static int StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? maxFrames : -1;
    }

    static glm::vec2 Pos(const BrevantGGameObjEnity* e) { return glm::vec2(e->GetTransform().Position()); }

    BrevantGCastle* m_player = nullptr;
    BrevantGCastle* m_opp = nullptr;
    eng::Entity* m_marker = nullptr;
    BrevantGLevelManager* m_lm = nullptr;
    bool m_paused = false;

private:
    // This world has no coin pickups: every kill says its coins are dropped.
    testing_support::ExpectedLog m_noCoins{{"No coin pickup or holder; coins dropped"}};
};

} // namespace battle_units_test
