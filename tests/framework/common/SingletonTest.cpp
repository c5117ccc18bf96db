// The persistent singleton.

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/common/BrevantTAVIKSingleton.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::TAVIK::BrevantTAVIKSingleton;

// Named by its type (no kClassName), so messages show the demangled name.
class Service : public BrevantTAVIKSingleton<Service> {};

// Asks for the singleton while it is being created.
class Coordinator : public BrevantTAVIKSingleton<Coordinator> {
public:
    // Stays at 1 when the request made from inside Awake does not add a second Coordinator.
    int awakeCount = 0;
    // Holds what Instance() answered during Awake, so the test can compare it with the pointer the
    // outer call returns.
    Coordinator* seenInAwake = nullptr;

protected:
    // Runs while the outer Instance() call is still busy creating the object. The nested call must
    // find the half-made instance; if it missed it, it would start another creation.
    void Awake() override {
        ++awakeCount;
        seenInAwake = Instance();
    }
};

// Declares the name its messages and entity use.
class GameService : public BrevantTAVIKSingleton<GameService> {
public:
    // Replaces the type's name in both places a name is used: the entity becomes "Hub(Singleton)"
    // and the messages say 'Hub'.
    static constexpr const char* kClassName = "Hub";
};

// The adjacent literals join into one string, including the double space before the dash. The
// logged error has to contain exactly this text, so a change of wording must be made on both
// sides.
const char* const kTooMany =
    "[Singleton] Something went really wrong  - there should never be "
    "more than 1 singleton! Reopening the scene might fix it.";

class SingletonTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The engine's reset ends last case's singletons and lets new ones be made.
        EngineTest::SetUp();
        // The scene builds one plain root entity, so a load brings in something that is not the
        // singleton.
        eng::SceneManager::Register("SingletonTestScene", [] { eng::Entity::Create("level"); });
    }

    // Looks only at the root entities of the current scene, so a child with the same name is not
    // counted. Two roots sharing the name count as 2, which is how a duplicate would show up.
    static int CountEntitiesNamed(const std::string& name) {
        int n = 0;
        eng::Scene& scene = eng::Scene::Current();
        for (int k = 0; k < scene.RootCount(); ++k)
            if (scene.Root(k)->Name() == name) ++n;
        return n;
    }
};

TEST_F(SingletonTest, CreatesOnePersistentNamedInstanceThatSurvivesSceneLoads) {
    // Opened before the first Instance() call, so it covers the creation messages and also the
    // check for errors at the end.
    eng::LogCapture capture;
    Coordinator* first = Coordinator::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetEntity().Name(), "Coordinator(Singleton)");
    EXPECT_TRUE(first->GetEntity().IsPersistent());
    EXPECT_TRUE(Coordinator::IsInstalled());
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Info, "'Coordinator(Singleton)'"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Info, "An instance of Coordinator"));

    // Its own Awake asked for the singleton mid-creation and got this same one.
    EXPECT_EQ(first->awakeCount, 1);
    EXPECT_EQ(first->seenInAwake, first);

    EXPECT_EQ(Coordinator::Instance(), first);
    // The load and the frame after it are where an entity that is not persistent would be lost.
    // The same pointer has to come back afterwards.
    eng::SceneManager::LoadSceneNow("SingletonTestScene");
    Step();
    EXPECT_EQ(Coordinator::Instance(), first);
    EXPECT_EQ(CountEntitiesNamed("Coordinator(Singleton)"), 1);
    // Counting by type as well as by name also catches a second Coordinator on an entity called
    // something else.
    EXPECT_EQ(eng::Scene::Current().FindObjectsOfType<Coordinator>(true).size(), 1u);
    EXPECT_FALSE(capture.Contains(eng::LogLevel::Error, "[Singleton]"));
}

TEST_F(SingletonTest, UsesAnInstanceAlreadyInTheScene) {
    auto* placed = eng::Entity::Create("PlacedService");
    placed->SetActive(false); // switched off still counts: no second one is made beside it
    Service& existing = placed->AddComponent<Service>();

    eng::LogCapture capture;
    EXPECT_EQ(Service::Instance(), &existing);
    EXPECT_TRUE(
        capture.Contains(eng::LogLevel::Info, "[Singleton] Using instance already created: PlacedService"));
    EXPECT_TRUE(Service::IsInstalled());
    // The placed entity is still the only root, so no "Service(Singleton)" entity was made.
    EXPECT_EQ(eng::Scene::Current().RootCount(), 1);
}

TEST_F(SingletonTest, TwoInTheSceneLogTheErrorAndKeepTheFirst) {
    // The order of creation matters: A comes first, and A is the one Instance() is expected to
    // choose.
    Service& a = eng::Entity::Create("A")->AddComponent<Service>();
    Service& b = eng::Entity::Create("B")->AddComponent<Service>();

    eng::LogCapture capture;
    EXPECT_EQ(Service::Instance(), &a);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, kTooMany));
    EXPECT_TRUE(Service::IsInstalled());

    // Losing the duplicate leaves the singleton working.
    eng::Destroy(&b.GetEntity());
    // The checks wait for one frame, so the destroyed duplicate is out of the scene when the roots
    // are counted.
    Step();
    // Only the end of the chosen instance may raise this flag. If the duplicate raised it too,
    // Instance() would return null from here on although A is still alive.
    EXPECT_FALSE(Service::IsApplicationQuitting());
    EXPECT_EQ(Service::Instance(), &a);
    EXPECT_EQ(eng::Scene::Current().RootCount(), 1);
}

TEST_F(SingletonTest, OnceDestroyedItIsNeverCreatedAgain) {
    Service* service = Service::Instance();
    ASSERT_NE(service, nullptr);
    eng::Destroy(&service->GetEntity());
    Step();
    // The flag is raised by the destruction itself; nothing in this test quits the application.
    EXPECT_TRUE(Service::IsApplicationQuitting());

    eng::LogCapture capture;
    EXPECT_EQ(Service::Instance(), nullptr);
    // Asked twice to show that the refusal lasts and that the first refused call did not clear the
    // flag.
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning,
                                 "[Singleton] Instance 'Service' already destroyed on application "
                                 "quit. Won't create again - returning null."));
    // Zero roots means that neither refused call left an entity behind.
    EXPECT_EQ(eng::Scene::Current().RootCount(), 0);
}

TEST_F(SingletonTest, TakesItsDeclaredNameAndStaysGoneOnceDestroyed) {
    eng::LogCapture capture;
    // Initialize comes first and Instance second; the count of 1 below shows that the two calls
    // together leave a single entity.
    GameService::Initialize();
    GameService* hub = GameService::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->GetEntity().Name(), "Hub(Singleton)");
    EXPECT_TRUE(hub->GetEntity().IsPersistent());
    EXPECT_EQ(CountEntitiesNamed("Hub(Singleton)"), 1);

    eng::Destroy(&hub->GetEntity());
    Step();
    EXPECT_EQ(GameService::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "Instance 'Hub' already destroyed"));
}

// Checks that the qualifiers in front of the class's own name go, while those inside template
// arguments stay.
TEST_F(SingletonTest, ClassNamesLoseTheirNamespaces) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The last row is the hard one: cutting at the last "::" in the text would leave
    // "vector<int>>", so the search has to stop at the first "<".
    const Case cases[] = {
        {"Foo", "Foo"},
        {"Brevant::TAVIK::BrevantTAVIKAdsManager", "BrevantTAVIKAdsManager"},
        {"(anonymous namespace)::Service", "Service"},
        {"ns::Box<ns::Item, std::vector<int>>", "Box<ns::Item, std::vector<int>>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Brevant::TAVIK::singleton_detail::TrimNamespaces(c.in), c.out);
    }
    // Service declares no kClassName and sits in an unnamed namespace, so its name has to pass
    // through the same trimming.
    EXPECT_EQ(Service::SingletonName(), "Service");
}

} // namespace
