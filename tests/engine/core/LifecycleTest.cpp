// Component lifecycle order under activation changes, enabling, and destruction mid-update.

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

// Filled by the probes and also by the test bodies, which push markers such as "--" to show on
// which side of a step an event fell.
std::vector<std::string> g_events;

class Probe : public eng::Component {
public:
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    std::string tag;
    // Runs on every Update for as long as it is set. It is called after the event is logged, so
    // its consequences follow "tag.Update" in the list.
    std::function<void(Probe&)> onUpdate;

protected:
    void Awake() override { g_events.push_back(tag + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag + ".OnEnable"); }
    void Start() override { g_events.push_back(tag + ".Start"); }
    void Update() override {
        g_events.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_events.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
};

// Returns the added component itself, so a test can disable it or give it an onUpdate afterwards.
Probe& AddProbe(eng::Entity* e, std::string tag) { return e->AddComponent<Probe>(std::move(tag)); }

using Events = std::vector<std::string>;

class LifecycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
    // Reading empties the list, so a later expectation in the same test would start from nothing.
    Events Take() { return std::exchange(g_events, {}); }
};

TEST_F(LifecycleTest, OrderAcrossFramesAndActivation) {
    struct Case {
        const char* name;
        // Receives the fixture so that a case can decide for itself when frames pass.
        std::function<void(LifecycleTest&)> run;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"added to active entity wakes at once, starts before first update",
         [](LifecycleTest& t) {
             // Awake and OnEnable happen inside AddComponent, before any frame. Start comes once,
             // so the second frame adds just Update and LateUpdate.
             AddProbe(eng::Entity::Create("e"), "a");
             t.Step(2);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}},
        {"added to inactive entity waits for activation",
         [](LifecycleTest& t) {
             auto* e = eng::Entity::Create("e");
             // Must come before the probe is added, or the probe would wake at once. With nothing
             // logged before the marker, the step spent inactive is shown to be silent.
             e->SetActive(false);
             AddProbe(e, "a");
             t.Step();
             g_events.push_back("--");
             e->SetActive(true);
             t.Step();
         },
         {"--", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"parent deactivation disables children, reactivation re-enables without a second Awake",
         [](LifecycleTest& t) {
             auto* parent = eng::Entity::Create("parent");
             auto* child = eng::Entity::Create("child", parent);
             AddProbe(parent, "p");
             AddProbe(child, "c");
             t.Step();
             g_events.clear();
             // The parent's callbacks come before the child's in both directions. No step follows
             // the reactivation, so OnEnable must come from SetActive itself, and the step in
             // between logs nothing because neither probe is active.
             parent->SetActive(false);
             t.Step();
             parent->SetActive(true);
         },
         {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
        {"inactive child stays asleep when parent activates",
         [](LifecycleTest&) {
             auto* parent = eng::Entity::Create("parent");
             parent->SetActive(false);
             auto* child = eng::Entity::Create("child", parent);
             // The child has its own switch besides the parent's state. Activating the parent
             // leaves it asleep, and its first Awake comes when that switch is turned on too.
             child->SetActive(false);
             AddProbe(child, "c");
             parent->SetActive(true);
             g_events.push_back("--");
             child->SetActive(true);
         },
         {"--", "c.Awake", "c.OnEnable"}},
        {"disabled component wakes but is not enabled, started or updated",
         [](LifecycleTest& t) {
             auto* e = eng::Entity::Create("e");
             e->SetActive(false);
             auto& p = AddProbe(e, "a");
             // Disabled while still asleep, so activation brings Awake alone. Enabling it later
             // brings OnEnable at once, and Start waits for the next step.
             p.SetEnabled(false);
             e->SetActive(true);
             t.Step();
             g_events.push_back("--");
             p.SetEnabled(true);
             t.Step();
         },
         {"a.Awake", "--", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"destroy is deferred to the end of the frame; a never-woken component gets no OnDestroy",
         [](LifecycleTest& t) {
             auto* e = eng::Entity::Create("e");
             AddProbe(e, "a");
             auto* sleeping = eng::Entity::Create("s");
             // Deactivated before it gets its probe, so that probe has no Awake. Its destruction
             // is therefore silent: neither s.OnDisable nor s.OnDestroy is expected.
             sleeping->SetActive(false);
             AddProbe(sleeping, "s");
             t.Step();
             g_events.clear();
             eng::Destroy(e);
             eng::Destroy(sleeping);
             // The marker lands before a.OnDisable, which shows that Destroy itself runs no
             // callbacks. The step that follows has no a.Update, as the entity is already pending.
             g_events.push_back("requested");
             t.Step();
         },
         {"requested", "a.OnDisable", "a.OnDestroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        // Clearing after the reset drops the previous case's leftovers together with anything the
        // reset may log.
        g_events.clear();
        c.run(*this);
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(LifecycleTest, DestroyDuringUpdateSkipsTheRestOfTheFrameForTheVictim) {
    auto* a = eng::Entity::Create("a");
    auto* b = eng::Entity::Create("b");
    auto& pa = AddProbe(a, "a");
    AddProbe(b, "b");
    Step();
    g_events.clear();
    pa.onUpdate = [b](Probe&) { eng::Destroy(b); };
    eng::Ref<eng::Entity> refB(b);
    Step();
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(refB);
}

// The newcomer wakes in the middle of a.Update but has no part in that frame, not even LateUpdate.
// In the next frame n.Start comes before the first Update.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto* a = eng::Entity::Create("a");
    auto& pa = AddProbe(a, "a");
    Step();
    g_events.clear();
    pa.onUpdate = [](Probe& self) {
        // Cleared so that the second frame does not add another probe.
        self.onUpdate = nullptr;
        self.GetEntity().AddComponent<Probe>("n");
    };
    Step();
    Step();
    EXPECT_EQ(Take(), (Events{"a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate", "n.Start", "a.Update",
                              "n.Update", "a.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, SelfDestroyFromOnDestroyChainTerminates) {
    // OnDestroy that destroys another entity is carried out in the same flush.
    struct Chain : eng::Component {
        // Not owned; null means the chain ends here. The second entity has no Chain, so this one
        // has a single link.
        eng::Entity* next = nullptr;
        void OnDestroy() override {
            if (next) eng::Destroy(next);
        }
    };
    auto* first = eng::Entity::Create("1");
    auto* second = eng::Entity::Create("2");
    first->AddComponent<Chain>().next = second;
    eng::Ref<eng::Entity> r2(second);
    eng::Destroy(first);
    // One step has to be enough: the request for the second entity is made during the flush and is
    // still carried out by it. A root count of 0 shows that both have left the scene.
    Step();
    EXPECT_FALSE(r2);
    EXPECT_EQ(eng::Scene::Current().RootCount(), 0);
}

} // namespace
