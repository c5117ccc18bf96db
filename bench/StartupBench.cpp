// Start-up of the real executable as a child process: headless under the driver, from exec to
// the answer of a `quit` sent at once (the first frame's state is then ready to drive), on a
// fresh data directory. Reported: the median wall time of several starts and its target (40 ms,
// and with the anchors measured by bench/anchors/run.sh, at least 3 times faster than a Godot 3.2
// headless project's start and quit).

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Anchors.h"

namespace {

constexpr double kTargetMs = 40.0;
constexpr double kTimesFasterThanGodot = 3.0;

// Milliseconds from starting the game to its exit after `quit`; negative when it failed.
double StartAndQuit(const std::string& dataDir) {
    int in[2];
    if (pipe(in) != 0) return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return -1.0;
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        close(in[0]);
        close(in[1]);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execl(BASTION_EXE, BASTION_EXE, "--headless", "--driver", "--seed", "7", "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    const char quit[] = "{\"cmd\":\"quit\"}\n";
    const bool sent = write(in[1], quit, sizeof quit - 1) == static_cast<ssize_t>(sizeof quit - 1);
    close(in[1]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !sent || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartupToQuit(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bastion-startup-bench-" + std::to_string(getpid()));
    std::vector<double> runs;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.ResumeTiming();
        const double ms = StartAndQuit(dir.string());
        if (ms < 0.0) {
            state.SkipWithError("the game did not start and quit cleanly");
            break;
        }
        runs.push_back(ms);
    }
    std::filesystem::remove_all(dir);
    if (runs.empty()) return;
    std::sort(runs.begin(), runs.end());
    const double median = runs[runs.size() / 2];
    state.counters["ms_median"] = median;
    state.counters["target_ms"] = kTargetMs;
    bool met = median <= kTargetMs;
    const bench::Anchors& anchors = bench::Anchors::Get();
    if (const auto godot = anchors.Figure("godot_startup_ms")) {
        state.counters["godot_ms"] = *godot;
        state.counters["x_faster_than_godot"] = *godot / median;
        met = met && *godot / median >= kTimesFasterThanGodot;
    } else {
        anchors.SayMissing("godot_startup_ms");
    }
    state.counters["target_met"] = met ? 1.0 : 0.0;
}
BENCHMARK(BM_StartupToQuit)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
