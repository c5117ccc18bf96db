// The tray through the executable, on a launch after the first: rerolls (paid in Stars)
// until a five-shape row comes up, whose every shape lies whole on the screen, and until two equal
// shapes come up, which merge into a level-1 card when one is dragged onto the other.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "helpers/BrevantGTypes.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using Progress = Brevant::BrevantGPlayerAmountManager;

constexpr int kRerolls = 80;

std::string Cmd(const Json& command) { return command.dump() + "\n"; }

// Commands from launch to the board, then `rerolls` rerolls, each followed by a state.
std::string ToBoardAndReroll(int rerolls) {
    std::string in;
    in += Cmd({{"cmd", "step"}, {"frames", 30}});
    in += Cmd({{"cmd", "tap"}, {"name", "BattleButton"}}); // FIGHT on Home
    in += Cmd({{"cmd", "until"}, {"path", "level.state"}, {"equals", "Board"}, {"max_frames", 600}});
    in += Cmd({{"cmd", "step"}, {"frames", 60}});
    in += Cmd({{"cmd", "state"}});
    for (int i = 0; i < rerolls; ++i) {
        in += Cmd({{"cmd", "tap"}, {"name", "RerollButton"}});
        in += Cmd({{"cmd", "step"}, {"frames", 40}});
        in += Cmd({{"cmd", "state"}});
    }
    return in;
}
constexpr std::size_t kBoardAnswers = 5;   // answers before the first reroll
constexpr std::size_t kRerollAnswers = 3;  // answers per reroll

// Runs a launch after the first-play tutorial on seed 7 with Stars for every reroll; all answers ok.
std::vector<Json> RunLaunch(const std::string& input) {
    testing_support::TempDir data;
    EXPECT_TRUE(eng::Prefs::Open(data.Path()));
    Progress::ForgetCache();
    Progress::SetTUTShown();
    Progress::SetGameCurrency(100000.0f, Brevant::Currency::Star);
    eng::Prefs::Close();
    Progress::ForgetCache();
    const auto run = testing_support::RunProcess(
        BASTION_EXE, {"--headless", "--driver", "--seed", "7", "--data-dir", data.Path().string()},
        input + Cmd({{"cmd", "quit"}}));
    EXPECT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 3000);
    std::vector<Json> answers;
    for (const auto& line : run.stdoutLines) {
        answers.push_back(Json::parse(line, nullptr, false));
        EXPECT_EQ(answers.back().value("ok", false), true) << answers.size() - 1 << ": " << line.substr(0, 300);
    }
    return answers;
}

const Json& StateAfterReroll(const std::vector<Json>& a, int reroll) {
    return a[kBoardAnswers - 1 + static_cast<std::size_t>(reroll) * kRerollAnswers];
}

bool SameCard(const Json& a, const Json& b) {
    return a["template"] == b["template"] && a["kind"] == b["kind"] && a["cardId"] == b["cardId"] &&
           a["lvl"] == b["lvl"] && a["lvl"].get<int>() < 2;
}

TEST(TrayDriver, FiveShapeRowLiesOnScreenAndEqualShapesMergeByDrag) {
    const std::vector<Json> explore = RunLaunch(ToBoardAndReroll(kRerolls));
    ASSERT_EQ(explore.size(), kBoardAnswers + kRerolls * kRerollAnswers + 1);
    std::optional<int> five;
    std::optional<int> pairAt;
    std::size_t pairI = 0, pairJ = 0;
    for (int r = 0; r <= kRerolls; ++r) {
        const Json& tray = StateAfterReroll(explore, r)["tray"];
        ASSERT_TRUE(tray.is_array());
        if (!five && tray.size() == 5) five = r;
        for (std::size_t i = 0; !pairAt && i < tray.size(); ++i)
            for (std::size_t j = i + 1; !pairAt && j < tray.size(); ++j)
                if (SameCard(tray[i], tray[j])) {
                    pairAt = r;
                    pairI = i;
                    pairJ = j;
                }
    }
    ASSERT_TRUE(five) << "no five-shape roll in " << kRerolls << " rerolls";
    ASSERT_TRUE(pairAt) << "no two equal shapes in " << kRerolls << " rerolls";

    // The same launch again, stopped at the five-shape row.
    {
        const std::string input = ToBoardAndReroll(*five) + Cmd({{"cmd", "find"}, {"name", "ShapeTray"}});
        const std::vector<Json> a = RunLaunch(input);
        ASSERT_EQ(a.size(), kBoardAnswers + static_cast<std::size_t>(*five) * kRerollAnswers + 2);
        const Json& tray = StateAfterReroll(a, *five)["tray"];
        ASSERT_EQ(tray.size(), 5u);
        double lastRight = -1.0;
        for (std::size_t i = 0; i < tray.size(); ++i) {
            SCOPED_TRACE("shape " + std::to_string(i));
            const Json& r = tray[i]["rect"];
            ASSERT_TRUE(r.is_array()) << tray[i].dump();
            const double x = r[0], y = r[1], w = r[2], h = r[3];
            EXPECT_GT(w, 0.0);
            EXPECT_GE(x, 0.0);
            EXPECT_GE(y, 0.0);
            EXPECT_LE(x + w, 540.0);
            EXPECT_LE(y + h, 960.0);
            EXPECT_GE(x, lastRight) << "neighbours do not overlap";
            lastRight = x + w;
            const double ax = tray[i]["x"], ay = tray[i]["y"];
            EXPECT_TRUE(ax > 0 && ax < 540 && ay > 0 && ay < 960) << "the anchor can be grabbed";
        }
        const Json& found = a[a.size() - 2];
        ASSERT_EQ(found["found"], true);
        const Json& rect = found["rect"];
        EXPECT_GE(rect[0].get<double>(), 0.0);
        EXPECT_LE(rect[0].get<double>() + rect[2].get<double>(), 540.0);
    }

    // And again, stopped at the equal pair: one dragged onto the other, let go a little beside it.
    {
        const Json& tray = StateAfterReroll(explore, *pairAt)["tray"];
        const double fx = tray[pairJ]["x"], fy = tray[pairJ]["y"];
        const double tx = tray[pairI]["x"], ty = tray[pairI]["y"];
        std::string input = ToBoardAndReroll(*pairAt);
        input += Cmd({{"cmd", "drag"}, {"from", {fx, fy}}, {"to", {tx + 12.0, ty - 8.0}}, {"frames", 12}});
        input += Cmd({{"cmd", "step"}, {"frames", 30}});
        input += Cmd({{"cmd", "state"}});
        const std::vector<Json> a = RunLaunch(input);
        ASSERT_GE(a.size(), 2u);
        const Json& before = StateAfterReroll(a, *pairAt)["tray"];
        ASSERT_EQ(before, tray) << "the replay rolled the same trays";
        const Json& after = a[a.size() - 2];
        EXPECT_EQ(after["tray"].size(), tray.size() - 1) << "the dragged shape went into the other";
        EXPECT_TRUE(after["board"]["shapes"].empty());
        int raised = 0;
        for (const Json& s : after["tray"])
            if (s["lvl"] == tray[pairI]["lvl"].get<int>() + 1 && s["template"] == tray[pairI]["template"]) ++raised;
        EXPECT_EQ(raised, 1);
    }
}

} // namespace
