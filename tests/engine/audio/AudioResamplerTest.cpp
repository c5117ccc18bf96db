#include "engine/audio/AudioResampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::AudioClip;
using eng::AudioResampler;

TEST(AudioResamplerTest, PitchAndRateSetTheLength) {
    const auto clip = AudioClip::FromFloat("c", 1000, 1, std::vector<float>(1000, 0.5f)); // 1 s
    const struct {
        const char* label;
        double pitch;
        int rate;
        bool loop;
        std::size_t frames;
    } cases[] = {
        {"same rate", 1.0, 1000, false, 1000},
        {"twice the rate: one frame between each pair", 1.0, 2000, false, 1999},
        {"an octave up lasts half as long", 2.0, 1000, false, 500},
        {"an octave down, twice as long", 0.5, 1000, false, 1999},
        {"a loop keeps its exact period", 1.0, 44100, true, 44100},
        {"a loop an octave up", 2.0, 44100, true, 22050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(AudioResampler::Resample(*clip, c.pitch, c.rate, 1, c.loop).size(), c.frames);
    }
}

TEST(AudioResamplerTest, InterpolatesBetweenFramesAndAcrossTheLoopSeam) {
    const auto ramp = AudioClip::FromFloat("ramp", 1, 1, {0.0f, 0.5f, 1.0f});
    EXPECT_EQ(AudioResampler::Resample(*ramp, 1.0, 2, 1, false),
              (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    const auto saw = AudioClip::FromFloat("saw", 1, 1, {0.0f, 1.0f});
    EXPECT_EQ(AudioResampler::Resample(*saw, 1.0, 2, 1, true), (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f}));
    // Pitch 2 at the same rate takes every other frame.
    const auto steps = AudioClip::FromFloat("steps", 4, 1, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    EXPECT_EQ(AudioResampler::Resample(*steps, 2.0, 4, 1, false), (std::vector<float>{0.1f, 0.3f, 0.5f}));
}

TEST(AudioResamplerTest, ChannelsAreMappedToTheDevice) {
    const auto mono = AudioClip::FromFloat("m", 10, 1, {0.2f, -0.4f});
    EXPECT_EQ(AudioResampler::Resample(*mono, 1.0, 10, 2, false),
              (std::vector<float>{0.2f, 0.2f, -0.4f, -0.4f}));
    const auto stereo = AudioClip::FromInt16("s", 10, 2, {16384, -16384, 8192, 0});
    EXPECT_EQ(AudioResampler::Resample(*stereo, 1.0, 10, 1, false), (std::vector<float>{0.0f, 0.125f}));
    EXPECT_EQ(AudioResampler::Resample(*stereo, 1.0, 10, 2, false),
              (std::vector<float>{0.5f, -0.5f, 0.25f, 0.0f}));
}

TEST(AudioResamplerTest, NothingComesOfNonsense) {
    const auto clip = AudioClip::FromFloat("c", 10, 1, {0.1f, 0.2f});
    EXPECT_TRUE(AudioResampler::Resample(*clip, 0.0, 10, 1, false).empty());
    EXPECT_TRUE(AudioResampler::Resample(*clip, -1.0, 10, 1, false).empty());
    EXPECT_TRUE(AudioResampler::Resample(*clip, 1.0, 0, 1, false).empty());
    EXPECT_TRUE(AudioResampler::Resample(*clip, 1.0, 10, 3, false).empty());
    EXPECT_TRUE(AudioResampler::Resample(AudioClip(), 1.0, 10, 1, false).empty());
}

} // namespace
