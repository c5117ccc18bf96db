// What the start-up loaders leave of the log: every line in development builds, warnings and
// errors in release builds (a damaged save or a failed write must still leave a trace).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/common/startup/BrevantTAVIKFirstLoader.h"
#include "framework/common/startup/BrevantTAVIKGameLoader.h"
#include "framework/common/startup/BrevantTAVIKLogPolicy.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::TAVIK::BrevantTAVIKFirstLoader;
using Brevant::TAVIK::BrevantTAVIKGameLoader;
using Brevant::TAVIK::BrevantTAVIKLogPolicy;

class LogPolicyTest : public testing_support::EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_wasRelease = BrevantTAVIKLogPolicy::s_releaseBuild;
        eng::SceneManager::Register("LogPolicyGame", [] {});
        // Lines are recorded here instead of failing the test; whatever the test did not expect
        // is handed on to the test's own watch when it ends.
        m_previous = eng::Log::SetSink([this](eng::LogLevel level, std::string_view text) {
            m_lines.push_back(std::string(eng::LogLevelName(level)) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        eng::Log::SetSink(std::move(m_previous));
        eng::Log::SetMinimumLevel(eng::LogLevel::Info);
        BrevantTAVIKLogPolicy::s_releaseBuild = m_wasRelease;
        EngineTest::TearDown();
    }
    bool Heard(const std::string& line) const {
        for (const std::string& l : m_lines)
            if (l == line) return true;
        return false;
    }

    std::vector<std::string> m_lines;

private:
    eng::Log::Sink m_previous;
    bool m_wasRelease = false;
};

TEST_P(LogPolicyTest, WarningsAndErrorsOutliveTheStartUpInEveryBuild) {
    const bool release = GetParam();
    BrevantTAVIKLogPolicy::s_releaseBuild = release;
    eng::Entity::Create("First")->AddComponent<BrevantTAVIKFirstLoader>().m_sceneName = "LogPolicyGame";
    // Without a page template the game loader reports an error, after it has set the log up.
    eng::Entity::Create("Game")->AddComponent<BrevantTAVIKGameLoader>();
    Step(3);
    eng::Log::Info("an info line");
    eng::Log::Warning("a warning line");
    eng::Log::Error("an error line");

    EXPECT_TRUE(Heard("error: [GameLoader] No page registry template: the game runs without menus"));
    EXPECT_TRUE(Heard("warning: a warning line"));
    EXPECT_TRUE(Heard("error: an error line"));
    EXPECT_EQ(Heard("info: an info line"), !release);
    EXPECT_TRUE(eng::Log::Enabled());
}

INSTANTIATE_TEST_SUITE_P(Builds, LogPolicyTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& build) {
                             return build.param ? "Release" : "Development";
                         });

} // namespace
