// The software-drawn frame of the real game: the game runs in-process under the built-in player
// up to a board frame and a battle frame, then that frame's render list is drawn again and again
// by SDL's software renderer at 540 × 960 (what --render offscreen and a phone without a GPU pay).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/SceneRenderer.h"

namespace {

// A fifth of the 32 ms the frame took when every quad went through the triangle rasteriser.
constexpr double kTargetMs = 6.5;

// The render list of the game's frame `frames` into an autoplayed run with seed 7.
eng::RenderList GameFrame(long long frames) {
    eng::Log::SetEnabled(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bastion-render-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    bastion::Options options;
    options.headless = true;
    options.driver = true;
    options.autoplay = true;
    options.seed = 7;
    options.date = "2026-01-01";
    options.render = "offscreen";
    options.dataDir = dir.string();
    eng::RenderList list;
    {
        bastion::GameRunner runner(options);
        bool sent = false;
        runner.RunHeadless(
            [&](std::string& line) {
                if (sent) return false;
                sent = true;
                line = "{\"cmd\":\"step\",\"frames\":" + std::to_string(frames) + "}";
                return true;
            },
            [](const std::string&) {});
        list = eng::SceneRenderer::LastList();
    }
    std::filesystem::remove_all(dir);
    eng::Log::SetEnabled(true);
    return list;
}

// The same list with every quad split along its other diagonal, as quads were drawn before: the
// software renderer then rasterises every quad as two triangles (the frame as it used to cost).
eng::RenderList OtherDiagonal(eng::RenderList list) {
    for (auto& batch : list.batches) {
        for (std::size_t i = 0; i + 6 <= batch.indices.size(); i += 6) {
            std::uint32_t base = batch.indices[i];
            for (std::size_t k = 1; k < 6; ++k) base = std::min(base, batch.indices[i + k]);
            const std::uint32_t old[6] = {0, 1, 2, 0, 2, 3};
            for (std::size_t k = 0; k < 6; ++k) batch.indices[i + k] = base + old[k];
        }
    }
    return list;
}

struct QuadStats {
    std::size_t quads = 0;
    std::size_t upright = 0; // upright and evenly tinted: drawn as rectangle copies
    double pixels = 0.0;     // on the screen, overdraw included
};

QuadStats StatsOf(const eng::RenderList& list) {
    QuadStats stats;
    const glm::vec2 screen(540.0f, 960.0f);
    for (const auto& batch : list.batches) {
        const auto& v = batch.vertices;
        for (std::size_t i = 0; i + 6 <= batch.indices.size(); i += 6) {
            const std::uint32_t b = batch.indices[i];
            if (b + 4 > v.size()) continue;
            ++stats.quads;
            const glm::vec2 lo = glm::clamp(glm::min(v[b].position, v[b + 2].position), glm::vec2(0.0f), screen);
            const glm::vec2 hi = glm::clamp(glm::max(v[b].position, v[b + 2].position), glm::vec2(0.0f), screen);
            stats.pixels += static_cast<double>((hi.x - lo.x) * (hi.y - lo.y));
            const bool straight = std::trunc(v[b].position.y) == std::trunc(v[b + 1].position.y) &&
                                  std::trunc(v[b].position.x) == std::trunc(v[b + 3].position.x);
            const bool even = v[b].color == v[b + 1].color && v[b].color == v[b + 2].color &&
                              v[b].color == v[b + 3].color;
            if (straight && even) ++stats.upright;
        }
    }
    return stats;
}

double MsPerDraw(eng::SdlRenderer& renderer, const eng::RenderList& list, int draws) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < draws; ++i) renderer.Render(list);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / draws;
}

// Times the frame as drawn now against the same frame split along the other diagonal, in turns,
// and reports the medians and their ratio.
void DrawFrame(benchmark::State& state, long long frames) {
    const eng::RenderList list = GameFrame(frames);
    const eng::RenderList before = OtherDiagonal(list);
    std::string error;
    auto renderer = eng::SdlRenderer::CreateOffscreen(540, 960, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    // A renderer of its own for each list, as each keeps what its frames reuse.
    auto oldRenderer = eng::SdlRenderer::CreateOffscreen(540, 960, error);
    if (!oldRenderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::Screen::SetSize(540, 960);
    renderer->SetDrawEveryFrame(true);
    oldRenderer->SetDrawEveryFrame(true);
    renderer->Render(list); // uploads the textures once
    oldRenderer->Render(before);
    std::vector<double> now;
    std::vector<double> old;
    for (auto _ : state) {
        now.push_back(MsPerDraw(*renderer, list, 5));
        state.PauseTiming();
        old.push_back(MsPerDraw(*oldRenderer, before, 1));
        state.ResumeTiming();
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double nowMs = median(now);
    const double oldMs = median(old);
    const QuadStats stats = StatsOf(list);
    state.counters["quads"] = static_cast<double>(stats.quads);
    state.counters["upright_quads"] = static_cast<double>(stats.upright);
    state.counters["overdraw"] = stats.pixels / (540.0 * 960.0);
    state.counters["ms_frame"] = nowMs;
    state.counters["ms_old_diagonal"] = oldMs;
    state.counters["speedup"] = nowMs > 0.0 ? oldMs / nowMs : 0.0;
    state.counters["target_ms"] = kTargetMs;
    state.counters["target_met"] = nowMs <= kTargetMs ? 1.0 : 0.0;
}

void BM_SoftwareFrameBoard(benchmark::State& state) { DrawFrame(state, 240); }
BENCHMARK(BM_SoftwareFrameBoard)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SoftwareFrameBattle(benchmark::State& state) { DrawFrame(state, 1200); }
BENCHMARK(BM_SoftwareFrameBattle)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
