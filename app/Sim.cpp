/*
 * Measures game balance by letting the built-in player fight many headless runs and averaging the
 * waves. SimMain is the parent: it queues a job per world, profile and seed, and Spawn starts this
 * same executable again as sim-run for each. SimRunMain is that child: it presets the progress,
 * plays one world in its own data folder while WaveWatcher notes the waves, and prints a SimRun as
 * JSON to standard output. The parent collects this text through pipes, and Summarise turns the
 * runs into a table, a CSV file and a chart. Separate processes keep the game's global state of
 * one run away from the others.
 */
#include "app/Sim.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/CardSaveDataHandler.h"

// Handed to posix_spawn, so children inherit the parent's environment.
extern char** environ;

namespace bastion {
namespace {

using Json = nlohmann::json;
using Progress = Brevant::BrevantGPlayerAmountManager;
using LM = Brevant::BrevantGLevelManager;
using Brevant::GameStatus;

// Worlds count from 1 on the command line and in results, while battle indices count from 0.
constexpr int kWorlds = Progress::LAST_BATTLE_INDEX + 1;
/// Frames after a wave's end in which its coins still count (pickups and rewards flying in).
constexpr int kCoinSettleFrames = 240;

std::filesystem::path ProfilesFile() {
    return Brevant::BrevantGGameplayResources::DefaultDir() / "sim_profiles.json";
}

// Used by the parent to check names before starting children and by each child to get its profile.
// The error text is set whenever the result is empty.
std::optional<Json> LoadProfiles(std::string& error) {
    std::ifstream in(ProfilesFile());
    if (!in) {
        error = "cannot read " + ProfilesFile().string();
        return std::nullopt;
    }
    Json all = Json::parse(in, nullptr, false);
    if (!all.is_object() || !all.contains("profiles") || !all["profiles"].is_object()) {
        error = ProfilesFile().string() + " has no \"profiles\" object";
        return std::nullopt;
    }
    return all["profiles"];
}

// Splits at commas and drops empty items: "1,,3" gives 1 and 3, and "," gives an empty list.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    std::string item;
    while (std::getline(s, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

// Leaves out untouched when the text is refused, so a caller's default survives.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    const std::optional<long long> value = ParseDecimal(text, min, max);
    if (value) out = *value;
    return value.has_value();
}

std::string MakeScratchDir() {
    std::error_code ec;
    // mkdtemp replaces the X characters in this string itself, so pattern holds the real folder
    // name afterwards. An empty result means failure.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "bastion-sim-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return {};
    return pattern;
}

// Watches the level manager frame by frame and notes every wave the built-in player fights.
class WaveWatcher {
public:
    // Keeps a reference to the run, which must outlive the watcher.
    explicit WaveWatcher(SimRun& run, int battle) : m_run(run), m_battle(battle) {}

    /// False once the run is over.
    bool AfterFrame() {
        const LM* lm = LM::I();
        // Runs before the state checks, so the countdown goes on while there is no level manager.
        // A wave's coins are filled in 240 frames after its end, and the last wave ends the run
        // only then, with its late coins counted.
        if (m_settle > 0 && --m_settle == 0) {
            m_run.waves.back().coins = Coins() - m_coinsAtStart;
            if (m_finished) return false;
        }
        if (!lm) return true;
        const GameStatus state = lm->GameState();
        // Acts on the change into Play, not on each frame of it; otherwise the starting coins and
        // time would move along with the wave.
        if (state == GameStatus::Play && m_last != GameStatus::Play) {
            m_coinsAtStart = Coins();
            m_startTime = eng::Time::TimeSinceStart();
        } else if (state == GameStatus::EndBattle && m_last == GameStatus::Play) {
            SimWave wave;
            const Brevant::BrevantGCastle* castle = lm->m_playerCastle.Get();
            // A missing castle counts as a lost wave with no health left.
            wave.won = castle && !castle->IsDeath();
            wave.hpLeft =
                castle && castle->FullHealth() > 0.0f ? castle->Health() / castle->FullHealth() : 0.0f;
            wave.seconds = static_cast<float>(eng::Time::TimeSinceStart() - m_startTime);
            m_run.waves.push_back(wave);
            // The wave is already in the list, with its coins still to be filled in by the
            // countdown above.
            m_settle = kCoinSettleFrames;
            // A lost wave, or the last one won (the store has moved on to the next world).
            if (!wave.won || Progress::CurrBattleIndex() != m_battle ||
                m_run.waves.size() >= Progress::MAX_WAVE) {
                // The run goes on until the countdown ends. The wave that stops it decides the
                // outcome: a loss leaves the world uncleared, a win clears it.
                m_finished = true;
                m_run.cleared = wave.won;
            }
        }
        // Updated last, since the tests above compare the new state with the one before.
        m_last = state;
        return true;
    }

private:
    static float Coins() { return Progress::GetGameCurrency(Brevant::Currency::Coin); }

    SimRun& m_run;
    // Counts from 0: world 3 is battle 2.
    int m_battle;
    GameStatus m_last = GameStatus::Invalid;
    float m_coinsAtStart = 0.0f;
    double m_startTime = 0.0;
    // Frames left until the last wave's coins are read; 0 when no wave is waiting.
    int m_settle = 0;
    bool m_finished = false;
};

// ---- The parent: runs in child processes --------------------------------------------------

struct Job {
    int world = 0;
    std::string profile;
    unsigned long long seed = 0;
};

// A started process with the read end of its output pipe. Whoever holds it has to close out and
// wait for pid; SimMain does both once the pipe reaches its end.
struct Child {
    pid_t pid = -1;
    int out = -1;
    Job job;
    std::string text;
};

// Starts one run with its standard output tied to a new pipe. On failure both pipe ends are closed
// and nothing is left to wait for.
std::optional<Child> Spawn(const std::string& exe, const Job& job, long long maxFrames) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Discards the child's messages, which would otherwise break up the parent's progress bar.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string world = std::to_string(job.world), seed = std::to_string(job.seed),
                      frames = std::to_string(maxFrames);
    // The order must match SimRunMain, which reads world, profile, seed and frame cap from argv[1]
    // to argv[4]. The pointers refer to the local strings, which live until the spawn call has
    // returned.
    std::vector<char*> argv = {const_cast<char*>(exe.c_str()),
                               const_cast<char*>("sim-run"),
                               const_cast<char*>(world.c_str()),
                               const_cast<char*>(job.profile.c_str()),
                               const_cast<char*>(seed.c_str()),
                               const_cast<char*>(frames.c_str()),
                               nullptr};
    Child child;
    child.job = job;
    const int rc = posix_spawn(&child.pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its copy of the write end: while it is open, reading never reports
    // the end of the output, and the loop in SimMain would wait forever.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    child.out = fds[0];
    return child;
}

void DrawProgress(int done, int total) {
    constexpr int kWidth = 40;
    // 30 of 150 runs fill 8 of the 40 places. An empty total draws a full bar instead of dividing
    // by zero.
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    // The carriage return redraws the same line. Using standard error keeps the bar out of a
    // redirected table.
    std::fprintf(stderr, "\r[%s%s] %d/%d runs", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), done, total);
    std::fflush(stderr);
}

} // namespace

// ---- Runs as JSON -----------------------------------------------------------------------------

Json SimRun::ToJson() const {
    // The key names are shared with FromJson, and a change has to be made in both; hpLeft travels
    // as "hp".
    Json waveList = Json::array();
    for (const SimWave& w : waves)
        waveList.push_back({{"won", w.won}, {"hp", w.hpLeft}, {"coins", w.coins}, {"seconds", w.seconds}});
    return {{"world", world},     {"profile", profile},   {"seed", seed},
            {"cleared", cleared}, {"timedOut", timedOut}, {"waves", waveList}};
}

bool SimRun::FromJson(const Json& j, SimRun& out) {
    // Output that is empty or cut short parses to a discarded value and is turned away here.
    if (!j.is_object() || !j.contains("waves") || !j["waves"].is_array()) return false;
    out.world = j.value("world", 0);
    out.profile = j.value("profile", "");
    out.seed = j.value("seed", 0ull);
    out.cleared = j.value("cleared", false);
    out.timedOut = j.value("timedOut", false);
    for (const Json& w : j["waves"]) {
        if (!w.is_object()) return false;
        // Adds to the list, so out should arrive without waves. It may be partly filled when the
        // result is false.
        out.waves.push_back(
            {w.value("won", false), w.value("hp", 0.0f), w.value("coins", 0.0f), w.value("seconds", 0.0f)});
    }
    // The defaults above, world 0 and an empty profile, fail this test, so a result lacking either
    // is refused.
    return out.world >= 1 && out.world <= kWorlds && !out.profile.empty();
}

// ---- Summing up -------------------------------------------------------------------------------

std::vector<SimSummary> Summarise(const std::vector<SimRun>& runs,
                                  const std::vector<std::string>& profileOrder) {
    // Goes through worlds and then profiles in the order asked for, so the output does not depend
    // on which child finished first.
    std::vector<SimSummary> out;
    for (int world = 1; world <= kWorlds; ++world) {
        for (const std::string& profile : profileOrder) {
            SimSummary s;
            s.world = world;
            s.profile = profile;
            // Rows exist for waves nobody reached too, so row i belongs to wave i + 1.
            for (int w = 1; w <= Progress::MAX_WAVE; ++w) s.rows.push_back({world, profile, w});
            float wavesWon = 0.0f;
            for (const SimRun& run : runs) {
                if (run.world != world || run.profile != profile) continue;
                ++s.runs;
                s.cleared += run.cleared ? 1 : 0;
                s.timedOut += run.timedOut ? 1 : 0;
                // Waves are stored in the order fought, so the index gives the wave number. The
                // second bound ignores entries beyond the last row.
                for (std::size_t i = 0; i < run.waves.size() && i < s.rows.size(); ++i) {
                    SimRow& row = s.rows[i];
                    const SimWave& wave = run.waves[i];
                    ++row.reached;
                    row.won += wave.won ? 1 : 0;
                    wavesWon += wave.won ? 1.0f : 0.0f;
                    row.hpLeft += wave.hpLeft;
                    row.coins += wave.coins;
                    row.seconds += wave.seconds;
                }
            }
            // Combinations that were not asked for, or whose runs all failed, get no summary.
            if (s.runs == 0) continue;
            // Up to here the fields hold sums. They are divided by the runs that reached the wave,
            // not by all runs: if 4 of 10 reach wave 5 with 2.0 castle health in total, the
            // average is 0.5.
            for (SimRow& row : s.rows) {
                if (row.reached == 0) continue;
                const float n = static_cast<float>(row.reached);
                row.hpLeft /= n;
                row.coins /= n;
                row.seconds /= n;
            }
            // Averaged over all counted runs, including early losses: 3, 5 and 4 waves won give
            // 4.0.
            s.wavesWon = wavesWon / static_cast<float>(s.runs);
            out.push_back(std::move(s));
        }
    }
    return out;
}

std::string FormatTable(const std::vector<SimSummary>& summaries) {
    std::ostringstream out;
    char line[160];
    for (const SimSummary& s : summaries) {
        // snprintf cuts an overlong profile name to the buffer instead of writing past it.
        std::snprintf(line, sizeof line,
                      "World %d, profile %s: %d runs, cleared %.0f%%, %.1f waves won a run%s\n", s.world,
                      s.profile.c_str(), s.runs, 100.0 * s.cleared / std::max(1, s.runs), s.wavesWon,
                      s.timedOut ? " (some runs hit the frame cap)" : "");
        out << line;
        out << "  wave  reached   win %  castle left  coins   seconds\n";
        for (const SimRow& r : s.rows) {
            // Dashes keep a wave nobody reached apart from one with a true average of zero.
            if (r.reached == 0) {
                std::snprintf(line, sizeof line, "  %4d  %7d       -            -      -         -\n", r.wave,
                              0);
            } else {
                std::snprintf(line, sizeof line, "  %4d  %7d  %6.1f  %10.0f%%  %5.0f  %8.1f\n", r.wave,
                              r.reached, 100.0 * r.WinRate(), 100.0 * r.hpLeft, r.coins, r.seconds);
            }
            out << line;
        }
        out << "\n";
    }
    return out.str();
}

std::string FormatCsv(const std::vector<SimSummary>& summaries) {
    std::ostringstream out;
    out << "world,profile,wave,reached,won,win_rate,castle_left,coins,seconds\n";
    char line[200];
    for (const SimSummary& s : summaries)
        for (const SimRow& r : s.rows) {
            // Shares are written as fractions, 0.5000 where the table shows 50%. Names that came
            // through SplitList contain no comma, so they need no quotes here.
            std::snprintf(line, sizeof line, "%d,%s,%d,%d,%d,%.4f,%.4f,%.1f,%.2f\n", r.world,
                          r.profile.c_str(), r.wave, r.reached, r.won, r.WinRate(), r.hpLeft, r.coins,
                          r.seconds);
            out << line;
        }
    return out.str();
}

// ---- Profiles -----------------------------------------------------------------------------

void ApplySimProfile(const Json& profile) {
    // Changes just the fields the profile has in the expected type; what is absent or of another
    // type keeps its stored value.
    if (!profile.is_object()) return;
    if (profile.contains("foodLvl") && profile["foodLvl"].is_number_integer())
        Progress::SetSpawnFoodLvl(profile["foodLvl"].get<int>());
    if (profile.contains("healthLvl") && profile["healthLvl"].is_number_integer())
        Progress::SetHealthLvl(profile["healthLvl"].get<int>());
    if (const auto it = profile.find("units"); it != profile.end() && it->is_array())
        for (const Json& id : *it)
            if (id.is_number_integer() && !Progress::IsEnemyUnlocked(id.get<int>()))
                Progress::UnlockEnemy(id.get<int>());
    // The position in the array is the skin's number. A non-integer entry, such as null, skips
    // that skin, and entries beyond the count are ignored. Skills below work the same way.
    if (const auto it = profile.find("skinLvl"); it != profile.end() && it->is_array())
        for (int i = 0; i < Progress::SKIN_COUNT && i < static_cast<int>(it->size()); ++i)
            if ((*it)[static_cast<std::size_t>(i)].is_number_integer())
                Progress::SetSkinLvl(static_cast<Brevant::CharSkin>(i),
                                     (*it)[static_cast<std::size_t>(i)].get<int>());
    if (const auto it = profile.find("skillLvl"); it != profile.end() && it->is_array())
        for (int i = 0; i < Progress::SKILL_COUNT && i < static_cast<int>(it->size()); ++i)
            if ((*it)[static_cast<std::size_t>(i)].is_number_integer())
                Progress::SetSkillLvl(static_cast<Brevant::Skill>(i),
                                      (*it)[static_cast<std::size_t>(i)].get<int>());
    if (const auto it = profile.find("cardLvl"); it != profile.end() && it->is_object()) {
        auto& cards = Brevant::CardSaveDataHandler::I();
        for (const auto& item : it->items()) {
            const std::string& id = item.key();
            const Json& levels = item.value();
            long long unit = 0;
            // Each key is a unit number written as text, with exactly four levels in the order
            // health, damage, shield, speed. An entry of another shape is skipped without stopping
            // the rest.
            if (!ParseInt(id, 0, 1000, unit) || !levels.is_array() || levels.size() != 4) continue;
            Brevant::CardSaveData& card = cards.GetOrCreate(static_cast<int>(unit));
            // Limits a level to 0 up to MAX_LVL and turns a non-integer into 0, so all four levels
            // of a listed unit are overwritten.
            const auto lvl = [&](std::size_t i) {
                return levels[i].is_number_integer()
                           ? std::clamp(levels[i].get<int>(), 0, Brevant::CardSaveData::MAX_LVL)
                           : 0;
            };
            card.healthLvl = lvl(0);
            card.damageLvl = lvl(1);
            card.shieldLvl = lvl(2);
            card.speedLvl = lvl(3);
        }
        // The levels were changed in the handler's records, so one save after the loop covers
        // every unit.
        cards.Save();
    }
}

// ---- One run (the child) ----------------------------------------------------------------------

int SimRunMain(int argc, const char* const* argv) {
    // Exit code 2 stands for bad arguments or profiles, 1 for a missing scratch folder and 0 for a
    // printed result. The parent counts anything but 0 as a failed run.
    long long world = 0, seed = 0, maxFrames = 0;
    if (argc != 5 || !ParseInt(argv[1], 1, kWorlds, world) || !ParseInt(argv[3], 0, 1ll << 40, seed) ||
        !ParseInt(argv[4], 1, 100000000, maxFrames)) {
        std::fprintf(stderr, "bastion: usage: bastion sim-run WORLD(1-%d) PROFILE SEED MAX_FRAMES\n",
                     kWorlds);
        return 2;
    }
    std::string error;
    const std::optional<Json> profiles = LoadProfiles(error);
    if (!profiles || !profiles->contains(argv[2])) {
        std::fprintf(stderr, "bastion: %s\n",
                     profiles ? ("no profile named " + std::string(argv[2])).c_str() : error.c_str());
        return 2;
    }
    const std::string dir = MakeScratchDir();
    if (dir.empty()) {
        std::fprintf(stderr, "bastion: cannot make a scratch data folder\n");
        return 1;
    }
    SimRun run;
    run.world = static_cast<int>(world);
    run.profile = argv[2];
    run.seed = static_cast<unsigned long long>(seed);
    {
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = static_cast<std::uint64_t>(seed);
        options.frames = maxFrames;
        // A folder of its own per run, so children working at the same time do not share stored
        // progress.
        options.dataDir = dir;
        GameRunner runner(options);
        const int battle = run.world - 1;
        const Json profile = (*profiles)[argv[2]];
        // Captures by value, so the hook does not depend on the locals of this block. It works
        // once the store is open and before the first scene, which therefore starts in the chosen
        // world.
        runner.SetStartHook([battle, profile] {
            // A returning player: every first-play hint seen, the world open and current.
            Progress::SetTUTShown();
            Progress::SetTUTUpgradeShown();
            Progress::SetTUTUpgradeCardShown();
            Progress::SetTUTSkillActivatedShown();
            while (Progress::LastBattleIndex() < battle) Progress::UnlockNextBattle();
            // Set after the unlocking loop, so that the battle is already open when it becomes the
            // current one.
            Progress::SetCurrBattleIndex(battle);
            ApplySimProfile(profile);
        });
        WaveWatcher watcher(run, battle);
        bool ended = false;
        // The watcher returns false when it is finished; the lambda notes that in ended and passes
        // false on to stop the runner. It refers to locals that have to live until Run returns.
        runner.SetFrameObserver([&] { return !(ended = !watcher.AfterFrame()); });
        runner.Run();
        // If the watcher did not end the run, it is marked as timed out, and the waves noted so
        // far are still reported.
        run.timedOut = !ended;
    }
    std::error_code ignored;
    // The runner was destroyed at the end of the block above, so it cannot write into the folder
    // any more.
    std::filesystem::remove_all(dir, ignored);
    // The parent parses the child's whole standard output as one JSON value, so nothing else may
    // be printed there.
    std::printf("%s\n", run.ToJson().dump().c_str());
    return 0;
}

// ---- The simulator (the parent) ---------------------------------------------------------------

int SimMain(int argc, const char* const* argv) {
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    long long runsEach = 10, baseSeed = 1, maxFrames = 60LL * 60 * 60;
    std::vector<int> worlds = {1, 2, 3, 4, 5};
    std::vector<std::string> profileNames = {"none", "typical", "full"};
    std::string outDir = "sim-out";
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string value = hasValue ? argv[i + 1] : "";
        long long n = 0;
        // Tested before the value check, because help is the one option that takes no value.
        if (flag == "--help" || flag == "-h") {
            std::printf(
                "bastion sim [--jobs N] [--runs R] [--worlds 1,2,..] [--profiles none,typical,full] "
                "[--out DIR] [--seed S] [--max-frames F]\n");
            return 0;
        }
        if (!hasValue) {
            std::fprintf(stderr, "bastion: sim: %s needs a value\n", flag.c_str());
            return 2;
        }
        ++i;
        // A value out of range fails the condition and falls through to the final branch, so
        // "--jobs 0" is reported as a bad option.
        if (flag == "--jobs" && ParseInt(value, 1, 256, n)) {
            jobs = static_cast<int>(n);
        } else if (flag == "--runs" && ParseInt(value, 1, 100000, n)) {
            runsEach = n;
        } else if (flag == "--seed" && ParseInt(value, 0, 1ll << 40, n)) {
            baseSeed = n;
        } else if (flag == "--max-frames" && ParseInt(value, 1, 100000000, n)) {
            maxFrames = n;
        } else if (flag == "--out") {
            outDir = value;
        } else if (flag == "--worlds") {
            // The list replaces the default worlds instead of adding to them.
            worlds.clear();
            for (const std::string& w : SplitList(value)) {
                if (!ParseInt(w, 1, kWorlds, n)) {
                    std::fprintf(stderr, "bastion: sim: worlds are 1 to %d\n", kWorlds);
                    return 2;
                }
                worlds.push_back(static_cast<int>(n));
            }
        } else if (flag == "--profiles") {
            profileNames = SplitList(value);
        } else {
            std::fprintf(stderr, "bastion: sim: bad option %s %s (see --help)\n", flag.c_str(),
                         value.c_str());
            return 2;
        }
    }
    std::string error;
    const std::optional<Json> profiles = LoadProfiles(error);
    if (!profiles) {
        std::fprintf(stderr, "bastion: sim: %s\n", error.c_str());
        return 1;
    }
    // Checked once here; otherwise each child with an unknown name would start just to fail.
    for (const std::string& p : profileNames)
        if (!profiles->contains(p)) {
            std::fprintf(stderr, "bastion: sim: no profile named '%s' in %s\n", p.c_str(),
                         ProfilesFile().c_str());
            return 2;
        }
    // A list such as "," passes the checks above but leaves no jobs.
    if (worlds.empty() || profileNames.empty()) {
        std::fprintf(stderr, "bastion: sim: nothing to run\n");
        return 2;
    }

    // Each world and profile gets the same seeds: with a base of 1 and 10 runs, seeds 1 to 10. The
    // defaults make 5 x 3 x 10 = 150 jobs.
    std::vector<Job> queue;
    for (int world : worlds)
        for (const std::string& p : profileNames)
            for (long long r = 0; r < runsEach; ++r)
                queue.push_back({world, p, static_cast<unsigned long long>(baseSeed + r)});
    std::error_code ec;
    // On Linux this link names the running program, so children use the same executable whatever
    // the working directory or the search path.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) {
        std::fprintf(stderr, "bastion: sim: cannot find its own executable\n");
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    std::vector<SimRun> results;
    std::vector<Child> running;
    std::size_t next = 0;
    int done = 0, failed = 0;
    const int total = static_cast<int>(queue.size());
    DrawProgress(0, total);
    while (next < queue.size() || !running.empty()) {
        // Tops the running children up to the job limit, again after each round of finished ones.
        while (next < queue.size() && static_cast<int>(running.size()) < jobs) {
            std::optional<Child> child = Spawn(exe, queue[next++], maxFrames);
            if (!child) {
                // A child that could not start counts as done as well as failed, so the progress
                // still reaches the total.
                ++failed;
                ++done;
                continue;
            }
            running.push_back(std::move(*child));
        }
        // Read what the children wrote; a child ends once its pipe closes.
        std::vector<pollfd> fds;
        // Rebuilt every round in the order of running, so that both can be walked with one index.
        for (const Child& c : running) fds.push_back({c.out, POLLIN, 0});
        // Waits without a time limit until a child has written or closed its pipe. The list is
        // empty when every start in this round failed, and the outer condition then decides
        // whether to go on.
        if (fds.empty() || poll(fds.data(), fds.size(), -1) <= 0) continue;
        std::size_t index = 0;
        // The index counts positions in fds and moves on even when a child is erased, while the
        // iterator then already points to the next child. That keeps the two in step.
        for (auto it = running.begin(); it != running.end(); ++index) {
            // A closed pipe also sets revents, even without data, so the read below gets to see
            // the end.
            if (fds[index].revents == 0) {
                ++it;
                continue;
            }
            char buf[4096];
            // Reads once per round, which cannot block after poll has reported the pipe. Longer
            // output arrives in pieces over several rounds, so it is parsed only at the end.
            const ssize_t n = read(it->out, buf, sizeof buf);
            if (n > 0) {
                it->text.append(buf, static_cast<std::size_t>(n));
                ++it;
                continue;
            }
            close(it->out);
            int status = 0;
            // Collects the exit status and removes the finished process from the system's table.
            waitpid(it->pid, &status, 0);
            SimRun run;
            const Json j = Json::parse(it->text, nullptr, false);
            // Needs a normal exit, code 0 and a readable result together; a crash after the output
            // was written still counts as failed.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && SimRun::FromJson(j, run))
                results.push_back(std::move(run));
            else
                ++failed;
            ++done;
            DrawProgress(done, total);
            it = running.erase(it);
        }
    }
    std::fprintf(stderr, "\n");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Failed runs are not in results, so they lower no average; they show up in the count printed
    // below the table.
    const std::vector<SimSummary> summaries = Summarise(results, profileNames);
    std::printf("%s", FormatTable(summaries).c_str());
    std::printf("%d runs in %.1f s on %d jobs%s\n", total, wall, jobs,
                failed ? (", " + std::to_string(failed) + " failed").c_str() : "");

    std::filesystem::create_directories(outDir, ec);
    const std::filesystem::path csv = std::filesystem::path(outDir) / "sim.csv";
    const std::filesystem::path png = std::filesystem::path(outDir) / "sim.png";
    // The temporary stream is flushed and closed at the end of this statement.
    std::ofstream(csv) << FormatCsv(summaries);
    // The chart is an extra: without it a message is printed, and the exit code stays the same.
    if (!WriteChart(summaries, profileNames, png.string(), error))
        std::fprintf(stderr, "bastion: sim: no chart: %s\n", error.c_str());
    std::printf("Wrote %s and %s\n", csv.c_str(), png.c_str());
    // Single failures are tolerated; the exit code is 1 only when no run gave a result. The total
    // is at least 1 here, as empty lists were refused earlier.
    return failed == total ? 1 : 0;
}

} // namespace bastion
