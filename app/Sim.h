#pragma once
// The balance simulator: many headless games of the built-in player, one world and upgrade
// profile each, run in parallel processes and summed up per world, profile and wave.
//
//     bastion sim [--jobs N] [--runs R] [--worlds 1,2,3,4,5] [--profiles none,typical,full]
//                 [--out DIR] [--seed S] [--max-frames F]
//
// Each run starts a fresh data folder at the chosen world with the profile's progress (upgrade
// levels, skins, skills, unit cards; content/sim_profiles.json), lets the built-in player fight
// from wave 1 until it loses a wave or clears the world, and reports every wave it fought. The
// table goes to standard output, a progress bar to standard error, and DIR gets sim.csv and
// sim.png.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bastion {

/// One fought wave of a run.
struct SimWave {
    bool won = false;
    /// The player castle's health left at the wave's end, as a fraction of its full health.
    float hpLeft = 0.0f;
    /// Coins credited from the wave's start until its pickups and rewards have landed.
    float coins = 0.0f;
    /// Seconds of game clock from the wave's start to its end.
    float seconds = 0.0f;
};

struct SimRun {
    int world = 0; // 1-based
    std::string profile;
    unsigned long long seed = 0;
    std::vector<SimWave> waves;
    bool cleared = false;
    /// The run hit the frame cap before it ended.
    bool timedOut = false;

    nlohmann::json ToJson() const;
    static bool FromJson(const nlohmann::json& j, SimRun& out);
};

/// One row of the table: a wave of a world under a profile, over every run that reached it.
struct SimRow {
    int world = 0;
    std::string profile;
    int wave = 0; // 1-based
    int reached = 0;
    int won = 0;
    float hpLeft = 0.0f;
    float coins = 0.0f;
    float seconds = 0.0f;
    float WinRate() const {
        return reached > 0 ? static_cast<float>(won) / static_cast<float>(reached) : 0.0f;
    }
};

/// Per world and profile: the rows of its nine waves, and how far its runs got.
struct SimSummary {
    int world = 0;
    std::string profile;
    int runs = 0;
    int cleared = 0;
    int timedOut = 0;
    /// Mean number of waves won per run.
    float wavesWon = 0.0f;
    std::vector<SimRow> rows;
};

/// Sums runs up, in world then profile order (profiles in the order given).
std::vector<SimSummary> Summarise(const std::vector<SimRun>& runs,
                                  const std::vector<std::string>& profileOrder);
/// The printed table.
std::string FormatTable(const std::vector<SimSummary>& summaries);
/// The CSV file's text (one line per row, a header first).
std::string FormatCsv(const std::vector<SimSummary>& summaries);
/// Draws the chart (win rate by wave, a panel per profile, a line per world) as a PNG.
bool WriteChart(const std::vector<SimSummary>& summaries, const std::vector<std::string>& profileOrder,
                const std::string& path, std::string& error);

/// Applies a profile (an object of content/sim_profiles.json) to the open progress store.
void ApplySimProfile(const nlohmann::json& profile);

/// `bastion sim ...`: argv[0] is "sim". Returns the exit code.
int SimMain(int argc, const char* const* argv);
/// `bastion sim-run WORLD PROFILE SEED MAX_FRAMES`: one run, its JSON on standard output.
int SimRunMain(int argc, const char* const* argv);

} // namespace bastion
