// Preference store speed: the write-through cost of a burst of settings, and the read path.

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A data directory of its own for one benchmark run, removed afterwards.
class BenchDir {
public:
    BenchDir()
        : m_path(fs::temp_directory_path() / ("bastion-prefs-bench-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(std::random_device{}()))) {
        m_wasLogging = eng::Log::Enabled();
        eng::Log::SetEnabled(false);
        eng::Prefs::Open(m_path);
    }
    ~BenchDir() {
        eng::Prefs::Close();
        eng::Log::SetEnabled(m_wasLogging);
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

private:
    fs::path m_path;
    bool m_wasLogging = true;
};

std::vector<std::string> MakeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("setting_" + std::to_string(i));
    return keys;
}

// 1000 writes (half ints, half floats) into a file database; each is its own commit.
void BM_PrefsWrite1000(benchmark::State& state) {
    BenchDir dir;
    const std::vector<std::string> keys = MakeKeys(500);
    int round = 0;
    for (auto _ : state) {
        ++round; // new values every round, so no write is skipped as unchanged
        for (int i = 0; i < 500; ++i) {
            eng::Prefs::SetInt(keys[i], round * 1000 + i);
            eng::Prefs::SetFloat(keys[i] + "_f", static_cast<float>(round) + static_cast<float>(i) * 0.001f);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PrefsWrite1000)->Unit(benchmark::kMillisecond);

// 999 reads of existing keys (ints, floats and strings) from a file database.
void BM_PrefsRead1000(benchmark::State& state) {
    BenchDir dir;
    const std::vector<std::string> keys = MakeKeys(1000);
    for (int i = 0; i < 1000; ++i) {
        if (i % 3 == 0)
            eng::Prefs::SetInt(keys[i], i);
        else if (i % 3 == 1)
            eng::Prefs::SetFloat(keys[i], static_cast<float>(i) * 0.5f);
        else
            eng::Prefs::SetString(keys[i], "value " + std::to_string(i));
    }
    for (auto _ : state) {
        for (int i = 0; i + 2 < 1000; i += 3) {
            benchmark::DoNotOptimize(eng::Prefs::GetInt(keys[i]));
            benchmark::DoNotOptimize(eng::Prefs::GetFloat(keys[i + 1]));
            benchmark::DoNotOptimize(eng::Prefs::GetString(keys[i + 2]));
        }
    }
    state.SetItemsProcessed(state.iterations() * 999);
}
BENCHMARK(BM_PrefsRead1000)->Unit(benchmark::kMicrosecond);

} // namespace
