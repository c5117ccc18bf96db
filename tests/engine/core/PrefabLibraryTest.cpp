// Templates by name: registered once for the process, found by name, replaced in place, and
// still there after an engine reset.

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PrefabLibrary.h"
#include "support/EngineFixture.h"

namespace {

using eng::PrefabLibrary;

class PrefabLibraryTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        PrefabLibrary::Remove("LibTest");
        EngineTest::TearDown();
    }
};

TEST_F(PrefabLibraryTest, FindsByNameAndBuildsCopies) {
    EXPECT_EQ(PrefabLibrary::Find("LibTest"), nullptr);
    const eng::Prefab* registered =
        PrefabLibrary::Register("LibTest", [](eng::Entity& root) { eng::Entity::Create("Child", &root); });
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(PrefabLibrary::Find("LibTest"), registered);
    eng::Entity* copy = registered->Instantiate();
    EXPECT_EQ(copy->Name(), "LibTest");
    EXPECT_NE(copy->FindChild("Child"), nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
}

TEST_F(PrefabLibraryTest, ReplacingKeepsHandedOutPointersAndSurvivesReset) {
    const eng::Prefab* first =
        PrefabLibrary::Register("LibTest", [](eng::Entity& root) { root.SetName("A"); });
    const eng::Prefab* second =
        PrefabLibrary::Register("LibTest", [](eng::Entity& root) { root.SetName("B"); });
    EXPECT_EQ(first, second) << "replaced in place";
    eng::Engine::Reset();
    ASSERT_NE(PrefabLibrary::Find("LibTest"), nullptr) << "content stays for the process";
    EXPECT_EQ(first->Instantiate()->Name(), "B");

    PrefabLibrary::Remove("LibTest");
    EXPECT_EQ(PrefabLibrary::Find("LibTest"), nullptr);
    EXPECT_FALSE(first->Valid()) << "a removed template builds nothing, but its pointer stays good";
}

TEST_F(PrefabLibraryTest, RefusesANamelessOrEmptyTemplate) {
    eng::LogCapture log;
    EXPECT_EQ(PrefabLibrary::Register("", [](eng::Entity&) {}), nullptr);
    EXPECT_EQ(PrefabLibrary::Register("LibTest", {}), nullptr);
    EXPECT_EQ(PrefabLibrary::Find("LibTest"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "needs a name and a builder"));
}

} // namespace
