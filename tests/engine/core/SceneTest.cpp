// Scene loading (single and asynchronous), persistence, templates and the tree operations.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

int g_destroyed = 0;
int g_awakeSawChild = -1;

struct Counted : eng::Component {
    void OnDestroy() override { ++g_destroyed; }
};

struct Stats : eng::Component {
    int hp = 0;
    bool awake = false;
    void Awake() override {
        awake = true;
        g_awakeSawChild = GetEntity().FindChild("weapon") ? 1 : 0;
    }
};

class SceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_destroyed = 0;
        eng::SceneManager::Register("First",
                                    [] { eng::Entity::Create("first-root")->AddComponent<Counted>(); });
        eng::SceneManager::Register("Second", [] { eng::Entity::Create("second-root"); });
    }
};

TEST_F(SceneTest, ReloadKeepsPersistentEntitiesAndDropsTheRest) {
    eng::SceneManager::LoadSceneNow("First");
    auto* keeper = eng::Entity::Create("keeper");
    eng::Entity::Create("keeper-child", keeper)->AddComponent<Counted>();
    eng::DontDestroyOnLoad(keeper);
    eng::Ref<eng::Entity> firstRoot(eng::Scene::Current().Find("first-root"));

    eng::SceneManager::LoadScene("Second");
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "First") << "the switch waits for the frame end";
    Step();
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Second");
    EXPECT_FALSE(firstRoot);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_NE(eng::Scene::Current().Find("keeper-child"), nullptr);
    EXPECT_NE(eng::Scene::Current().Find("second-root"), nullptr);

    // Loading the same scene again rebuilds it.
    eng::SceneManager::LoadScene("Second");
    Step();
    EXPECT_EQ(eng::Scene::Current().RootCount(), 2);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    eng::LogCapture capture;
    eng::SceneManager::LoadSceneNow("First");
    eng::SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(eng::SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Step();
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "First");
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndHoldsActivation) {
    eng::SceneManager::LoadSceneNow("First");
    auto load = eng::SceneManager::LoadSceneAsync("Second");
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    float last = load->Progress();
    for (int i = 0; i < eng::SceneManager::kAsyncLoadFrames; ++i) {
        Step();
        EXPECT_GT(load->Progress(), last);
        last = load->Progress();
    }
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    Step(10);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "First");

    load->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Second");
}

TEST_F(SceneTest, TemplatesBuildWholeTreesAndExposeAPrototype) {
    eng::Prefab unit("Soldier", [](eng::Entity& root) {
        root.AddComponent<Stats>().hp = 42;
        eng::Entity::Create("weapon", &root);
    });
    const Stats* proto = unit.Prototype<Stats>();
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(proto->hp, 42);
    EXPECT_FALSE(proto->awake) << "a prototype never wakes";
    EXPECT_EQ(eng::Scene::Current().FindObjectOfType<Stats>(true), nullptr)
        << "prototypes are not part of the scene";

    auto* parent = eng::Entity::Create("army");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    eng::Entity* copy = unit.Instantiate(glm::vec3(12, 1, 0), parent);
    EXPECT_EQ(copy->Name(), "Soldier");
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(g_awakeSawChild, 1) << "Awake runs once the whole tree exists";
    EXPECT_TRUE(glm::all(glm::epsilonEqual(copy->GetTransform().Position(), glm::vec3(12, 1, 0), 1e-5f)));
    EXPECT_EQ(eng::Scene::Current().FindObjectsOfType<Stats>().size(), 1u);
}

TEST_F(SceneTest, ReparentingFollowsActivationAndKeepsWorldPose) {
    auto* off = eng::Entity::Create("off");
    off->SetActive(false);
    off->GetTransform().SetLocalPosition({5, 0, 0});
    off->GetTransform().SetLocalScale({2, 2, 2});
    auto* child = eng::Entity::Create("child");
    auto& stats = child->AddComponent<Stats>();
    EXPECT_TRUE(stats.IsActiveAndEnabled());

    child->SetParent(off); // world pose kept
    EXPECT_FALSE(stats.IsActiveAndEnabled());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->GetTransform().Position(), glm::vec3(0), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->GetTransform().LossyScale(), glm::vec3(1), 1e-5f)));

    off->SetActive(true);
    EXPECT_TRUE(stats.IsActiveAndEnabled());
    // A cycle is refused: see MisuseDeathTest.
}

TEST_F(SceneTest, ChildOrderAndLookups) {
    auto* root = eng::Entity::Create("root");
    auto* a = eng::Entity::Create("a", root);
    auto* b = eng::Entity::Create("b", root);
    auto* c = eng::Entity::Create("c", b);
    EXPECT_EQ(root->FindPath("b/c"), c);
    EXPECT_EQ(root->FindPath("b/x"), nullptr);
    EXPECT_EQ(root->FindDescendant("c"), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(root->Child(1), a);
    b->SetSiblingIndex(5);
    EXPECT_EQ(b->SiblingIndex(), 1);
    b->SetActive(false);
    EXPECT_EQ(eng::Scene::Current().Find("c"), nullptr) << "Find sees active entities only";
}

TEST_F(SceneTest, TreeVersionMovesWithEveryChangeANameLookUpCouldSee) {
    auto* root = eng::Entity::Create("root");
    auto* page = eng::Entity::Create("page", root);
    auto* row = eng::Entity::Create("row", page);
    auto* button = eng::Entity::Create("button", row);
    auto* other = eng::Entity::Create("other", root);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"a child is born deep below", [&] { eng::Entity::Create("late", row); }},
        {"a descendant is renamed", [&] { button->SetName("renamed"); }},
        {"children are reordered", [&] { button->SetAsFirstSibling(); }},
        {"an entity moves in", [&] { other->SetParent(row); }},
        {"an entity moves out", [&] { other->SetParent(root); }},
        {"a component is added deep below", [&] { button->AddComponent<Stats>(); }},
        {"that component is marked for destruction",
         [&] { eng::Destroy(static_cast<eng::Component*>(button->GetComponent<Stats>())); }},
        {"its destruction is carried out", [&] { eng::Scene::Current().FlushDestroys(); }},
        {"a descendant is marked for destruction", [&] { eng::Destroy(button); }},
        {"the destruction is carried out", [&] { eng::Scene::Current().FlushDestroys(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::uint64_t before = page->TreeVersion();
        step.change();
        EXPECT_NE(page->TreeVersion(), before);
    }
    // What happens beside the page, or to the page's transform, leaves it be.
    const std::uint64_t settled = page->TreeVersion();
    eng::Entity::Create("beside", root);
    other->SetName("still beside");
    page->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    row->SetActive(false);
    EXPECT_EQ(page->TreeVersion(), settled);
}

TEST_F(SceneTest, TransformConversionsRoundTrip) {
    auto* parent = eng::Entity::Create("parent");
    parent->GetTransform().SetLocalPosition({1, 2, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    auto* child = eng::Entity::Create("child", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // Rotated a quarter turn and doubled: local x points along world y.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->GetTransform().Position(), glm::vec3(1, 4, 0), 1e-5f)));
    EXPECT_NEAR(child->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
    glm::vec3 p(3, -1, 0);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(
        parent->GetTransform().TransformPoint(parent->GetTransform().InverseTransformPoint(p)), p, 1e-5f)));
    child->GetTransform().SetPosition({0, 0, 0});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->GetTransform().Position(), glm::vec3(0), 1e-5f)));
}

} // namespace
