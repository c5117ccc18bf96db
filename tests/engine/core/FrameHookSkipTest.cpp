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
class LoudQuiet : public Quiet {
protected:
    void Update() override { ++g_updates; }
};

class FrameHookSkipTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_updates = g_lateUpdates = 0;
    }
    /// Many hookless components come and go, so the list closes its gaps under the others.
    void CrowdsComeAndGo(int rounds) {
        for (int round = 0; round < rounds; ++round) {
            eng::Entity* crowd = eng::Entity::Create("Crowd");
            for (int i = 0; i < 200; ++i) crowd->AddComponent<Quiet>();
            Step();
            eng::Destroy(crowd);
            Step();
        }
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

    CrowdsComeAndGo(3);
    EXPECT_EQ(g_updates, 9);
    EXPECT_EQ(g_lateUpdates, 9);

    e->AddComponent<Counting>();
    Step();
    EXPECT_EQ(g_updates, 11);
}

// What was found of one type holds for its later components, and for nothing else: not for a
// subclass that has the hook, nor for the hooks the type does have.
TEST_F(FrameHookSkipTest, LaterComponentsOfATypeFoundHooklessKeepTheHooksTheirTypesHave) {
    eng::Entity* first = eng::Entity::Create("First");
    first->AddComponent<Quiet>();
    first->AddComponent<OnlyLate>();
    Step(2);
    eng::Entity* later = eng::Entity::Create("Later");
    later->AddComponent<Quiet>();
    later->AddComponent<OnlyLate>();
    later->AddComponent<LoudQuiet>();
    Step(2);
    EXPECT_EQ(g_updates, 2);
    EXPECT_EQ(g_lateUpdates, 6);
}

TEST_F(FrameHookSkipTest, SleepersRunAgainWhenWokenAfterTheListClosedItsGaps) {
    eng::Entity* sleeper = eng::Entity::Create("Sleeper");
    sleeper->AddComponent<Counting>();
    sleeper->AddComponent<OnlyLate>();
    Step();
    sleeper->SetActive(false);
    CrowdsComeAndGo(2);
    EXPECT_EQ(g_updates, 1);
    sleeper->SetActive(true);
    Step(2);
    EXPECT_EQ(g_updates, 3);
    EXPECT_EQ(g_lateUpdates, 3);
}

// A component that wakes or sends to sleep another entity from its Update changes what the same
// pass runs exactly as a walk over every component in update order would: one later in the
// order runs (woken) or not (sent to sleep) this very frame, one earlier waits for the next.
class Switcher : public eng::Component {
public:
    eng::Entity* target = nullptr;
    bool wake = true;

protected:
    void Update() override {
        if (target) target->SetActive(wake);
        target = nullptr;
    }
};

class Logged : public eng::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

TEST_F(FrameHookSkipTest, WakingAndSleepingMidPassFollowsUpdateOrder) {
    struct Case {
        const char* what;
        bool targetFirst; // the target's component comes before the switcher in update order
        bool wake;
        int updatesThatFrame;
    };
    const Case cases[] = {
        {"woken, later in the order: updates this frame", false, true, 1},
        {"woken, earlier in the order: waits a frame", true, true, 0},
        {"sent to sleep, later in the order: skipped this frame", false, false, 0},
        {"sent to sleep, earlier in the order: already updated", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Entity* target = nullptr;
        Logged* logged = nullptr;
        auto makeTarget = [&] {
            target = eng::Entity::Create("Target");
            logged = &target->AddComponent<Logged>();
        };
        if (c.targetFirst) makeTarget();
        auto& switcher = eng::Entity::Create("Switcher")->AddComponent<Switcher>();
        if (!c.targetFirst) makeTarget();
        Step(); // both started
        target->SetActive(!c.wake);
        Step();
        const int before = logged->updates;
        switcher.target = target;
        switcher.wake = c.wake;
        Step();
        EXPECT_EQ(logged->updates - before, c.updatesThatFrame);
        eng::Destroy(&switcher.GetEntity());
        eng::Destroy(target);
        Step();
    }
}

} // namespace
