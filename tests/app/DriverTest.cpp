// The executable's command line and the automation driver, through the real process.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testing_support::RunProcess;

// Parsing runs with exceptions off, so a line that is not JSON becomes a discarded value instead
// of throwing. It keeps its place in the vector, and answer i stays the reply to command i.
std::vector<Json> Answers(const testing_support::ProcessResult& r) {
    std::vector<Json> out;
    for (const auto& line : r.stdoutLines) out.push_back(Json::parse(line, nullptr, false));
    return out;
}

// The four commands go in at once on standard input, and each must produce exactly one output
// line, the refused one included.
TEST(Driver, StepStateBogusQuitAnswerFourLines) {
    testing_support::TempDir data;
    auto r = RunProcess(BASTION_EXE, {"--headless", "--driver", "--data-dir", data.Path().string()},
                        "{\"cmd\":\"step\",\"frames\":3}\n{\"cmd\":\"state\"}\n{\"cmd\":\"bogus\"}\n"
                        "{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    auto a = Answers(r);
    // The size check is fatal because the indexing below would run past the end if an answer were
    // missing.
    ASSERT_EQ(a.size(), 4u) << r.stderrText;
    EXPECT_EQ(a[0]["ok"], true);
    EXPECT_EQ(a[0]["frame"], 3);
    EXPECT_EQ(a[1]["ok"], true);
    // Asking for the state costs no frame, so the counter still reads 3.
    EXPECT_EQ(a[1]["frame"], 3);
    // No --dt is given, so the default step applies: 3 frames at 1/60 s make 0.05 s.
    EXPECT_DOUBLE_EQ(a[1]["time"].get<double>(), 0.05);
    EXPECT_EQ(a[1]["scene"], "LoadingScene");
    EXPECT_EQ(a[2]["ok"], false);
    EXPECT_TRUE(a[2]["error"].is_string() && !a[2]["error"].get<std::string>().empty());
    // Compares the whole object, so an extra field in the answer to quit would fail here.
    EXPECT_EQ(a[3], Json({{"ok", true}}));
}

// Nine refused lines come first and three working ones follow in the same process. The final frame
// number therefore also shows that no refused line moved the game.
TEST(Driver, BadCommandsAnswerWithAReasonAndTheRunGoesOn) {
    testing_support::TempDir data;
    const char* bad[] = {
        "not json",
        "[1,2]",
        "{\"frames\":3}",
        "{\"cmd\":7}",
        "{\"cmd\":\"step\"}",
        "{\"cmd\":\"step\",\"frames\":-1}",
        "{\"cmd\":\"step\",\"frames\":\"3\"}",
        "{\"cmd\":\"until\",\"equals\":1}",
        "{\"cmd\":\"until\",\"path\":\"frame\"}",
    };
    std::string input;
    for (const char* line : bad) input += std::string(line) + "\n";
    input += "{\"cmd\":\"until\",\"path\":\"frame\",\"equals\":10,\"max_frames\":100}\n";
    // No scene has this name, so the wait uses up its 5 frames and answers with an error. Those
    // frames still count towards the total.
    input += "{\"cmd\":\"until\",\"path\":\"scene\",\"equals\":\"Nowhere\",\"max_frames\":5}\n";
    // Half a second at the default 1/60 s step is 30 frames.
    input += "{\"cmd\":\"step\",\"seconds\":0.5}\n";
    // There is no quit line, so the run has to stop when its input ends.
    auto r = RunProcess(BASTION_EXE, {"--headless", "--driver", "--data-dir", data.Path().string()}, input);
    EXPECT_EQ(r.exitCode, 0) << "end of input ends the run normally";
    auto a = Answers(r);
    ASSERT_EQ(a.size(), std::size(bad) + 3);
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(bad[i]);
        EXPECT_EQ(a[i]["ok"], false);
        EXPECT_TRUE(a[i]["error"].is_string());
    }
    // The good answers start right after the refused ones, at index 9. Counting from frame 0,
    // reaching frame 10 takes 10 frames.
    EXPECT_EQ(a[std::size(bad)]["frames"], 10);
    EXPECT_EQ(a[std::size(bad) + 1]["error"], "timeout");
    EXPECT_EQ(a[std::size(bad) + 2]["frame"], 45) << "10 + 5 + 30 frames";
}

// Without --driver nothing steps the game from outside, so --frames alone must bring the run to
// its end.
TEST(Driver, FrameLimitEndsTheRunAndBadFlagsExitTwo) {
    testing_support::TempDir data;
    auto run =
        RunProcess(BASTION_EXE, {"--headless", "--frames", "120", "--data-dir", data.Path().string()}, "");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.stdoutLines.empty()) << "only driver answers go to standard output";

    struct Case {
        std::vector<std::string> args;
    };
    // Naming Case in each element lets the compiler deduce the list's type, which bare nested
    // braces would not allow.
    for (const auto& c : {Case{{"--frames", "x"}}, Case{{"--date", "2026-13-01"}}, Case{{"--dt", "0"}},
                          Case{{"--no-such-flag"}}, Case{{"--seed", "abc"}}}) {
        auto r = RunProcess(BASTION_EXE, c.args, "");
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.stderrText.find("bastion:"), std::string::npos);
    }
}

// A refused flag would exit with 2, so exit 0 is the evidence for the seed and the date. Only --dt
// is checked by its effect: 50 frames of 0.02 s make 1.0 s.
TEST(Driver, SeedAndDateAreAccepted) {
    testing_support::TempDir data;
    auto r = RunProcess(BASTION_EXE,
                        {"--headless", "--driver", "--seed", "7", "--date", "2026-02-28", "--dt", "0.02",
                         "--data-dir", data.Path().string()},
                        "{\"cmd\":\"step\",\"frames\":50}\n{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(r.exitCode, 0);
    auto a = Answers(r);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_DOUBLE_EQ(a[0]["time"].get<double>(), 1.0);
}

} // namespace

namespace {

TEST(Driver, TheLoadingSceneCountsTheRunAndHandsOverToTheBattle) {
    // A new, empty data folder is what makes this a first launch.
    testing_support::TempDir data;
    // The second wait starts on the frame where the first one stopped, so its 60 frames are
    // counted from the arrival of the battle scene.
    auto r =
        RunProcess(BASTION_EXE, {"--headless", "--driver", "--data-dir", data.Path().string()},
                   "{\"cmd\":\"until\",\"path\":\"scene\",\"equals\":\"IngameScene\",\"max_frames\":120}\n"
                   "{\"cmd\":\"until\",\"path\":\"level.state\",\"equals\":\"Board\",\"max_frames\":60}\n"
                   "{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    auto a = Answers(r);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0]["ok"], true) << a[0].dump();
    EXPECT_GT(a[0]["frames"].get<int>(), 3) << "the game scene waits while it loads";
    EXPECT_EQ(a[1]["ok"], true) << "a first launch goes on to the board";
}

} // namespace
