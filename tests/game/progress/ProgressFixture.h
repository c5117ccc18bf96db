#pragma once
// Tests of the progress store and what reads it: a fresh engine, an in-memory store with an empty
// cache, and fresh daily missions.

#include "engine/prefs/Prefs.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "support/EngineFixture.h"

namespace testing_support {

class ProgressTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Prefs::OpenInMemory();
    }
    void TearDown() override { EngineTest::TearDown(); }
};

} // namespace testing_support
