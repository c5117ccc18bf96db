// Components whose type has no Update/LateUpdate/FixedUpdate are passed over by the frame loops.
// What must never be skipped: an override inherited from an intermediate base, a type that
// only has some of the hooks, and components living next to ones found hookless (the flags
// sit beside the scene's list, which closes its gaps as components go).

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

int g_updates = 0, g_lateUpdates = 0;

class Counting : public eng::Component {
protected:
    void Update() override { ++g_updates; }
};
class InheritsCounting : public Counting {};
class OnlyLate : public eng::Component {
protected:
    void LateUpdate() override { ++g_lateUpdates; }
};
class Quiet : public eng::Component {};

class FrameHookSkipTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_updates = g_lateUpdates = 0;
    }
};

TEST_F(FrameHookSkipTest, OverridesRunEveryFrameAmongHooklessNeighbours) {
    eng::Entity* e = eng::Entity::Create("E");
    e->AddComponent<Quiet>();
    e->AddComponent<InheritsCounting>();
    e->AddComponent<OnlyLate>();
    Step(3);
    EXPECT_EQ(g_updates, 3);
    EXPECT_EQ(g_lateUpdates, 3);

    // Many hookless components come and go, so the list closes its gaps under the others.
    for (int round = 0; round < 3; ++round) {
        eng::Entity* crowd = eng::Entity::Create("Crowd");
        for (int i = 0; i < 200; ++i) crowd->AddComponent<Quiet>();
        Step();
        eng::Destroy(crowd);
        Step();
    }
    EXPECT_EQ(g_updates, 9);
    EXPECT_EQ(g_lateUpdates, 9);

    e->AddComponent<Counting>();
    Step();
    EXPECT_EQ(g_updates, 11);
}

} // namespace
