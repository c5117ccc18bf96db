// The loading-game component: the game scene loads in the background and is let in at 10 s of
// real time when no app-open ad comes, and only once.

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/common/startup/BrevantTAVIKLoadingGame.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::TAVIK::BrevantTAVIKLoadingGame;

class LoadingGameTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::SceneManager::Register("LoadingGameTestGame", [] { eng::Entity::Create("GameRoot"); });
        eng::SceneManager::Register("LoadingScene", [] {
            eng::Entity* e = eng::Entity::Create("Loading");
            e->AddComponent<BrevantTAVIKLoadingGame>().m_nextScene = "LoadingGameTestGame";
        });
    }
};

TEST_F(LoadingGameTest, WithoutAnAppOpenAdTheGameComesInAtTenSeconds) {
    eng::LogCapture capture; // the ads coordinator announces itself
    eng::SceneManager::LoadSceneNow("LoadingScene");
    EXPECT_FALSE(BrevantTAVIKLoadingGame::IsGameLoaded);
    while (eng::Time::TimeSinceStart() < 9.9) Step();
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "LoadingScene") << "the load was ready long ago";
    Step(12);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "LoadingGameTestGame");
    EXPECT_TRUE(BrevantTAVIKLoadingGame::IsGameLoaded);

    // Once in, a scene that checks does not go back through the loading scene.
    EXPECT_FALSE(BrevantTAVIKLoadingGame::CheckLoadGame());
    Step(2);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "LoadingGameTestGame");
}

TEST_F(LoadingGameTest, ASceneEnteredDirectlyIsRoutedThroughTheLoadingScene) {
    eng::LogCapture capture;
    EXPECT_TRUE(BrevantTAVIKLoadingGame::CheckLoadGame());
    Step();
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "LoadingScene");
}

} // namespace
