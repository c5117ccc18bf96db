// Recorded runs through the executable: a driven first play (the tutorial's taps and drags, then
// a battle) is recorded and played back to the same state hash; a recording with one input moved
// says where the playback parts from it; damaged recordings are refused with a reason.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Replay.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testing_support::RunProcess;

std::string Cmd(const Json& command) { return command.dump() + "\n"; }
std::string Until(const std::string& path, const Json& value, int maxFrames) {
    return Cmd({{"cmd", "until"}, {"path", path}, {"equals", value}, {"max_frames", maxFrames}});
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The number that follows `marker` in `text` (its last occurrence), or -1.
long long NumberAfter(const std::string& text, const std::string& marker) {
    const std::size_t at = text.rfind(marker);
    if (at == std::string::npos) return -1;
    const std::size_t from = at + marker.size();
    std::size_t end = from;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return end > from ? std::stoll(text.substr(from, end - from)) : -1;
}

// "state hash H after N frames" from a run's standard error, as "H@N".
std::string HashOf(const std::string& stderrText) {
    const std::string marker = "state hash ";
    const std::size_t at = stderrText.rfind(marker);
    if (at == std::string::npos || at + marker.size() + 16 > stderrText.size()) return {};
    return stderrText.substr(at + marker.size(), 16) + "@" +
           std::to_string(NumberAfter(stderrText.substr(at), " after "));
}

// The first-play tutorial by driver commands (taps and drags through the real input path),
// then the battle runs out to 2 000 frames.
std::string DrivenFirstPlay() {
    std::string in;
    in += Until("tutorial.showing", true, 300);
    in += Cmd({{"cmd", "step"}, {"frames", 70}});
    in += Cmd({{"cmd", "tap_at"}, {"x", 270}, {"y", 200}});
    in += Until("tutorial.guideHand", true, 120);
    in += Cmd({{"cmd", "drag_shape"}, {"tray", 0}, {"cell", 4}});
    in += Until("tutorial.target", "RerollButton", 60);
    in += Cmd({{"cmd", "tap"}, {"name", "RerollButton"}});
    in += Until("tutorial.guideHand", true, 60);
    in += Cmd({{"cmd", "drag_shape"}, {"tray", 1}, {"cell", 0}}); // not the guided one: refused
    in += Cmd({{"cmd", "drag_shape"}, {"tray", 0}, {"cell", 0}});
    in += Until("tutorial.guidedTray", 0, 60);
    in += Cmd({{"cmd", "drag_shape"}, {"tray", 0}, {"cell", 1}});
    in += Until("tutorial.target", "BattleButton", 60);
    in += Cmd({{"cmd", "tap"}, {"name", "BattleButton"}});
    in += Until("level.state", "Play", 60);
    in += Until("frame", 2000, 3000);
    in += Cmd({{"cmd", "quit"}});
    return in;
}

TEST(Replay, ADrivenRunPlaysBackToTheSameStateAndAMovedInputSaysWhereItParts) {
    testing_support::TempDir dir;
    const auto data = dir.Path() / "data";
    const auto file = dir.Path() / "run.replay";
    const auto recorded = RunProcess(
        BASTION_EXE,
        {"--headless", "--driver", "--seed", "3", "--data-dir", data.string(), "--record", file.string()},
        DrivenFirstPlay());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.stderrText;
    for (const std::string& line : recorded.stdoutLines)
        ASSERT_EQ(Json::parse(line, nullptr, false).value("ok", false), true) << line;
    const std::string recordedHash = HashOf(recorded.stderrText);
    ASSERT_FALSE(recordedHash.empty()) << recorded.stderrText;
    EXPECT_NE(recordedHash.find("@2000"), std::string::npos) << recordedHash;

    std::string error;
    const auto rec = bastion::Recording::FromText(Read(file), error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->seed, 3u);
    EXPECT_GT(rec->inputs.size(), 10u) << "the taps and drags were recorded";
    EXPECT_EQ(rec->hashes.size(), 2000u / bastion::Recording::HASH_EVERY);

    // Played back: the same state, and the player's data folder is left alone.
    const auto before = Read(data / "prefs.sqlite3");
    const auto played = RunProcess(BASTION_EXE, {"--headless", "--replay", file.string()}, "");
    EXPECT_EQ(played.exitCode, 0) << played.stderrText;
    EXPECT_EQ(HashOf(played.stderrText), recordedHash);
    EXPECT_NE(played.stderrText.find("matches the recording"), std::string::npos);
    EXPECT_EQ(Read(data / "prefs.sqlite3"), before);

    // Moving the press of the first drag (a press followed by moves) elsewhere: the shape stays
    // in the tray, and the game goes another way from that frame on.
    bastion::Recording tampered = *rec;
    long long movedAt = -1;
    for (std::size_t i = 0; i + 1 < tampered.inputs.size(); ++i) {
        auto& input = tampered.inputs[i];
        if (input.event.kind == eng::InputEvent::Kind::Down &&
            tampered.inputs[i + 1].event.kind == eng::InputEvent::Kind::Move) {
            input.event.position = {5.0f, 5.0f};
            movedAt = input.frame;
            break;
        }
    }
    ASSERT_GE(movedAt, 0);
    const auto tamperedFile = dir.Path() / "tampered.replay";
    Write(tamperedFile, tampered.ToText());
    const auto parted = RunProcess(BASTION_EXE, {"--headless", "--replay", tamperedFile.string()}, "");
    EXPECT_EQ(parted.exitCode, 1) << parted.stderrText;
    const long long at = NumberAfter(parted.stderrText, "parts from the recording at frame ");
    ASSERT_GE(at, 0) << parted.stderrText;
    // The first hash after the moved press.
    EXPECT_GT(at, movedAt);
    EXPECT_LE(at, movedAt + bastion::Recording::HASH_EVERY);
}

TEST(Replay, DamagedRecordingsAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const std::string head = "bastion-replay 1\nseed 1\nclock 0\nflags {}\n";
    const Case cases[] = {
        {"not a recording", "hello\n", "not a recording"},
        {"newer version", "bastion-replay 9\n", "version 9"},
        {"cut short", head + "input 3 down 1 2\n", "no end line"},
        {"unknown input", head + "input 3 wiggle 1 2\nend 10 0\n", "line 5: unknown input"},
        {"position not a number", head + "input 3 down nan 2\nend 10 0\n", "line 5"},
        {"input past the end", head + "input 30 down 1 2\nend 10 0\n", "past the end"},
        {"pref of the wrong kind", head + "pref [\"int\",\"K\",\"x\"]\nend 10 0\n", "does not match"},
        {"inputs out of order", head + "input 5 up 1 2\ninput 4 down 1 2\nend 10 0\n", "out of order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(bastion::Recording::FromText(c.text, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    // Through the executable: a clear line and exit 1, nothing run.
    testing_support::TempDir dir;
    const auto file = dir.Path() / "bad.replay";
    Write(file, "bastion-replay 1\nseed x\n");
    const auto run = RunProcess(BASTION_EXE, {"--headless", "--replay", file.string()}, "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find("cannot replay"), std::string::npos) << run.stderrText;
    // A playback takes no data folder, input or player of its own.
    for (const char* flag : {"--autoplay", "--driver"}) {
        const auto refused = RunProcess(BASTION_EXE, {"--headless", "--replay", file.string(), flag}, "");
        EXPECT_EQ(refused.exitCode, 2) << flag;
    }
}

TEST(Replay, TheFileRoundTripsThroughItsText) {
    bastion::Recording rec;
    rec.seed = 42;
    rec.clockStartMs = 1798000000123;
    rec.flags = {{"dt", 1.0 / 60.0}, {"screen", {540, 960}}};
    rec.prefs = {{"int", "A", 3}, {"float", "B", 0.1f}, {"string", "C D", "two words \"quoted\"\n"}};
    rec.screens = {{0, 540, 960}, {30, 960, 540}};
    rec.frameTimes = {{0, 0.016}, {7, 0.0333333}};
    rec.inputs = {{5, {eng::InputEvent::Kind::Down, {270.125f, 480.3333f}}},
                  {6, {eng::InputEvent::Kind::Back, {}}}};
    rec.hashes = {{60, "0123456789abcdef"}};
    rec.endFrame = 90;
    rec.endHash = "fedcba9876543210";
    std::string error;
    const auto back = bastion::Recording::FromText(rec.ToText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToText(), rec.ToText());
    EXPECT_EQ(back->inputs[0].event.position.x, 270.125f);
    EXPECT_EQ(back->inputs[0].event.position.y, 480.3333f);
    EXPECT_EQ(static_cast<float>(back->prefs[1].value.get<double>()), 0.1f);
    EXPECT_EQ(back->prefs[2].value, "two words \"quoted\"\n");
}

} // namespace
