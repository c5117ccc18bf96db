#pragma once
// The common ground of battle tests: a fresh engine with physics, an in-memory progress store,
// fresh daily missions and level-manager statics, no spawn listeners, and recorded haptics.

#include <memory>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "game/BrevantGCastle.h"
#include "game/BrevantGLevelManager.h"
#include "game/BrevantGMissionHandler.h"
#include "game/BrevantGPlayerAmountManager.h"
#include "support/EngineFixture.h"

namespace testing_support {

class BattleWorldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Physics2D::Install();
        eng::Physics2D::Reset();
        eng::Prefs::OpenInMemory();
        Brevant::BrevantGPlayerAmountManager::ResetCacheForTests();
        Brevant::BrevantGMissionHandler::ResetForTests();
        Brevant::BrevantGLevelManager::ResetForTests();
        Brevant::BrevantGCastle::OnEnemySpawn.Clear();
        auto haptics = std::make_unique<eng::RecordingHaptics>();
        m_haptics = haptics.get();
        eng::Haptics::SetBackend(std::move(haptics));
    }

    void TearDown() override {
        EngineTest::TearDown();
        eng::Haptics::SetBackend(nullptr);
        eng::Physics2D::Reset();
        Brevant::BrevantGCastle::OnEnemySpawn.Clear();
        Brevant::BrevantGLevelManager::ResetForTests();
        Brevant::BrevantGMissionHandler::ResetForTests();
        Brevant::BrevantGPlayerAmountManager::ResetCacheForTests();
    }

    /// The recording haptics of this test.
    eng::RecordingHaptics* m_haptics = nullptr;
};

} // namespace testing_support
