// The balance simulator: its sums over runs (a lost wave shows as a loss, waves nobody reached
// stay empty), and a tiny real simulation through the executable whose table, CSV and chart
// come from the runs it made.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Sim.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using bastion::SimRun;
using bastion::SimWave;

SimRun MakeRun(int world, const char* profile, std::vector<bool> outcomes) {
    SimRun r;
    r.world = world;
    r.profile = profile;
    for (bool won : outcomes) r.waves.push_back({won, won ? 0.5f : 0.0f, 10.0f, 20.0f});
    r.cleared = outcomes.size() == 9 && outcomes.back();
    return r;
}

TEST(Sim, SumsComeFromTheRunsAndALostWaveShowsAsALoss) {
    const std::vector<SimRun> runs = {
        MakeRun(1, "none", std::vector<bool>(9, true)), // cleared
        MakeRun(1, "none", {true, true, false}),        // lost its third wave
        MakeRun(2, "full", {true, false}),              // lost its second wave
        MakeRun(2, "none", {false}),                    // lost at once
    };
    const auto summaries = bastion::Summarise(runs, {"none", "full"});
    ASSERT_EQ(summaries.size(), 3u) << "world 1 full has no runs and no entry";
    const bastion::SimSummary& w1 = summaries[0];
    EXPECT_EQ(w1.world, 1);
    EXPECT_EQ(w1.profile, "none");
    EXPECT_EQ(w1.runs, 2);
    EXPECT_EQ(w1.cleared, 1);
    EXPECT_FLOAT_EQ(w1.wavesWon, (9.0f + 2.0f) / 2.0f);
    EXPECT_EQ(w1.rows[2].reached, 2);
    EXPECT_EQ(w1.rows[2].won, 1);
    EXPECT_FLOAT_EQ(w1.rows[2].WinRate(), 0.5f);
    EXPECT_FLOAT_EQ(w1.rows[2].hpLeft, 0.25f) << "the mean over the runs that reached it";
    EXPECT_EQ(w1.rows[3].reached, 1);
    EXPECT_FLOAT_EQ(w1.rows[3].WinRate(), 1.0f);
    // Profiles in the order asked for within a world.
    EXPECT_EQ(summaries[1].profile, "none");
    EXPECT_EQ(summaries[2].profile, "full");
    EXPECT_EQ(summaries[1].rows[0].won, 0);
    EXPECT_EQ(summaries[1].rows[1].reached, 0) << "nobody fought on after the loss";

    const std::string table = bastion::FormatTable(summaries);
    EXPECT_NE(table.find("World 1, profile none: 2 runs, cleared 50%"), std::string::npos) << table;
    const std::string csv = bastion::FormatCsv(summaries);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 3 * 9);
    EXPECT_NE(csv.find("1,none,3,2,1,0.5000"), std::string::npos) << csv;

    // A run's report reads back as it was written; a damaged one is refused.
    SimRun back;
    ASSERT_TRUE(SimRun::FromJson(runs[1].ToJson(), back));
    EXPECT_EQ(back.waves.size(), 3u);
    EXPECT_FALSE(back.waves[2].won);
    SimRun bad;
    EXPECT_FALSE(SimRun::FromJson(
        nlohmann::json{{"world", 9}, {"profile", "none"}, {"waves", nlohmann::json::array()}}, bad));
    EXPECT_FALSE(SimRun::FromJson(nlohmann::json::parse("[1,2]"), bad));
}

TEST(Sim, ATinySimulationWritesItsTableCsvAndChart) {
    testing_support::TempDir out;
    const auto run =
        testing_support::RunProcess(BASTION_EXE,
                                    {"sim", "--runs", "1", "--worlds", "1,5", "--profiles", "none,full",
                                     "--jobs", "2", "--max-frames", "90000", "--out", out.Path().string()},
                                    "");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::string table;
    for (const std::string& line : run.stdoutLines) table += line + "\n";
    for (const char* head : {"World 1, profile none: 1 runs", "World 1, profile full: 1 runs",
                             "World 5, profile none: 1 runs", "World 5, profile full: 1 runs"})
        EXPECT_NE(table.find(head), std::string::npos) << head << "\n" << table;
    EXPECT_NE(run.stderrText.find("4/4 runs"), std::string::npos) << "the progress bar";

    std::ifstream csv(out.Path() / "sim.csv");
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "world,profile,wave,reached,won,win_rate,castle_left,coins,seconds");
    int rows = 0, firstWaves = 0;
    while (std::getline(csv, line)) {
        ++rows;
        std::stringstream cells(line);
        std::vector<std::string> c;
        for (std::string cell; std::getline(cells, cell, ',');) c.push_back(cell);
        ASSERT_EQ(c.size(), 9u) << line;
        if (c[2] == "1") {
            ++firstWaves;
            EXPECT_EQ(c[3], "1") << "every run fought its first wave: " << line;
        }
    }
    EXPECT_EQ(rows, 4 * 9);
    EXPECT_EQ(firstWaves, 4);
    EXPECT_GT(std::filesystem::file_size(out.Path() / "sim.png"), 1000u);

    // Bad requests are refused before anything runs.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"sim", "--worlds", "0"},
                                                {"sim", "--profiles", "nosuch"},
                                                {"sim", "--jobs", "x"}}) {
        const auto refused = testing_support::RunProcess(BASTION_EXE, bad, "");
        EXPECT_EQ(refused.exitCode, 2) << bad.back();
    }
}

TEST(Sim, AnotherContentFolderIsMeasuredWithoutARebuild) {
    // A copy of the shipped content with one more upgrade profile: only a run pointed at the copy
    // knows it, and a value that is no folder falls back to the shipped content.
    testing_support::TempDir content;
    const std::filesystem::path shipped = BASTION_CONTENT_DIR;
    std::filesystem::copy(shipped, content.Path(), std::filesystem::copy_options::recursive);
    {
        std::ofstream profiles(content.Path() / "sim_profiles.json", std::ios::trunc);
        profiles << R"({"profiles": {"none": {}, "probe": {"foodLvl": 3}}})";
    }
    const std::vector<std::string> args = {"sim-run", "1", "probe", "1", "600"};
    struct Case {
        std::string value;
        int exitCode;
    };
    for (const Case& c : {Case{content.Path().string(), 0}, Case{"", 2},
                          Case{(content.Path() / "sim_profiles.json").string(), 2}}) {
        setenv("BASTION_CONTENT", c.value.c_str(), 1);
        const auto run = testing_support::RunProcess(BASTION_EXE, args, "");
        EXPECT_EQ(run.exitCode, c.exitCode) << "BASTION_CONTENT=" << c.value << "\n" << run.stderrText;
    }
    unsetenv("BASTION_CONTENT");
}

} // namespace
