// The log watch every test binary carries: a warning no capture took fails the test, a captured one
// does not. The failing case runs in a child copy of this binary, so this binary stays green.

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/Process.h"

namespace {

// Run only by the test below, in a child process.
TEST(LogWatchProbe, DISABLED_UncapturedWarning) { eng::Log::Warning("probe: nobody expects this line"); }

TEST(LogWatchProbe, DISABLED_CapturedWarning) {
    eng::LogCapture capture;
    eng::Log::Warning("probe: this one is expected");
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "expected"));
}

testing_support::ProcessResult RunProbe(const std::string& name) {
    // This binary's own path (the child runs through a shell, whose /proc/self is its own).
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return testing_support::RunProcess(
        self, {"--gtest_also_run_disabled_tests", "--gtest_filter=LogWatchProbe.DISABLED_" + name}, "");
}

bool Mentions(const testing_support::ProcessResult& r, const std::string& text) {
    if (r.stderrText.find(text) != std::string::npos) return true;
    return std::any_of(r.stdoutLines.begin(), r.stdoutLines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(LogWatch, AWarningNoCaptureTookFailsItsTestAndACapturedOneDoesNot) {
    const testing_support::ProcessResult uncaptured = RunProbe("UncapturedWarning");
    EXPECT_NE(uncaptured.exitCode, 0);
    EXPECT_TRUE(Mentions(uncaptured, "did not expect"));
    EXPECT_TRUE(Mentions(uncaptured, "probe: nobody expects this line"));

    const testing_support::ProcessResult captured = RunProbe("CapturedWarning");
    EXPECT_EQ(captured.exitCode, 0);
}

} // namespace
