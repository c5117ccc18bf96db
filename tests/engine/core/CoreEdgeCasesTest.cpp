// Reentrancy at the edges of the core: hooks that reorder, reparent or re-activate while the
// engine walks the tree, and sequences that pull the world out from under themselves.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "support/EngineFixture.h"

namespace {

using Events = std::vector<std::string>;
Events g_events;

struct Probe : eng::Component {
    explicit Probe(std::string t) : tag(std::move(t)) {}
    std::string tag;
    std::function<void(Probe&)> onEnable, onDisable, onDestroy;

    void Awake() override { g_events.push_back(tag + ".Awake"); }
    void OnEnable() override {
        g_events.push_back(tag + ".OnEnable");
        if (auto f = std::exchange(onEnable, nullptr)) f(*this);
    }
    void Update() override { g_events.push_back(tag + ".Update"); }
    void OnDisable() override {
        g_events.push_back(tag + ".OnDisable");
        if (auto f = std::exchange(onDisable, nullptr)) f(*this);
    }
    void OnDestroy() override {
        g_events.push_back(tag + ".OnDestroy");
        if (auto f = std::exchange(onDestroy, nullptr)) f(*this);
    }
};

class CoreEdgeCasesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

// A hook that reorders or re-activates while the engine walks the tree must not make it skip
// (or hit twice) the siblings and components still to come.
TEST_F(CoreEdgeCasesTest, HooksThatChangeTheTreeMidWalkReachEverySibling) {
    struct Case {
        const char* name;
        bool startActive;
        bool withSibling; // B, a second child carrying probe b
        std::function<void(eng::Entity* parent, Probe& a)> arm;
        std::function<void(eng::Entity* parent)> act;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"OnEnable brings itself to the front while the parent activates",
         false,
         true,
         [](eng::Entity*, Probe& a) { a.onEnable = [](Probe& p) { p.GetEntity().SetAsLastSibling(); }; },
         [](eng::Entity* parent) { parent->SetActive(true); },
         {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Update", "b.Update"}},
        {"OnDisable brings itself to the front while the parent deactivates",
         true,
         true,
         [](eng::Entity*, Probe& a) { a.onDisable = [](Probe& p) { p.GetEntity().SetAsLastSibling(); }; },
         [](eng::Entity* parent) { parent->SetActive(false); },
         {"a.OnDisable", "b.OnDisable"}},
        {"OnDestroy brings itself to the front while the parent is destroyed",
         true,
         true,
         [](eng::Entity*, Probe& a) { a.onDestroy = [](Probe& p) { p.GetEntity().SetAsLastSibling(); }; },
         [](eng::Entity* parent) { eng::Destroy(parent); },
         {"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}},
        {"OnDisable switches its own entity back on",
         true,
         false,
         [](eng::Entity*, Probe& a) {
             // a and b sit on one entity here: b must stay enabled once the entity is on again.
             a.GetEntity().AddComponent<Probe>("b");
             a.onDisable = [](Probe& p) { p.GetEntity().SetActive(true); };
         },
         [](eng::Entity* parent) { parent->Child(0)->SetActive(false); },
         {"a.OnDisable", "a.OnEnable", "a.Update", "b.Update"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        auto* parent = eng::Entity::Create("parent");
        parent->SetActive(c.startActive);
        auto& a = eng::Entity::Create("A", parent)->AddComponent<Probe>("a");
        c.arm(parent, a);
        if (c.withSibling) eng::Entity::Create("B", parent)->AddComponent<Probe>("b");
        Step();
        g_events.clear();
        c.act(parent);
        Step();
        EXPECT_EQ(g_events, c.expected);
    }
}

struct Host : eng::Component {};

int g_stepsAfterSwitch = 0;

eng::Sequence SwitchesTheWorldAway(int how) {
    if (how == 0)
        eng::SceneManager::LoadSceneNow("Elsewhere");
    else
        eng::Engine::Reset();
    // The owner is gone; this step still finishes, then the sequence must end quietly.
    ++g_stepsAfterSwitch;
    co_await eng::NextFrame();
    ++g_stepsAfterSwitch;
}

// The owning component dies while its sequence's code is on the stack: the scheduler must not
// touch the dead owner afterwards (shows under the address sanitizer).
TEST_F(CoreEdgeCasesTest, OwnerDestroyedWhileItsSequenceRuns) {
    eng::SceneManager::Register("Elsewhere", [] { eng::Entity::Create("elsewhere"); });
    for (int how : {0, 1}) {
        SCOPED_TRACE(how == 0 ? "LoadSceneNow from a step" : "Engine::Reset from a step");
        eng::Engine::Reset();
        g_stepsAfterSwitch = 0;
        auto* host = &eng::Entity::Create("host")->AddComponent<Host>();
        eng::Ref<Host> ref(host);
        Step();
        host->StartSequence(SwitchesTheWorldAway(how));
        EXPECT_FALSE(ref);
        Step(2);
        EXPECT_EQ(g_stepsAfterSwitch, 1);
        EXPECT_EQ(eng::SequenceScheduler::RunningCount(), 0u);
    }
}

eng::SequenceHandle g_finished;

eng::Sequence StopsThenMeetsAReadyWait(Host* host, int kind) {
    host->GetEntity().SetActive(false); // stops this sequence
    switch (kind) {
    case 0: co_await eng::WaitUntil([] { return true; }); break;
    case 1: co_await eng::WaitWhile([] { return false; }); break;
    default: co_await g_finished; break;
    }
    g_events.push_back("ran past its stop");
}

eng::Sequence Nothing() { co_return; }

// A stopped sequence ends at its next wait even when that wait is already satisfied.
TEST_F(CoreEdgeCasesTest, StoppedSequenceEndsAtAReadyWait) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        eng::Engine::Reset();
        g_events.clear();
        auto* host = &eng::Entity::Create("host")->AddComponent<Host>();
        g_finished = host->StartSequence(Nothing());
        ASSERT_FALSE(g_finished.IsRunning());
        auto h = host->StartSequence(StopsThenMeetsAReadyWait(host, kind));
        Step(2);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_TRUE(g_events.empty());
        EXPECT_EQ(eng::SequenceScheduler::RunningCount(), 0u);
    }
}

// A dying component's OnDisable/OnDestroy may start a sequence (a farewell effect). Its frame
// must be torn down while the component is still whole, not from ~Component after the derived
// part is gone (a local's destructor that touches the owner shows under the address sanitizer).
struct Farewell : eng::Component {
    std::vector<std::string> notes{"a note long enough to live on the heap, not inline"};
    bool inDestroy = false;

    struct Touch {
        Farewell* owner;
        ~Touch() { owner->notes.push_back("farewell frame freed"); }
    };
    static eng::Sequence Linger(Farewell* owner) {
        Touch touch{owner};
        co_await eng::NextFrame();
    }
    void OnDisable() override {
        if (!inDestroy) StartSequence(Linger(this));
    }
    void OnDestroy() override { StartSequence(Linger(this)); }
};

TEST_F(CoreEdgeCasesTest, SequencesStartedWhileDyingEndBeforeTheOwnerIsFreed) {
    for (bool wholeEntity : {true, false}) {
        SCOPED_TRACE(wholeEntity ? "entity destroyed" : "component destroyed");
        eng::Engine::Reset();
        auto* e = eng::Entity::Create("e");
        auto& f = e->AddComponent<Farewell>();
        Step();
        if (wholeEntity)
            eng::Destroy(e);
        else
            eng::Destroy(&f);
        Step();
        EXPECT_EQ(eng::SequenceScheduler::RunningCount(), 0u);
    }
}

// Something spawned by OnDestroy while a scene is torn down belongs to the old scene: neither a
// scene change nor an engine reset may let it through.
struct SpawnsOnDestroy : eng::Component {
    void OnDestroy() override { eng::Entity::Create("debris")->AddComponent<Probe>("debris"); }
};

TEST_F(CoreEdgeCasesTest, EntitiesSpawnedDuringTeardownDoNotSurviveIt) {
    eng::SceneManager::Register("Plain", [] { eng::Entity::Create("plain"); });
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "Engine::Reset" : "LoadScene");
        eng::Engine::Reset();
        eng::SceneManager::LoadSceneNow("Plain");
        eng::Entity::Create("doomed")->AddComponent<SpawnsOnDestroy>();
        g_events.clear();
        if (reset) {
            eng::Engine::Reset();
            EXPECT_EQ(eng::Scene::Current().RootCount(), 0);
        } else {
            eng::SceneManager::LoadScene("Plain");
            Step();
            EXPECT_EQ(eng::Scene::Current().Find("debris"), nullptr);
            EXPECT_EQ(eng::Scene::Current().RootCount(), 1);
        }
        // It woke, so it is torn down properly too.
        EXPECT_EQ(g_events,
                  (Events{"debris.Awake", "debris.OnEnable", "debris.OnDisable", "debris.OnDestroy"}));
    }
}

// Stopping one sequence may run code (its frame's destructors) that stops another; the sweep
// over the owner's sequences must still reach all of them.
eng::SequenceHandle g_unrelated;

struct StopsOnExit {
    ~StopsOnExit() { g_unrelated.Stop(); }
};

eng::Sequence Waits() { co_await eng::Seconds(100.0f); }
eng::Sequence WaitsAndStopsOnExit() {
    StopsOnExit guard;
    co_await eng::Seconds(100.0f);
}

TEST_F(CoreEdgeCasesTest, StoppingEveryOwnedSequenceSurvivesStopsFromDestructors) {
    for (bool byHandle : {false, true}) {
        SCOPED_TRACE(byHandle ? "stopped by its handle" : "entity deactivated");
        eng::Engine::Reset();
        auto& host = eng::Entity::Create("host")->AddComponent<Host>();
        auto& other = eng::Entity::Create("other")->AddComponent<Host>();
        auto first = host.StartSequence(WaitsAndStopsOnExit());
        g_unrelated = other.StartSequence(Waits());
        auto second = host.StartSequence(Waits());
        Step();
        if (byHandle)
            first.Stop();
        else
            host.GetEntity().SetActive(false);
        EXPECT_FALSE(first.IsRunning());
        EXPECT_FALSE(g_unrelated.IsRunning());
        EXPECT_EQ(second.IsRunning(), byHandle) << "deactivation stops every sequence of the entity";
        EXPECT_EQ(eng::SequenceScheduler::RunningCount(), byHandle ? 1u : 0u);
    }
}

// A wait of NaN seconds (a 0/0 duration) would never be met: it is logged and waits one frame.
eng::Sequence WaitsNaN() {
    co_await eng::Seconds(std::numeric_limits<float>::quiet_NaN());
    g_events.push_back("resumed");
}

TEST_F(CoreEdgeCasesTest, NaNSecondsIsLoggedAndWaitsOneFrame) {
    eng::LogCapture capture;
    auto& host = eng::Entity::Create("host")->AddComponent<Host>();
    auto h = host.StartSequence(WaitsNaN());
    Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(g_events, (Events{"resumed"}));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "NaN"));
}

// A hook that adds or removes hooks, or ticks a frame of its own, changes what runs from the next
// pass on: the pass under way goes over the hooks as they were when it began, and lets go of
// what they hold when it ends.
TEST_F(CoreEdgeCasesTest, AHookPassRunsTheHooksAsTheyWereWhenItBegan) {
    struct Hooks {
        std::vector<int> ids;
        bool once = true;
        int Add(std::function<void()> hook) {
            ids.push_back(eng::Engine::AddHook(eng::FramePhase::Render, std::move(hook)));
            return ids.back();
        }
    };
    struct Case {
        const char* name;
        std::function<void(Hooks&)> install;
        Events frame1, frame2;
    };
    const Case cases[] = {
        {"A removes B",
         [](Hooks& h) {
             h.Add([&h] {
                 g_events.push_back("A");
                 eng::Engine::RemoveHook(h.ids[1]);
             });
             h.Add([] { g_events.push_back("B"); });
         },
         {"A", "B"},
         {"A"}},
        {"A adds C",
         [](Hooks& h) {
             h.Add([&h] {
                 g_events.push_back("A");
                 if (std::exchange(h.once, false)) h.Add([] { g_events.push_back("C"); });
             });
             h.Add([] { g_events.push_back("B"); });
         },
         {"A", "B"},
         {"A", "B", "C"}},
        {"A ticks a frame",
         [](Hooks& h) {
             h.Add([&h] {
                 g_events.push_back("A");
                 if (std::exchange(h.once, false)) Step();
             });
             h.Add([] { g_events.push_back("B"); });
         },
         {"A", "A", "B", "B"},
         {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hooks hooks;
        c.install(hooks);
        g_events.clear();
        Step();
        EXPECT_EQ(g_events, c.frame1);
        g_events.clear();
        Step();
        EXPECT_EQ(g_events, c.frame2);
        for (int id : hooks.ids) eng::Engine::RemoveHook(id);
    }

    auto held = std::make_shared<int>(0);
    const int id = eng::Engine::AddHook(eng::FramePhase::Render, [held] {});
    Step();
    eng::Engine::RemoveHook(id);
    EXPECT_EQ(held.use_count(), 1) << "a removed hook's captures go with it";
}

} // namespace
