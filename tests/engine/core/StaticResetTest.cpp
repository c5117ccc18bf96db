// Static state joins the engine's reset where it is defined, and the reset runs after the
// scene's entities are gone.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/StaticReset.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> g_events;
int g_counter = 0;

// Joins at start-up, the way game statics do.
const eng::StaticReset kCounterReset("StaticResetTest.counter", [] {
    g_events.push_back("reset counter");
    g_counter = 0;
});

// Records when it goes, to show the reset comes after it.
class Watcher : public eng::Component {
protected:
    void OnDestroy() override { g_events.push_back("destroyed, counter " + std::to_string(g_counter)); }
};

class StaticResetTest : public testing_support::EngineTest {};

TEST_F(StaticResetTest, EngineResetRunsEveryJoinedResetAfterTheEntitiesAreGone) {
    eng::Entity::Create("watcher")->AddComponent<Watcher>();
    g_counter = 5;
    g_events.clear();

    eng::Engine::Reset();

    EXPECT_EQ(g_counter, 0);
    const std::vector<std::string> expected{"destroyed, counter 5", "reset counter"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(StaticResetTest, StateThatComesLaterJoinsAtRunTimeAndKeepsItsOrder) {
    static int late = 0;
    eng::StaticReset::Add("StaticResetTest.late", [] { late = 0; });
    late = 3;
    g_counter = 2;

    eng::StaticReset::RunAll();

    EXPECT_EQ(late, 0);
    EXPECT_EQ(g_counter, 0);
    const std::vector<std::string> names = eng::StaticReset::Names();
    const auto counterAt = std::find(names.begin(), names.end(), "StaticResetTest.counter");
    const auto lateAt = std::find(names.begin(), names.end(), "StaticResetTest.late");
    ASSERT_NE(counterAt, names.end());
    ASSERT_NE(lateAt, names.end());
    EXPECT_LT(counterAt, lateAt);
}

} // namespace
