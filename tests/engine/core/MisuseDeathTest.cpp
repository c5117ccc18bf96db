// Programming errors the core refuses: development builds stop at the spot with the reason,
// release builds log it and carry on.

#include <functional>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/ExpectRefused.h"

namespace {

using eng::LogLevel;
using testing_support::ExpectRefused;

struct LoadsAtOnce : eng::Component {
    void Update() override { eng::SceneManager::LoadSceneNow("MisuseElsewhere"); }
};

// Kept alive across the frame the misuse happens in.
std::unique_ptr<eng::Entity> g_loose;

class MisuseDeathTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        g_loose.reset();
        EngineTest::TearDown();
    }
};

TEST_F(MisuseDeathTest, RefusedTreeChangesDeadRefsAndLoadsInsideAFrame) {
    eng::SceneManager::Register("MisuseElsewhere", [] { eng::Entity::Create("elsewhere"); });
    struct Case {
        const char* name;
        std::function<void()> misuse;
        const char* death; // matched against the assert's output
        LogLevel level;
        const char* logLine; // what a release build logs instead; null: no fallback to check
    };
    const Case cases[] = {
        {"an entity under itself",
         [] {
             auto* a = eng::Entity::Create("a");
             a->SetParent(a);
         },
         "Entity\\.cpp:[0-9]+: assertion failed: !underItself.*Entity 'a' cannot become a child",
         LogLevel::Error, "cannot become a child of itself"},
        {"an entity under its own grandchild",
         [] {
             auto* a = eng::Entity::Create("a");
             auto* grandchild = eng::Entity::Create("c", eng::Entity::Create("b", a));
             a->SetParent(grandchild);
         },
         "Entity 'a' cannot become a child", LogLevel::Error, "cannot become a child of itself"},
        {"a detached root moved into the scene",
         [] {
             g_loose = eng::Scene::CreateDetached("loose");
             g_loose->SetParent(eng::Entity::Create("holder"));
         },
         "!detachedRoot.*'loose' is a detached root", LogLevel::Error, "is a detached root"},
        {"a detached root destroyed",
         [] {
             g_loose = eng::Scene::CreateDetached("loose");
             eng::Destroy(g_loose.get());
         },
         "'loose' belongs to no scene", LogLevel::Warning, "belongs to no scene"},
        {"a dead ref read through ->",
         [] {
             eng::Ref<eng::Entity> ref(eng::Entity::Create("gone"));
             eng::Destroy(ref.Get());
             eng::Engine::Tick(1.0 / 60.0);
             (void)ref->Name();
         },
         "Ref\\.h:[0-9]+: assertion failed: object.*dead \\(or empty\\) Ref", LogLevel::Error, nullptr},
        {"an empty ref read through *", [] { (void)(*eng::Ref<eng::Entity>()).Name(); },
         "dead \\(or empty\\) Ref", LogLevel::Error, nullptr},
        {"LoadSceneNow from an Update",
         [] {
             eng::Entity::Create("loader")->AddComponent<LoadsAtOnce>();
             eng::Engine::Tick(1.0 / 60.0);
         },
         "!Engine::InFrame\\(\\).*LoadSceneNow\\('MisuseElsewhere'\\) was called from inside a frame",
         LogLevel::Error, "loads at the end of the frame instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        ExpectRefused(c.misuse, c.death, c.level, c.logLine);
        g_loose.reset();
    }
}

} // namespace
