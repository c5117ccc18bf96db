// Hostile input to the executable: driver lines nested without end, fields of the wrong type,
// requests to run for ever, screenshots that cannot be written, and numbers on the command line
// that only look like numbers. Each must be refused with a reason while the run goes on.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testing_support::RunProcess;

// Runs a headless driver session with these lines (and any extra flags) and answers its replies.
std::vector<Json> Drive(const testing_support::TempDir& data, const std::vector<std::string>& lines,
                        std::vector<std::string> flags = {}) {
    std::string input;
    for (const auto& line : lines) input += line + "\n";
    flags.insert(flags.end(), {"--headless", "--driver", "--data-dir", data.Path().string()});
    auto r = RunProcess(BASTION_EXE, flags, input);
    EXPECT_EQ(r.exitCode, 0) << "bad input never ends the process\n" << r.stderrText;
    std::vector<Json> out;
    for (const auto& line : r.stdoutLines) out.push_back(Json::parse(line, nullptr, false));
    return out;
}

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

bool ErrorMentions(const Json& answer, const std::string& word) {
    return answer.value("ok", true) == false && answer["error"].is_string() &&
           answer["error"].get<std::string>().find(word) != std::string::npos;
}

TEST(DriverHardening, DeepNestingIsRefusedWithoutRecursing) {
    testing_support::TempDir data;
    const std::string until = "{\"cmd\":\"until\",\"path\":\"level.state\",\"max_frames\":1,\"equals\":";
    auto a = Drive(data, {
                             until + Nested(60000) + "}",
                             until + Nested(33) + "}",
                             "{\"cmd\":\"step\",\"frames\":1,\"extra\":" + Nested(1000000) + "}",
                             until + Nested(20) + "}",
                             // Brackets inside strings are text, not nesting.
                             "{\"cmd\":\"find\",\"name\":\"" + std::string(5000, '[') + "\"}",
                             "{\"cmd\":\"state\"}",
                         });
    ASSERT_EQ(a.size(), 6u);
    for (int i : {0, 1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ErrorMentions(a[i], "deeper than")) << a[i].dump();
    }
    EXPECT_EQ(a[3]["error"], "timeout") << "a shallow value is compared as usual";
    EXPECT_EQ(a[4]["ok"], true);
    EXPECT_EQ(a[4]["found"], false);
    EXPECT_EQ(a[5]["frame"], 1) << "only the shallow until advanced a frame";
}

// Every field is read through the checked accessor: a wrong type or a value out of range answers
// ok:false naming the field, and the command changes nothing.
TEST(DriverHardening, AnUnusableFieldIsRefusedByName) {
    struct Case {
        const char* line;
        const char* field;
    };
    const Case cases[] = {
        {R"({"cmd":"drag_shape","tray":0,"to_tray":"yes"})", "to_tray"},
        {R"({"cmd":"drag_shape","tray":"0","cell":3})", "tray"},
        {R"({"cmd":"drag_shape","board":-1,"cell":3})", "board"},
        {R"({"cmd":"drag_shape","tray":0,"cell":1.5})", "cell"},
        {R"({"cmd":"drag_shape","tray":0,"cell":4294967296})", "cell"},
        {R"({"cmd":"step","frames":"3"})", "frames"},
        {R"({"cmd":"step","frames":18446744073709551615})", "frames"},
        {R"({"cmd":"step","seconds":"1"})", "seconds"},
        {R"({"cmd":"step","seconds":-0.5})", "seconds"},
        {R"({"cmd":"until","path":7,"equals":1})", "path"},
        {R"({"cmd":"until","path":"frame","equals":1,"max_frames":true})", "max_frames"},
        {R"({"cmd":"find","name":["x"]})", "name"},
        {R"({"cmd":"tap","name":""})", "name"},
        {R"({"cmd":"tap_at","x":"1","y":2})", "x"},
        {R"({"cmd":"tap_at","x":1,"y":1e300})", "y"},
        {R"({"cmd":"drag","from":[0,0,0],"to":[1,1]})", "from"},
        {R"({"cmd":"drag","from":[0,0],"to":[1,-1e200]})", "to"},
        {R"({"cmd":"drag","from":[0,0],"to":[1,1],"frames":0})", "frames"},
        {R"({"cmd":"key","name":5})", "name"},
        {R"({"cmd":"screenshot","path":5})", "path"},
        {R"({"cmd":"screenshot","path":"shot\u0000.png"})", "NUL"},
    };
    testing_support::TempDir data;
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    lines.push_back(R"({"cmd":"state"})");
    auto a = Drive(data, lines);
    ASSERT_EQ(a.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_TRUE(ErrorMentions(a[i], cases[i].field)) << a[i].dump();
    }
    EXPECT_EQ(a.back()["frame"], 0) << "no refused command advanced the game";
}

// One command advances at most a million frames, however it asks: frames, seconds or max_frames.
TEST(DriverHardening, StepAndUntilAreBounded) {
    testing_support::TempDir data;
    auto a = Drive(data,
                   {
                       R"({"cmd":"step","frames":4294967296})",
                       R"({"cmd":"step","frames":1000001})",
                       R"({"cmd":"step","seconds":1e300})",
                       R"({"cmd":"step","seconds":101})",
                       R"({"cmd":"until","path":"frame","equals":-1,"max_frames":1e12})",
                       R"({"cmd":"until","path":"frame","equals":-1,"max_frames":1000001})",
                       R"({"cmd":"step","seconds":0.01})",
                       R"({"cmd":"until","path":"frame","equals":-1,"max_frames":3})",
                   },
                   {"--dt", "0.0001"}); // a million frames are 100 s
    ASSERT_EQ(a.size(), 8u);
    const char* fields[] = {"frames", "frames", "seconds", "seconds", "max_frames", "max_frames"};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ErrorMentions(a[i], fields[i])) << a[i].dump();
    }
    EXPECT_EQ(a[6]["ok"], true);
    EXPECT_EQ(a[6]["frame"], 100);
    EXPECT_EQ(a[7]["error"], "timeout");
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Screenshot(const std::filesystem::path& path) {
    return Json{{"cmd", "screenshot"}, {"path", path.string()}}.dump();
}

// A screenshot is a whole PNG or nothing: it is written beside the target, flushed and renamed.
TEST(DriverHardening, ScreenshotsAreWholeOrRefused) {
    testing_support::TempDir data;
    testing_support::TempDir shots;
    const auto good = shots.Path() / "good.png";
    const auto kept = shots.Path() / "kept.png";
    std::ofstream(kept) << "old";
    auto a = Drive(data,
                   {
                       R"({"cmd":"step","frames":2})",
                       Screenshot("/dev/full"),
                       Screenshot(shots.Path() / "no" / "such" / "folder.png"),
                       Screenshot(shots.Path()),
                       Screenshot(good),
                   },
                   {"--render", "offscreen"});
    ASSERT_EQ(a.size(), 5u);
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i]["ok"], false) << a[i].dump();
        EXPECT_TRUE(a[i]["error"].is_string());
    }
    EXPECT_EQ(a[4]["ok"], true) << a[4].dump();
    const std::string png = ReadFile(good);
    ASSERT_GT(png.size(), 20u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND") << "the file ends with its last chunk";

    // A write that fails midway (here: the file size limit, as a full disk would) leaves the old
    // file as it was and no temporary file behind.
    const std::string shell = "ulimit -f 16; trap '' XFSZ; exec \"$0\" \"$@\"";
    auto r = RunProcess("bash",
                        {"-c", shell, BASTION_EXE, "--headless", "--driver", "--render", "offscreen",
                         "--screen", "1024x1024", "--data-dir", data.Path().string()},
                        R"({"cmd":"step","frames":2})"
                        "\n" +
                            Screenshot(kept) + "\n");
    ASSERT_EQ(r.stdoutLines.size(), 2u) << r.stderrText;
    Json answer = Json::parse(r.stdoutLines[1], nullptr, false);
    EXPECT_EQ(answer["ok"], false) << answer.dump();
    EXPECT_TRUE(ReadFile(kept) == "old") << "the old file is left as it was";
    EXPECT_EQ(FilesIn(shots.Path()), (std::vector<std::string>{"good.png", "kept.png"}));
}

// Numbers on the command line are decimal, finite and in range, or the run does not start.
TEST(DriverHardening, CommandLineNumbersAreDecimalFiniteAndInRange) {
    const std::vector<std::vector<std::string>> refused = {
        {"--dt", "nan"},
        {"--dt", "inf"},
        {"--dt", "0x1p-4"},
        {"--dt", "0.05s"},
        {"--frames", "99999999999999999999"},
        {"--frames", "-1"},
        {"--frames", "+5"},
        {"--frames", "0x10"},
        {"--frames", ""},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "1e3"},
        {"--screen", "0x10x100"},
        {"--screen", "540x960x"},
        {"--screen", "+540x960"},
        {"--date", "2026-+1-01"},
        {"--date", "2026- 1-01"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        auto r = RunProcess(BASTION_EXE, args, "");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.stderrText.find("bastion: " + args[0]), std::string::npos) << r.stderrText;
    }

    // Leading zeros are decimal too: 010 is ten frames, 08 eight.
    struct Run {
        const char* frames;
        int ran;
    };
    for (const Run& run : {Run{"010", 10}, Run{"08", 8}}) {
        SCOPED_TRACE(run.frames);
        testing_support::TempDir data;
        auto a = Drive(data, {R"({"cmd":"step","frames":100})"},
                       {"--frames", run.frames, "--seed", "18446744073709551615"});
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0]["frame"], run.ran);
    }
}

} // namespace
