// A contact handler that steps or resets the world it is being called from.

#include <functional>

#include "engine/physics/PhysicsTestScene.h"
#include "support/ExpectRefused.h"

namespace {

using eng::Physics2D;
using physics_test::PhysicsTest;

// Turns the first contact into a call made while the world is still stepping, because the handler
// runs from within the step.
struct Reenters : eng::Component, eng::ICollisionHandler {
    std::function<void()> onContact;
    void OnCollisionEnter2D(const eng::Collision2D&) override {
        // The callback is taken out before it runs, so a later enter event, even one raised during
        // the call itself, finds it empty and does nothing.
        if (auto f = std::exchange(onContact, nullptr)) f();
    }
};

using Physics2DDeathTest = PhysicsTest;

TEST_F(Physics2DDeathTest, StepAndResetFromInsideAStepAreRefused) {
    struct Case {
        const char* name;
        std::function<void()> reenter;
        const char* death;
        const char* logLine;
    };
    const Case cases[] = {
        {"Step", [] { Physics2D::Step(1.0f / 60.0f); },
         "Physics2D\\.cpp:[0-9]+: assertion failed: !s\\.locked.*Step was called from inside a step",
         "Step was called from inside a step"},
        {"Reset", [] { Physics2D::Reset(); }, "Reset was called from inside a step",
         "Reset was called from inside a step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        testing_support::ExpectRefused(
            [&] {
                // Two bodies on top of each other touch in the first step.
                MakeCircle("a", {0.0f, 0.0f}).entity->AddComponent<Reenters>().onContact = c.reenter;
                // Both radii default to 0.5, so centres 0.1 apart overlap by 0.9 and the enter
                // event comes in the single step below.
                MakeCircle("b", {0.1f, 0.0f});
                RunSteps(1);
            },
            c.death, eng::LogLevel::Error, c.logLine);
    }
}

} // namespace
