// The game started on saves it cannot write or whose values make no sense: it plays from what it
// can read, warns once per problem, and never hangs, crashes or leaves a broken file behind.

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::ProcessResult;
using testing_support::RunProcess;

struct Row {
    std::string key;
    const char* kind;
    double value;
};

// Writes a save as a player's earlier runs would have left it.
void WriteSave(const fs::path& dataDir, const std::vector<Row>& rows) {
    fs::create_directories(dataDir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (const Row& row : rows) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?1, ?2, ?3)", -1, &st, nullptr), SQLITE_OK);
        sqlite3_bind_text(st, 1, row.key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, row.kind, -1, SQLITE_STATIC);
        if (std::string(row.kind) == "int")
            sqlite3_bind_int64(st, 3, static_cast<sqlite3_int64>(row.value));
        else
            sqlite3_bind_double(st, 3, row.value);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

// Runs the driver for `frames` frames and answers its final state; fullDisk: no file of the game
// may grow (a full disk; a read-only folder behaves the same for the store).
Json RunState(const fs::path& dataDir, bool fullDisk, ProcessResult& result, int frames = 30) {
    std::vector<std::string> args = {"--headless", "--driver", "--date", "2026-12-30", "--data-dir",
                                     dataDir.string()};
    const std::string input = "{\"cmd\":\"step\",\"frames\":" + std::to_string(frames) +
                              "}\n{\"cmd\":\"state\"}\n{\"cmd\":\"quit\"}\n";
    if (fullDisk) {
        // Only the game is limited: its output goes through pipes to the files that collect it,
        // and its exit status through a file written outside the limit.
        const std::string status = (dataDir.parent_path() / "status").string();
        args.insert(args.begin(), {"-c",
                                   "trap '' XFSZ; s=\"$0\"; "
                                   "{ { ( ulimit -f 0; exec \"$@\" ); echo $? > \"$s\"; } 2>&1 1>&3 | cat >&2; } "
                                   "3>&1 | cat; exit $(cat \"$s\")",
                                   status, BASTION_EXE});
        result = RunProcess("/bin/sh", args, input);
    } else {
        result = RunProcess(BASTION_EXE, args, input);
    }
    if (result.exitCode != 0 || result.stdoutLines.size() < 2) return nullptr;
    return Json::parse(result.stdoutLines[1], nullptr, false);
}

const std::string kCoins = "fernwick_tavik_battle_currency_Coin_0_number";

TEST(StoreFaults, ASaveThatCannotBeWrittenIsPlayedFromItsValues) {
    testing_support::TempDir temp;
    const fs::path data = temp.Path() / "data";
    WriteSave(data, {{kCoins, "float", 1500.0},
                     {"fernwick_tavik_battle_curr_battle", "int", 4},
                     {"fernwick_tavik_battle_last_battle", "int", 4},
                     {"fernwick_tavik_TUT_SHOWN", "int", 1}});
    ProcessResult run;
    const Json state = RunState(data, true, run);
    ASSERT_TRUE(state.is_object()) << run.stderrText;
    EXPECT_EQ(state["progress"]["coin"], 1500.0);
    EXPECT_EQ(state["progress"]["lastBattle"], 4);
    EXPECT_EQ(state["level"]["battle"], 4);
    EXPECT_NE(run.stderrText.find("cannot be written"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("in memory only"), std::string::npos) << run.stderrText;

    // The save is untouched, and a run with space plays on from it.
    const Json again = RunState(data, false, run);
    ASSERT_TRUE(again.is_object()) << run.stderrText;
    EXPECT_EQ(again["progress"]["coin"], 1500.0);
    EXPECT_EQ(run.stderrText.find("damaged"), std::string::npos) << run.stderrText;
}

TEST(StoreFaults, AFirstStartOnAFullDiskLeavesNoFileForTheNextStartToCallDamaged) {
    testing_support::TempDir temp;
    const fs::path data = temp.Path() / "data";
    fs::create_directories(data);
    ProcessResult run;
    ASSERT_TRUE(RunState(data, true, run).is_object()) << run.stderrText;
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite3"));

    ASSERT_TRUE(RunState(data, false, run).is_object()) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("damaged"), std::string::npos) << run.stderrText;
    EXPECT_GT(fs::file_size(data / "prefs.sqlite3"), 0u);
}

// Levels far past their range (a hand-edited save) read as their top level: the board, the free
// rerolls and the countdown stay what the top level gives, the start does not hang.
TEST(StoreFaults, HugeStoredLevelsPlayAsTheTopLevel) {
    for (const double huge : {1000000.0, static_cast<double>(INT_MAX)}) {
        SCOPED_TRACE(huge);
        testing_support::TempDir temp;
        const fs::path data = temp.Path() / "data";
        std::vector<Row> rows = {{"fernwick_tavik_TUT_SHOWN", "int", 1}};
        for (const char* skill : {"Board", "Reroll", "CountDown", "Shield", "Attack", "HP"})
            rows.push_back({std::string("fernwick_tavik_battle_skill_lvl_") + skill, "int", huge});
        for (const char* skin : {"Weapon", "Glove", "Necklate", "Hat", "Shield", "Boot"})
            rows.push_back({std::string("fernwick_tavik_battle_skin_lvl_") + skin, "int", huge});
        rows.push_back({"wbattle_spawn_food_lvl", "int", huge});
        rows.push_back({"fernwick_tavik_battle_health_lvl", "int", huge});
        WriteSave(data, rows);

        ProcessResult run;
        const Json state = RunState(data, false, run, 240);
        ASSERT_TRUE(state.is_object()) << run.stderrText;
        EXPECT_EQ(state["progress"]["skillLvl"], Json::array({5, 5, 5, 5, 5, 5}));
        EXPECT_EQ(state["progress"]["skinLvl"], Json::array({5, 5, 5, 5, 5, 5}));
        EXPECT_EQ(state["progress"]["foodLvl"], 10000);
        EXPECT_EQ(state["progress"]["healthLvl"], 10000);
        ASSERT_TRUE(state["board"].is_object()) << state.dump();
        EXPECT_GT(state["board"]["open"].get<int>(), 9);
        EXPECT_LE(state["board"]["open"].get<int>(), 15);
        if (state["reroll"].is_object()) {
            EXPECT_LE(state["reroll"]["free"].get<int>(), 5);
        }
        // One warning per key, none twice.
        std::size_t warnings = 0;
        for (std::size_t at = run.stderrText.find("is outside"); at != std::string::npos;
             at = run.stderrText.find("is outside", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, rows.size() - 1) << run.stderrText;
    }
}

} // namespace
