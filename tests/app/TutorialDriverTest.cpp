// The first-play tutorial through the driver on a first launch: the state shows the welcome bar,
// only the guided tray shape can be dragged, and the pointed battle button leads into Play.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testing_support::RunProcess;

// The value is passed as Json, so one helper can wait for a bool, a number or a string at a dotted
// path into the state. max_frames bounds the wait.
std::string Until(const std::string& path, const Json& value, int maxFrames) {
    return Json{{"cmd", "until"}, {"path", path}, {"equals", value}, {"max_frames", maxFrames}}.dump() + "\n";
}

std::string Cmd(const Json& command) { return command.dump() + "\n"; }

TEST(TutorialDriver, FirstLaunchWalksFromTheWelcomeBarIntoTheFirstBattle) {
    testing_support::TempDir data;
    const std::string state = Cmd({{"cmd", "state"}});
    std::string input;
    // The trailing numbers are indices into the answers, since each command line yields one answer
    // line. Adding or removing a command shifts every later index used in the checks below.
    input += Until("tutorial.showing", true, 300);                   // 0
    input += state;                                                  // 1: welcome bar
    input += Cmd({{"cmd", "step"}, {"frames", 70}});                 // 2
    input += Cmd({{"cmd", "tap_at"}, {"x", 270}, {"y", 200}});       // 3
    input += Until("tutorial.guideHand", true, 120);                 // 4
    input += state;                                                  // 5: guided shape
    input += Cmd({{"cmd", "drag_shape"}, {"tray", 0}, {"cell", 4}}); // 6
    input += Until("tutorial.target", "RerollButton", 60);           // 7
    input += state;                                                  // 8: reroll arrow
    input += Cmd({{"cmd", "tap"}, {"name", "RerollButton"}});        // 9
    // State 8 has guideHand false, so this wait ends on the hand that appears after the reroll,
    // not on the one from the first drag.
    input += Until("tutorial.guideHand", true, 60);                  // 10
    // The loop below expects ok from this drag too, so the refusal can only be seen in the state
    // taken right after it.
    input += Cmd({{"cmd", "drag_shape"}, {"tray", 1}, {"cell", 0}}); // 11: not the guided one
    input += state;                                                  // 12
    input += Cmd({{"cmd", "drag_shape"}, {"tray", 0}, {"cell", 0}}); // 13
    input += Until("tutorial.guidedTray", 0, 60);                    // 14
    // Tray indices are positions at the time of the drag: with the guided shape placed, the one
    // left over is dragged as tray 0.
    input += Cmd({{"cmd", "drag_shape"}, {"tray", 0}, {"cell", 1}}); // 15
    input += Until("tutorial.target", "BattleButton", 60);           // 16
    input += Cmd({{"cmd", "tap"}, {"name", "BattleButton"}});        // 17
    input += Until("level.state", "Play", 60);                       // 18
    input += Until("progress.tutShown", true, 60);                   // 19
    input += state;                                                  // 20
    input += Cmd({{"cmd", "quit"}});

    // The data folder is new and empty, which makes this a first launch.
    auto r = RunProcess(BASTION_EXE, {"--headless", "--driver", "--data-dir", data.Path().string()}, input);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<Json> a;
    for (const auto& line : r.stdoutLines) a.push_back(Json::parse(line, nullptr, false));
    // Answers 0 to 20 plus the one to quit make 22. Asserting the count first keeps the fixed
    // indices below in range.
    ASSERT_EQ(a.size(), 22u) << r.stderrText;
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i]["ok"], true) << a[i].dump().substr(0, 300);
    }

    const Json& welcome = a[1]["tutorial"];
    ASSERT_TRUE(welcome["bar"].is_string()) << welcome.dump();
    // rfind with position 0 can only match at the very start, so this is a prefix test and the
    // rest of the text is free.
    EXPECT_EQ(welcome["bar"].get<std::string>().rfind("Welcome to ", 0), 0u);
    EXPECT_EQ(welcome["target"], nullptr);
    EXPECT_EQ(welcome["mustClick"], false);
    EXPECT_EQ(a[1]["level"]["state"], "Board");
    EXPECT_EQ(a[1]["level"]["tutShowing"], true);
    EXPECT_EQ(a[1]["tray"].size(), 1u) << "a single shape to learn on";

    EXPECT_EQ(a[5]["tutorial"]["bar"], nullptr);
    EXPECT_EQ(a[5]["tutorial"]["guidedTray"], 0);

    EXPECT_EQ(a[8]["tutorial"]["mustClick"], true);
    EXPECT_EQ(a[8]["tutorial"]["guideHand"], false);
    EXPECT_EQ(a[8]["board"]["shapes"].size(), 1u);

    const Json& refused = a[12];
    EXPECT_EQ(refused["tray"].size(), 2u) << "the unguided shape stays in the tray";
    EXPECT_EQ(refused["board"]["shapes"].size(), 1u);
    EXPECT_EQ(refused["tutorial"]["guidedTray"], 0);

    const Json& end = a[20];
    EXPECT_EQ(end["level"]["state"], "Play");
    EXPECT_EQ(end["level"]["tutShowing"], false);
    EXPECT_EQ(end["tutorial"]["showing"], false);
    // Drags 6, 13 and 15 each placed one shape; the refused drag 11 added none.
    EXPECT_EQ(end["board"]["shapes"].size(), 3u);
}

} // namespace
