// Start-up art cost: drawing the game's sprites before the first frame.

#include "engine/core/Log.h"
#include "engine/render/Paint.h"
#include "engine/render/Path.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/VectorPainter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;

// A typical 128 × 128 card: soft shadow, gradient body, dark outline, one highlight, an icon.
void DrawCard(VectorPainter& p, int variant) {
    const Path body = Path::RoundedRect(10.0f, 8.0f, 108.0f, 108.0f, 18.0f);
    p.Shadow(body, 6.0f, {0.0f, 4.0f}, Rgba8::Hex(0x000000, 90));
    const Rgba8 top = Rgba8::Hex(variant % 2 ? 0x4FC3F7 : 0xFF8A65);
    const Rgba8 bottom = Rgba8::Hex(variant % 2 ? 0x1565C0 : 0xC62828);
    p.Fill(body, Paint::Linear({0.0f, 8.0f}, {0.0f, 116.0f}, top, bottom));
    p.Fill(Path::Ellipse(52.0f, 30.0f, 34.0f, 10.0f), Rgba8::Hex(0xFFFFFF, 80));
    p.Stroke(body, 3.0f, Rgba8::Hex(0x1A2433));
    const Path icon = Path::Star(64.0f, 64.0f, 30.0f, 13.0f, 5, static_cast<float>(variant));
    p.Fill(icon, Rgba8::Hex(0xFFD54F));
    p.Stroke(icon, 2.0f, Rgba8::Hex(0x5D4037));
}

// The whole start-up batch: 100 sprites drawn and registered.
void BM_Draw100CardSprites(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const eng::Sprite* sprite = eng::SpriteFactory::Draw("bench_card_" + std::to_string(i), 128, 128,
                                                                 [i](VectorPainter& p) { DrawCard(p, i); });
            benchmark::DoNotOptimize(sprite);
        }
        state.PauseTiming();
        eng::SpriteRegistry::Clear();
        state.ResumeTiming();
    }
    state.counters["sprites"] = 100;
}
BENCHMARK(BM_Draw100CardSprites)->Unit(benchmark::kMillisecond);

// Each step of a card alone, on a 128 × 128 image, to see where the time goes.
void BM_CardStep(benchmark::State& state) {
    eng::PixelImage image(128, 128);
    VectorPainter p(image);
    const Path body = Path::RoundedRect(10.0f, 8.0f, 108.0f, 108.0f, 18.0f);
    const Paint gradient =
        Paint::Linear({0.0f, 8.0f}, {0.0f, 116.0f}, Rgba8::Hex(0x4FC3F7), Rgba8::Hex(0x1565C0));
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: p.Shadow(body, 6.0f, {0.0f, 4.0f}, Rgba8::Hex(0x000000, 90)); break;
        case 1: p.Fill(body, gradient); break;
        case 2: p.Fill(body, Rgba8::Hex(0x1565C0)); break;
        case 3: p.Stroke(body, 3.0f, Rgba8::Hex(0x1A2433)); break;
        default: p.Fill(Path::Star(64.0f, 64.0f, 30.0f, 13.0f, 5), Rgba8::Hex(0xFFD54F)); break;
        }
        benchmark::ClobberMemory();
    }
    static const char* const kNames[] = {"shadow", "gradient fill", "solid fill", "stroke", "star fill"};
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_CardStep)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace
