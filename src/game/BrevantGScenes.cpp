#include "game/BrevantGScenes.h"

#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "framework/common/BrevantTAVIKUserData.h"

namespace Brevant {
namespace {

// Both scenes look at the world through one orthographic camera, pulled back from the board.
void AddMainCamera() {
    eng::Entity* e = eng::Entity::Create("Main Camera");
    e->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    e->AddComponent<eng::Camera>();
}

} // namespace

void RegisterScenes() {
    eng::SceneManager::Register(LOADING_SCENE, [] {
        AddMainCamera();
        // Every start of the game passes through the loading scene once: count the run.
        TAVIK::BrevantTAVIKUserData::OpenGame();
    });
    eng::SceneManager::Register(INGAME_SCENE, [] { AddMainCamera(); });
}

} // namespace Brevant
