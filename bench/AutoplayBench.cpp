// The whole game played by the built-in player: the real executable as a child process, headless,
// on a fresh data directory, long enough for several waves (board, battle and closing sequences).
// Reported: simulated seconds per wall second and the child's peak resident memory.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr long long kFrames = 40000;
constexpr double kFrameTime = 1.0 / 60.0;
// What the run has to reach: far faster than real time, and a phone-sized memory footprint.
constexpr double kMinRealtime = 1500.0;
constexpr double kMaxPeakMb = 64.0;

struct ChildRun {
    int exitCode = -1;
    double wallSeconds = 0.0;
    double peakMb = 0.0;
};

// Runs the game with its output thrown away; the peak RSS comes from the child's own rusage.
ChildRun RunGame(const std::vector<std::string>& args) {
    ChildRun run;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(BASTION_EXE));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(BASTION_EXE, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return run;
}

void BM_AutoplayWholeGame(benchmark::State& state) {
    ChildRun last;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("bastion-autoplay-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.ResumeTiming();

        last = RunGame(
            {"--autoplay", "--headless", "--frames", std::to_string(kFrames), "--data-dir", dir.string()});

        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        if (last.exitCode != 0) {
            state.SkipWithError("the game did not exit 0");
            return;
        }
    }
    const double simulated = static_cast<double>(kFrames) * kFrameTime;
    const double realtime = last.wallSeconds > 0.0 ? simulated / last.wallSeconds : 0.0;
    state.counters["x_realtime"] = realtime;
    state.counters["peak_MB"] = last.peakMb;
    state.counters["sim_s"] = simulated;
    state.counters["targets_met"] = realtime >= kMinRealtime && last.peakMb < kMaxPeakMb ? 1.0 : 0.0;
}
BENCHMARK(BM_AutoplayWholeGame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
