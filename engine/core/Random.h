#pragma once
// The shared random generator. Our own generator and mappings (not <random>'s distributions) so
// a seed replays the same run on every standard library.

#include <cstdint>

namespace eng {

class Random {
public:
    /// Seeds the shared generator; the same seed replays the same sequence.
    static void Seed(std::uint64_t seed);
    /// Seeds from the clock (the default at start-up).
    static void SeedFromClock();
    /// The seed last used.
    static std::uint64_t CurrentSeed();

    /// Uniform in [0, 1], both ends included.
    static float Value();
    /// Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform integer in [min, max), max excluded; min when max <= min.
    static int Range(int min, int max);
    /// 32 uniformly random bits.
    static std::uint32_t NextUInt();
};

} // namespace eng
