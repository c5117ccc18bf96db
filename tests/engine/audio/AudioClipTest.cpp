#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

namespace {

using eng::AudioClip;

TEST(AudioClipTest, ShapesAndTheirRepairs) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* label;
        int rate;
        int channels;
        std::vector<float> samples;
        int frames;
        const char* logged; // null: no warning
    };
    const Case cases[] = {
        {"mono", 8000, 1, {0.1f, 0.2f, 0.3f}, 3, nullptr},
        {"stereo", 8000, 2, {0.1f, 0.2f, 0.3f, 0.4f}, 2, nullptr},
        {"a partial stereo frame is dropped", 8000, 2, {0.1f, 0.2f, 0.3f}, 1, "whole stereo frames"},
        {"three channels", 8000, 3, {0.1f, 0.2f, 0.3f}, 0, "not mono or stereo"},
        {"no sample rate", 0, 1, {0.1f}, 0, "sample rate 0"},
        {"not a number is silenced", 8000, 1, {0.5f, nan, 0.5f}, 3, "not numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::LogCapture log;
        const auto clip = AudioClip::FromFloat("clip", c.rate, c.channels, c.samples);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->FrameCount(), c.frames);
        if (c.logged)
            EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.logged));
        else
            EXPECT_TRUE(log.Lines().empty());
        for (int f = 0; f < clip->FrameCount(); ++f)
            for (int ch = 0; ch < clip->Channels(); ++ch) EXPECT_TRUE(std::isfinite(clip->Sample(f, ch)));
    }
}

TEST(AudioClipTest, SamplesReadAsFloatsInFullScale) {
    const auto pcm = AudioClip::FromInt16("pcm", 22050, 2, {32767, -32768, 0, 16384});
    EXPECT_EQ(pcm->SampleEncoding(), AudioClip::Encoding::Int16);
    EXPECT_EQ(pcm->FrameCount(), 2);
    EXPECT_NEAR(pcm->Sample(0, 0), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pcm->Sample(0, 1), -1.0f);
    EXPECT_FLOAT_EQ(pcm->Sample(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(pcm->Sample(2, 0), 0.0f); // past the end
    EXPECT_FLOAT_EQ(pcm->Sample(0, 2), 0.0f); // no third channel
    EXPECT_DOUBLE_EQ(pcm->Length(), 2.0 / 22050.0);

    // Float samples beyond full scale read clamped.
    const auto hot = AudioClip::FromFloat("hot", 8000, 1, {1.5f, -3.0f});
    EXPECT_FLOAT_EQ(hot->Sample(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(hot->Sample(1, 0), -1.0f);
}

} // namespace
