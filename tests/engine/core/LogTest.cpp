// Where log lines go: the newest live capture, else the sink, else nowhere while logging is off.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using eng::Log;
using eng::LogCapture;
using eng::LogLevel;
using Texts = std::vector<std::string>;

// Drops the levels so that captures can be compared as plain text.
Texts TextsOf(const LogCapture& capture) {
    Texts out;
    for (const auto& line : capture.Lines()) out.push_back(line.text);
    return out;
}

// Installs a recording sink and puts back whatever sink was there before.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetSink returns the sink it replaces. The new one refers to this fixture, so TearDown
        // must swap it out before the fixture goes. The text is a view and is copied into a string
        // to outlast the call.
        m_previous = Log::SetSink([this](LogLevel, std::string_view text) { sunk.emplace_back(text); });
    }
    void TearDown() override {
        Log::SetSink(std::move(m_previous));
        // The switch and the minimum level are shared by the whole program, so a test that changes
        // them must not pass them on to the next.
        Log::SetEnabled(true);
        Log::SetMinimumLevel(LogLevel::Info);
    }
    Texts sunk;

private:
    Log::Sink m_previous;
};

TEST_F(LogTest, NestedAndOverlappingCapturesHandLinesBackInTheRightOrder) {
    Log::Warning("before");
    // Held by pointer so that captures can end in an order that nested scopes could not give.
    auto outer = std::make_unique<LogCapture>();
    Log::Info("outer 1");
    {
        LogCapture inner;
        Log::Error("inner");
        EXPECT_EQ(TextsOf(inner), Texts{"inner"});
    }
    Log::Info("outer 2");
    // Overlapping: the older capture ends first; the newer one keeps taking lines.
    auto newer = std::make_unique<LogCapture>();
    outer.reset();
    Log::Warning("newer");
    EXPECT_EQ(TextsOf(*newer), Texts{"newer"});
    newer.reset();
    Log::Error("after");
    // Captured lines do not reach the sink as well, so just the first and last are here.
    EXPECT_EQ(sunk, (Texts{"before", "after"}));
}

TEST_F(LogTest, CapturesHearLinesWhileLoggingIsOffAndLeaveTheSwitchAlone) {
    Log::SetEnabled(false);
    Log::Error("dropped");
    {
        LogCapture capture;
        Log::Warning("heard");
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "heard"));
        // Contains must match the level as well as the text.
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "heard"));
    }
    EXPECT_FALSE(Log::Enabled());
    Log::Error("dropped too");
    Log::SetEnabled(true);
    Log::Info("kept");
    EXPECT_EQ(sunk, Texts{"kept"});
}

TEST_F(LogTest, AMinimumLevelDropsOnlyTheLinesBelowIt) {
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("quiet");
    Log::Warning("warned");
    Log::Error("failed");
    {
        LogCapture capture;
        // Below the minimum level, yet still heard: captures are not subject to the filter. The
        // line is absent from the sink at the end.
        Log::Info("heard by the capture");
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "heard by the capture"));
    }
    Log::SetMinimumLevel(LogLevel::Error);
    Log::Warning("quiet too");
    Log::Error("failed again");
    EXPECT_EQ(sunk, (Texts{"warned", "failed", "failed again"}));
}

} // namespace
