// The software-drawn frame of the real game: the game runs in-process under the built-in player
// up to a board frame and a battle frame, then that frame's render list is drawn again and again
// by SDL's software renderer at 540 × 960 (what --render offscreen and a phone without a GPU pay).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "engine/render/PixelImage.h"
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

// The same list with every quad split along its other diagonal, as quads were drawn before
// (the software renderer then rasterises two triangles instead of copying a rectangle).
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
    eng::Screen::SetSize(540, 960);
    renderer->SetDrawEveryFrame(true);
    renderer->Render(list); // uploads the textures once
    if (getenv("BATCHES")) {
        eng::RenderList empty;
        const double base = MsPerDraw(*renderer, empty, 20);
        for (std::size_t k = 0; k < list.batches.size(); ++k) {
            eng::RenderList one;
            one.batches.push_back(list.batches[k]);
            const double ms = MsPerDraw(*renderer, one, 10) - base;
            const auto& b = list.batches[k];
            fprintf(stderr, "batch %zu ms %.3f quads %zu tex %dx%d grey %d\n", k, ms, b.indices.size() / 6,
                    b.texture ? b.texture->Width() : 0, b.texture ? b.texture->Height() : 0, (int)b.grey);
        }
        fprintf(stderr, "clear %.3f\n", base);
    }
    std::vector<double> now;
    std::vector<double> old;
    for (auto _ : state) {
        now.push_back(MsPerDraw(*renderer, list, 5));
        state.PauseTiming();
        old.push_back(MsPerDraw(*renderer, before, 1));
        state.ResumeTiming();
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double nowMs = median(now);
    const double oldMs = median(old);
    std::size_t quads = 0;
    std::size_t upright = 0;
    double pixels = 0.0;
    double uprightPixels = 0.0;
    for (const auto& batch : list.batches) {
        for (std::size_t i = 0; i + 6 <= batch.indices.size(); i += 6) {
            ++quads;
            const std::uint32_t b = batch.indices[i];
            const auto& v = batch.vertices;
            if (b + 4 > v.size()) continue;
            const glm::vec2 lo = glm::clamp(glm::min(v[b].position, v[b + 2].position), glm::vec2(0.0f), glm::vec2(540.0f, 960.0f));
            const glm::vec2 hi = glm::clamp(glm::max(v[b].position, v[b + 2].position), glm::vec2(0.0f), glm::vec2(540.0f, 960.0f));
            if (getenv("QUADS")) fprintf(stderr, "%p %d %.0f %.0f %.0f %.0f a=%.2f tex=%dx%d\n", (const void*)batch.texture.get(), (int)i, lo.x, lo.y, hi.x-lo.x, hi.y-lo.y, v[b].color.a, batch.texture ? batch.texture->Width() : 0, batch.texture ? batch.texture->Height() : 0);
            const double area = static_cast<double>((hi.x - lo.x) * (hi.y - lo.y));
            pixels += area;
            const bool straight = std::trunc(v[b].position.y) == std::trunc(v[b + 1].position.y) &&
                                  std::trunc(v[b].position.x) == std::trunc(v[b + 3].position.x);
            const bool even = v[b].color == v[b + 1].color && v[b].color == v[b + 2].color &&
                              v[b].color == v[b + 3].color;
            if (straight && even) {
                ++upright;
                uprightPixels += area;
            }
        }
    }
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["upright_quads"] = static_cast<double>(upright);
    state.counters["overdraw"] = pixels / (540.0 * 960.0);
    state.counters["upright_px_share"] = pixels > 0.0 ? uprightPixels / pixels : 0.0;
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
