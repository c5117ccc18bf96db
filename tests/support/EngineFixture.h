#pragma once
// A clean engine for every test: empty scene, no sequences, fixed 1/60 s frames, seeded random.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Time::SetFixedStep(1.0 / 60.0);
        eng::Random::Seed(12345);
    }
    void TearDown() override { eng::Engine::Reset(); }

    /// Runs n frames.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Engine::Tick(1.0 / 60.0);
    }
};

} // namespace testing_support
