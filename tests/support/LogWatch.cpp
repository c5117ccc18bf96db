// Fails a test on every warning or error line it did not expect. A test expects a line by
// taking it in an eng::LogCapture; every line that gets past the captures reaches this sink.
// Info lines are only shown.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace testing_support {
namespace {

class LogWatch : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        m_unexpected.clear();
        eng::Log::SetSink([this](eng::LogLevel level, std::string_view text) {
            std::string line = std::string("[") + eng::LogLevelName(level) + "] " + std::string(text);
            std::fprintf(stderr, "%s\n", line.c_str()); // still shown, as without a sink
            if (level != eng::LogLevel::Info) m_unexpected.push_back(std::move(line));
        });
    }

    // End events reach the listeners added last first, so this failure is in place before the
    // result is printed.
    void OnTestEnd(const ::testing::TestInfo&) override {
        eng::Log::SetSink({});
        if (m_unexpected.empty()) return;
        std::string report = std::to_string(m_unexpected.size()) +
                             " warning or error line(s) the test did not expect (take the ones it "
                             "means to provoke in an eng::LogCapture):";
        for (const std::string& line : m_unexpected) report += "\n  " + line;
        m_unexpected.clear();
        ADD_FAILURE() << report;
    }

private:
    std::vector<std::string> m_unexpected;
};

// Every test binary compiles this file, so every test is watched.
[[maybe_unused]] const bool g_watching = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LogWatch);
    return true;
}();

} // namespace
} // namespace testing_support
