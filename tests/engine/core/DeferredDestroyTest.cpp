// Destroy takes effect at the end of the frame: what dies then is the destroyed entity and the
// children it still has at that moment. Entities moved out from under it in the meantime live
// on; entities moved under it die with it; nothing wakes on an entity that is dying.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

using Events = std::vector<std::string>;
// Shared by the probes in this file. Build() empties it after the first frame, so an expected list
// starts with the first event that a case itself causes.
Events g_events;

// Logs each callback as "tag.Hook" and lets a test change the hierarchy from inside a teardown
// callback. The event is pushed before the hook runs, so whatever the hook triggers appears after
// it in the list.
struct Probe : eng::Component {
    explicit Probe(std::string t) : tag(std::move(t)) {}
    std::string tag;
    std::function<void(Probe&)> onDisable, onDestroy;

    void Awake() override { g_events.push_back(tag + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag + ".OnEnable"); }
    void Start() override { g_events.push_back(tag + ".Start"); }
    void Update() override { g_events.push_back(tag + ".Update"); }
    void OnDisable() override {
        g_events.push_back(tag + ".OnDisable");
        // The exchange empties the member before the call, so an assigned hook runs at most once
        // and the callable stays alive in f while it runs.
        if (auto f = std::exchange(onDisable, nullptr)) f(*this);
    }
    void OnDestroy() override {
        g_events.push_back(tag + ".OnDestroy");
        if (auto f = std::exchange(onDestroy, nullptr)) f(*this);
    }
};

// Parent P (probe p) with child C (probe c), and a separate root O (probe o), all started.
struct World {
    // Plain pointers, good only until the flush destroys their entity. Tests take an eng::Ref
    // beforehand for anything they check afterwards.
    eng::Entity* P;
    eng::Entity* C;
    eng::Entity* O;
    Probe& p() const { return *P->GetComponent<Probe>(); }
    Probe& c() const { return *C->GetComponent<Probe>(); }
};

class DeferredDestroyTest : public testing_support::EngineTest {
protected:
    World Build() {
        // SetUp runs once per test while Build() runs once per table row, so the reset here is
        // what keeps one row's entities out of the next.
        eng::Engine::Reset();
        World w{};
        w.P = eng::Entity::Create("P");
        w.P->AddComponent<Probe>("p");
        w.C = eng::Entity::Create("C", w.P);
        w.C->AddComponent<Probe>("c");
        w.O = eng::Entity::Create("O");
        w.O->AddComponent<Probe>("o");
        // Runs the wake-up, Start and first Update of the three probes. Clearing the list
        // afterwards leaves a started world whose next frame would log p, c, o in the order the
        // probes were added.
        Step();
        g_events.clear();
        return w;
    }
};

TEST_F(DeferredDestroyTest, TheFlushTakesTheChildrenStillThere) {
    struct Case {
        const char* name;
        std::function<void(World&)> act;
        std::vector<const char*> survivors; // besides O, which nothing here destroys
        std::vector<const char*> gone;
        // The first frame contains the flush; the second shows that survivors go on updating and
        // that the dead log nothing more.
        Events expected; // over the two frames after `act`
    };
    const std::vector<Case> cases = {
        {"child moved to the roots in the frame its parent was destroyed",
         [](World& w) {
             // P gets no Update once its destruction is requested, but C is out from under it
             // before the frame starts and so still gets c.Update.
             eng::Destroy(w.P);
             w.C->SetParent(nullptr);
         },
         {"C"},
         {"P"},
         {"c.Update", "o.Update", "p.OnDisable", "p.OnDestroy", "c.Update", "o.Update"}},
        {"child moved under another entity before the flush",
         [](World& w) {
             // The new parent does not change the update order: c.Update still comes before
             // o.Update, although C now hangs under O.
             eng::Destroy(w.P);
             w.C->SetParent(w.O);
         },
         {"C"},
         {"P"},
         {"c.Update", "o.Update", "p.OnDisable", "p.OnDestroy", "c.Update", "o.Update"}},
        {"child moved out by the parent's OnDisable",
         [](World& w) {
             // C is still under P while the updates run, so the first frame has no c.Update. It
             // leaves during the flush before its own OnDisable, hence no c.OnDisable or
             // c.OnEnable, and updates again in the second frame.
             w.p().onDisable = [c = w.C](Probe&) { c->SetParent(nullptr); };
             eng::Destroy(w.P);
         },
         {"C"},
         {"P"},
         {"o.Update", "p.OnDisable", "p.OnDestroy", "c.Update", "o.Update"}},
        {"child moved out by the parent's OnDestroy is switched back on",
         [](World& w) {
             // The whole subtree is disabled before the first OnDestroy, so C has already had
             // OnDisable when it is moved. The move gives it OnEnable but no second Awake or
             // Start.
             w.p().onDestroy = [c = w.C](Probe&) { c->SetParent(nullptr); };
             eng::Destroy(w.P);
         },
         {"C"},
         {"P"},
         {"o.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnEnable", "c.Update", "o.Update"}},
        {"child destroyed on its own still dies when moved out",
         [](World& w) {
             // C carries its own request, which the move does not cancel. It dies as a separate
             // root, so its OnDisable follows p.OnDestroy instead of preceding it.
             eng::Destroy(w.P);
             eng::Destroy(w.C);
             w.C->SetParent(nullptr);
         },
         {},
         {"P", "C"},
         {"o.Update", "p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy", "o.Update"}},
        {"entity moved under a destroyed parent dies with it",
         [](World& w) {
             // O has no request of its own, yet hanging two levels below P is enough to cost it
             // o.Update in this very frame. Disabling runs top down through the subtree, then
             // destroying does the same, and the second frame is silent.
             eng::Destroy(w.P);
             w.O->SetParent(w.C);
         },
         {},
         {"P", "C", "O"},
         {"p.OnDisable", "c.OnDisable", "o.OnDisable", "p.OnDestroy", "c.OnDestroy", "o.OnDestroy"}},
        {"entity moved in by a child's OnDisable is disabled before it is destroyed",
         [](World& w) {
             // O is still a root during the updates, so o.Update appears. It arrives when the
             // disable pass is under way and gets its OnDisable later, directly before its own
             // OnDestroy.
             w.c().onDisable = [o = w.O, p = w.P](Probe&) { o->SetParent(p); };
             eng::Destroy(w.P);
         },
         {},
         {"P", "C", "O"},
         {"o.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy", "o.OnDisable", "o.OnDestroy"}},
        {"entity moved in by the parent's OnDestroy is torn down at once",
         [](World& w) {
             // O arrives after the disable pass. Both of its teardown callbacks run before
             // c.OnDestroy, although C was a child of P first.
             w.p().onDestroy = [o = w.O, p = w.P](Probe&) { o->SetParent(p); };
             eng::Destroy(w.P);
         },
         {},
         {"P", "C", "O"},
         {"o.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "o.OnDisable", "o.OnDestroy", "c.OnDestroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w = Build();
        // Taken before act, because the pointers in w may dangle after the flush. The names in
        // gone and survivors must match these keys: operator[] would insert a default Ref for an
        // unknown one.
        std::map<std::string, eng::Ref<eng::Entity>> refs{{"P", w.P}, {"C", w.C}, {"O", w.O}};
        c.act(w);
        Step(2);
        EXPECT_EQ(g_events, c.expected);
        for (const char* name : c.gone) EXPECT_FALSE(refs[name]) << name;
        for (const char* name : c.survivors) {
            eng::Entity* e = refs[name].Get();
            // An ASSERT leaves the test body at once, so the lines below do not dereference null;
            // the remaining cases are then not run.
            ASSERT_NE(e, nullptr) << name;
            EXPECT_FALSE(e->IsPendingDestroy()) << name;
            EXPECT_EQ(eng::Scene::Current().Find(name), e) << name;
            EXPECT_NE(e->GetComponent<Probe>(), nullptr) << name;
            // And it can still be destroyed.
            eng::Destroy(e);
            Step();
            EXPECT_FALSE(refs[name]) << name;
        }
    }
}

// Once its own OnDestroy has run an entity cannot be saved: moving it is refused with a log line
// and it dies with its parent.
TEST_F(DeferredDestroyTest, AnEntityWhoseOnDestroyRanStaysDoomed) {
    // The move comes from C's own OnDestroy here, not from its parent's as in the table above, and
    // that is too late: no c.OnEnable follows.
    World w = Build();
    eng::Ref<eng::Entity> refC(w.C);
    w.c().onDestroy = [](Probe& self) { self.GetEntity().SetParent(nullptr); };
    eng::Destroy(w.P);
    {
        // Must be alive during Step(), since the refusal is logged in the flush at the end of that
        // frame.
        eng::LogCapture log;
        Step();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Entity 'C' is being destroyed and cannot be moved"));
    }
    EXPECT_FALSE(refC);
    EXPECT_EQ(g_events, (Events{"o.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

// The newcomer is tagged "n", so a list without any "n." entry shows that it got no callback, not
// even OnDestroy. The last case is the contrast: its entity is saved in time.
TEST_F(DeferredDestroyTest, ComponentsAddedToADyingEntityNeverWake) {
    struct Case {
        const char* name;
        std::function<void(World&)> act;
        Events expected; // over the two frames after `act`
    };
    auto addNewcomer = [](eng::Entity* e) { e->AddComponent<Probe>("n"); };
    const std::vector<Case> cases = {
        {"added by the entity's own OnDestroy",
         [addNewcomer](World& w) {
             w.p().onDestroy = [addNewcomer](Probe& self) { addNewcomer(&self.GetEntity()); };
             eng::Destroy(w.P);
         },
         {"o.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy", "o.Update"}},
        {"added by the entity's own OnDisable while it dies",
         [addNewcomer](World& w) {
             w.p().onDisable = [addNewcomer](Probe& self) { addNewcomer(&self.GetEntity()); };
             eng::Destroy(w.P);
         },
         {"o.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy", "o.Update"}},
        {"added to a child by the parent's OnDestroy",
         [addNewcomer](World& w) {
             w.p().onDestroy = [addNewcomer, c = w.C](Probe&) { addNewcomer(c); };
             eng::Destroy(w.P);
         },
         {"o.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy", "o.Update"}},
        {"added to a child spawned under the entity by its OnDestroy",
         [addNewcomer](World& w) {
             // The child is created while its parent's OnDestroy is running, so it is born dying
             // and its probe stays asleep.
             w.p().onDestroy = [addNewcomer](Probe& self) {
                 addNewcomer(eng::Entity::Create("late", &self.GetEntity()));
             };
             eng::Destroy(w.P);
         },
         {"o.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy", "o.Update"}},
        {"added to a child after its parent was destroyed",
         [addNewcomer](World& w) {
             // Destroy was requested for P alone; having a dying ancestor is enough to keep a
             // newcomer on C asleep.
             eng::Destroy(w.P);
             addNewcomer(w.C);
         },
         {"o.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy", "o.Update"}},
        {"added while dying, woken once the entity is moved out",
         [addNewcomer](World& w) {
             // The newcomer sleeps until SetParent takes C out of the dying subtree. Then n.Awake
             // and n.OnEnable come first, n.Start precedes the frame's updates, and n.Update
             // follows o.Update because n was added last.
             eng::Destroy(w.P);
             addNewcomer(w.C);
             w.C->SetParent(nullptr);
         },
         {"n.Awake", "n.OnEnable", "n.Start", "c.Update", "o.Update", "n.Update", "p.OnDisable", "p.OnDestroy",
          "c.Update", "o.Update", "n.Update"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w = Build();
        // Confirms that P really died, so a missing "n." event is not due to the destruction
        // having failed.
        eng::Ref<eng::Entity> refP(w.P);
        c.act(w);
        Step(2);
        EXPECT_EQ(g_events, c.expected);
        EXPECT_FALSE(refP);
    }
}

} // namespace
