#pragma once
// The common ground of battle tests: the progress test's fresh engine, store and missions, plus
// physics, fresh level-manager statics, no spawn listeners, and recorded haptics.

#include <memory>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/physics/Physics2D.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/ProgressFixture.h"

namespace testing_support {

class BattleWorldTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        eng::Physics2D::Install();
        auto haptics = std::make_unique<eng::RecordingHaptics>();
        m_haptics = haptics.get();
        eng::Haptics::SetBackend(std::move(haptics));
    }

    void TearDown() override {
        ProgressTest::TearDown();
        eng::Haptics::SetBackend(nullptr);
    }

    /// The recording haptics of this test.
    eng::RecordingHaptics* m_haptics = nullptr;
};

} // namespace testing_support
