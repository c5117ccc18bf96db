#pragma once
// A battle-effects test world: fresh engine, in-memory progress store, the real input path and
// a main camera at the origin looking into the scene (half-height 5 on a 540 × 960 screen).

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/ProgressFixture.h"

namespace battle_fx_test {

class BattleFxTest : public testing_support::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Brevant::BrevantGPlayerAmountManager::CollectedCoins = 0;
        eng::EventSystem::Install();
        eng::Entity* cam = eng::Entity::Create("MainCamera");
        cam->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        m_camera = &cam->AddComponent<eng::Camera>();
    }
    void TearDown() override {
        eng::EventSystem::Uninstall();
        ProgressTest::TearDown();
    }

    /// A press and release at a world point, delivered on the next frame.
    void TapWorld(const glm::vec3& world) {
        const glm::vec3 screen = m_camera->WorldToScreenPoint(world);
        eng::Input::QueuePointerDown(glm::vec2(screen));
        eng::Input::QueuePointerUp(glm::vec2(screen));
    }

    /// Steps until the condition holds; the frames it took, or -1 after `maxFrames`.
    static int StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? maxFrames : -1;
    }

    static float Coins() {
        return Brevant::BrevantGPlayerAmountManager::GetGameCurrency(Brevant::Currency::Coin);
    }

    eng::Camera* m_camera = nullptr;
};

} // namespace battle_fx_test
