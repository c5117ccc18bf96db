#include "engine/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace {

using eng::AudioClip;
using eng::SdlAudioBackend;

// Tests run without a sound card; the dummy driver mixes in real time into nothing.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    static std::shared_ptr<const AudioClip> Tone(double seconds) {
        eng::SynthParams p;
        eng::SynthVoice v;
        v.length = static_cast<float>(seconds);
        v.sustain = 1.0f;
        p.voices = {v};
        return eng::SoundSynth::Render("tone", p);
    }
};

TEST_F(SdlAudioBackendTest, PlaysOnTheDummyDriver) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.IsOpen());
    EXPECT_EQ(backend.DriverName(), "dummy");
    EXPECT_FALSE(backend.IsAudible());
    EXPECT_EQ(backend.ChannelCount(), 20);
    EXPECT_GT(backend.DeviceRate(), 0);

    // Looping clips, so none can run out while the test looks at it.
    backend.Play(0, Tone(0.3), 0.8f, 1.0f, true);
    backend.Play(19, Tone(0.2), 0.5f, 1.7f, true);
    backend.Play(5, AudioClip::FromInt16("pcm", 22050, 2, std::vector<std::int16_t>(2000, 1000)), 1.0f, 0.6f,
                 true);
    EXPECT_TRUE(backend.IsPlaying(0));
    EXPECT_TRUE(backend.IsPlaying(19));
    EXPECT_TRUE(backend.IsPlaying(5));
    EXPECT_FALSE(backend.IsPlaying(1));

    backend.SetVolume(0, 0.1f);
    backend.PauseAll();
    EXPECT_TRUE(backend.IsPlaying(0)); // paused, not stopped
    backend.Play(1, Tone(0.1), 1.0f, 1.0f, true);
    EXPECT_TRUE(backend.IsPlaying(1));
    backend.ResumeAll();

    backend.Play(0, Tone(0.1), 1.0f, 2.0f, false); // restarts the channel with another chunk
    backend.Stop(19);
    EXPECT_FALSE(backend.IsPlaying(19));
    backend.StopAll();
    for (int c = 0; c < backend.ChannelCount(); ++c) EXPECT_FALSE(backend.IsPlaying(c));

    backend.PlayMusic(Tone(0.5), 0.3f);
    EXPECT_TRUE(backend.IsMusicPlaying());
    backend.PlayMusic(Tone(0.25), 0.3f); // replaces the loop
    backend.StopMusic();
    EXPECT_FALSE(backend.IsMusicPlaying());
}

TEST_F(SdlAudioBackendTest, FallsBackToTheDummyDriverWhenTheDeviceWillNotOpen) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::LogCapture log;
    {
        SdlAudioBackend backend;
        ASSERT_TRUE(backend.IsOpen());
        EXPECT_EQ(backend.DriverName(), "dummy");
        EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "dummy driver"));
        backend.Play(3, Tone(0.2), 1.0f, 1.0f, true);
        EXPECT_TRUE(backend.IsPlaying(3));
    }
    // A second device can open after the first closed.
    SdlAudioBackend again;
    EXPECT_TRUE(again.IsOpen());
}

TEST_F(SdlAudioBackendTest, InstallsAsTheAudioService) {
    eng::Audio::SetBackend(SdlAudioBackend::Create());
    EXPECT_EQ(eng::Audio::Backend().ChannelCount(), 20);
    eng::Audio::Backend().Play(2, Tone(0.2), 1.0f, 1.0f, true);
    EXPECT_TRUE(eng::Audio::Backend().IsPlaying(2));
    eng::Audio::SetBackend(nullptr); // closes the device
    EXPECT_FALSE(eng::Audio::Backend().IsPlaying(2));
}

} // namespace
