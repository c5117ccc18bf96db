// The game scene's loader: app-wide options, and the run's services brought up once however often
// the scene is loaded again.

#include <gtest/gtest.h>

#include "engine/core/AppSettings.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/common/startup/BrevantTAVIKGameLoader.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::TAVIK::BrevantTAVIKAdsHandler;
using Brevant::TAVIK::BrevantTAVIKGameLoader;
using Brevant::TAVIK::BrevantTAVIKUIHandler;

// Loads a scene holding the game loader three times and counts the services it brings up, then
// covers a loader with no template and the multi-touch option as input sees it. The fixture
// registers a scene builder that hands the loader the prefab made here. The prefab is a
// function-local static, so the address kept in UIPrefab stays valid across scene loads and tests.
const eng::Prefab& RegistryTemplate() {
    static const eng::Prefab prefab("UIHandler",
                                    [](eng::Entity& root) { root.AddComponent<BrevantTAVIKUIHandler>(); });
    return prefab;
}

class GameLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The builder runs on each load, so every reload wakes a new loader that has to notice the
        // services left by an earlier one.
        eng::SceneManager::Register("LoaderTestScene", [] {
            // Built asleep so the template is in place when it wakes, as the scene does it.
            eng::Entity* e = eng::Entity::Create("Loader");
            e->SetActive(false);
            e->AddComponent<BrevantTAVIKGameLoader>().UIPrefab = &RegistryTemplate();
            e->SetActive(true);
        });
    }
    template <class T>
    static int Count() {
        return static_cast<int>(eng::Scene::Current().FindObjectsOfType<T>(true).size());
    }
};

TEST_F(GameLoaderTest, BringsUpOneRegistryAndCoordinatorAcrossReloads) {
    eng::LogCapture capture; // the singleton announces itself
    for (int load = 0; load < 3; ++load) {
        eng::SceneManager::LoadSceneNow("LoaderTestScene");
        Step(2);
        // From the second load on, 2 would mean the reload made a duplicate, and 0 that the scene
        // change took the service away.
        EXPECT_EQ(Count<BrevantTAVIKUIHandler>(), 1) << "load " << load;
        EXPECT_EQ(Count<BrevantTAVIKAdsHandler>(), 1) << "load " << load;
    }
    ASSERT_NE(BrevantTAVIKUIHandler::I(), nullptr);
    // Persistence is what carries the registry over a scene change.
    EXPECT_TRUE(BrevantTAVIKUIHandler::I()->GetEntity().IsPersistent());
    EXPECT_FALSE(eng::AppSettings::MultiTouchEnabled());
    EXPECT_EQ(eng::AppSettings::TargetFrameRate(), 60);
}

TEST_F(GameLoaderTest, WithoutATemplateTheGameGoesOnWithoutMenus) {
    eng::LogCapture capture;
    // UIPrefab is left unset here, and the loader must report that without stopping the frame.
    eng::Entity::Create("Loader")->AddComponent<BrevantTAVIKGameLoader>();
    Step();
    EXPECT_EQ(BrevantTAVIKUIHandler::I(), nullptr);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "No page registry template"));
}

TEST_F(GameLoaderTest, WithMultiTouchOffASecondFingerIsIgnored) {
    eng::EventSystem::Install();
    // Set directly, with no loader in the scene, so this test covers the input side of the option
    // alone.
    eng::AppSettings::SetMultiTouchEnabled(false);
    eng::Input::QueuePointerDown({10.0f, 10.0f});
    Step();
    // The second finger goes down and up within one frame. If it counted, its release would end
    // the hold, or the position would jump to 200, 200.
    eng::Input::QueuePointerDown({200.0f, 200.0f}); // second finger
    eng::Input::QueuePointerUp({200.0f, 200.0f});
    Step();
    EXPECT_TRUE(eng::Input::PointerHeld()) << "the first finger still holds";
    // The first press belongs to the previous frame, so true here could only come from the second
    // finger.
    EXPECT_FALSE(eng::Input::PointerDownThisFrame());
    EXPECT_EQ(eng::Input::PointerPosition(), glm::vec2(10.0f, 10.0f));
    eng::Input::QueuePointerUp({10.0f, 10.0f});
    Step();
    EXPECT_FALSE(eng::Input::PointerHeld());
    eng::EventSystem::Uninstall();
}

} // namespace
