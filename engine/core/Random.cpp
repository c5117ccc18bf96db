#include "engine/core/Random.h"

#include <chrono>

namespace eng {
namespace {

// PCG32 (O'Neill): small, fast, well distributed, and fully specified so runs replay anywhere.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;

    void Seed(std::uint64_t seed) {
        state = 0;
        inc = (0xda3e39cb94b95bdbULL << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
    std::uint32_t Next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32 g_rng;
std::uint64_t g_seed = 0;

} // namespace

void Random::Seed(std::uint64_t seed) {
    g_seed = seed;
    g_rng.Seed(seed);
}

void Random::SeedFromClock() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Seed(static_cast<std::uint64_t>(now));
}

std::uint64_t Random::CurrentSeed() { return g_seed; }

std::uint32_t Random::NextUInt() { return g_rng.Next(); }

float Random::Value() {
    // 24 bits map exactly onto floats; dividing by 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift: unbiased enough for game draws and branch free.
    auto pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(pick));
}

} // namespace eng
