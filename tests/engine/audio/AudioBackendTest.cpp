#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace {

using eng::AudioClip;
using eng::RecordingAudioBackend;
using Kind = RecordingAudioBackend::CallKind;

std::shared_ptr<const AudioClip> Clip(const char* name, int frames = 1000, int rate = 1000) {
    return AudioClip::FromFloat(name, rate, 1, std::vector<float>(static_cast<std::size_t>(frames), 0.25f));
}

TEST(AudioBackendTest, BadRequestsAreLoggedAndNeverReachTheDevice) {
    RecordingAudioBackend backend(4);
    const auto empty = AudioClip::FromFloat("empty", 1000, 1, {});
    eng::LogCapture log;
    backend.Play(-1, Clip("a"), 1, 1, false);
    backend.Play(4, Clip("a"), 1, 1, false);
    backend.Play(0, nullptr, 1, 1, false);
    backend.Play(0, empty, 1, 1, false);
    backend.SetVolume(9, 0.5f);
    backend.Stop(-3);
    backend.PlayMusic(empty, 1);
    EXPECT_TRUE(backend.Calls().empty());
    EXPECT_EQ(log.Lines().size(), 7u);
    EXPECT_TRUE(log.Contains("channel 4"));
    EXPECT_TRUE(log.Contains("'empty' has no samples"));
    EXPECT_FALSE(backend.IsPlaying(-1));
    EXPECT_FALSE(backend.IsMusicPlaying());
}

TEST(AudioBackendTest, VolumeAndPitchAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float volume, pitch;
        float wantVolume, wantPitch;
    } cases[] = {
        {0.5f, 1.5f, 0.5f, 1.5f}, {1.5f, 100.0f, 1.0f, 8.0f}, {-1.0f, 0.01f, 0.0f, 0.05f},
        {nan, 0.0f, 0.0f, 1.0f},  {0.3f, -2.0f, 0.3f, 1.0f},  {0.3f, nan, 0.3f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " / " << c.pitch);
        RecordingAudioBackend backend(1);
        eng::LogCapture log;
        backend.Play(0, Clip("a"), c.volume, c.pitch, false);
        ASSERT_EQ(backend.Plays().size(), 1u);
        EXPECT_FLOAT_EQ(backend.Plays()[0].volume, c.wantVolume);
        EXPECT_FLOAT_EQ(backend.Plays()[0].pitch, c.wantPitch);
    }
}

TEST(AudioBackendTest, RecordingBackendRunsClipsOnInTime) {
    RecordingAudioBackend backend(3);
    backend.Play(0, Clip("once"), 1, 2.0f, false); // 1 s clip at double speed: 0.5 s
    backend.Play(1, Clip("loop"), 1, 1.0f, true);
    backend.Play(2, Clip("slow"), 1, 0.5f, false); // 2 s
    backend.Advance(0.49);
    EXPECT_EQ(backend.PlayingCount(), 3);
    backend.Advance(0.02);
    EXPECT_FALSE(backend.IsPlaying(0));
    EXPECT_TRUE(backend.IsPlaying(1));

    // Paused time does not count; a clip started while paused counts as playing, paused.
    backend.PauseAll();
    backend.Play(0, Clip("during"), 1, 1, false);
    backend.Advance(10.0);
    EXPECT_TRUE(backend.IsPlaying(0));
    EXPECT_TRUE(backend.IsPlaying(2));
    backend.ResumeAll();
    backend.Advance(1.6);
    EXPECT_FALSE(backend.IsPlaying(2));
    EXPECT_TRUE(backend.IsPlaying(1));
    backend.Finish(1);
    EXPECT_FALSE(backend.IsPlaying(1));
}

TEST(AudioBackendTest, PauseResumeAndMusicAreRecordedOnce) {
    RecordingAudioBackend backend(2);
    backend.ResumeAll(); // not paused: nothing to do
    backend.PauseAll();
    backend.PauseAll();
    EXPECT_TRUE(backend.IsPaused());
    backend.ResumeAll();
    backend.PlayMusic(Clip("tune"), 2.0f);
    EXPECT_TRUE(backend.IsMusicPlaying());
    backend.StopMusic();
    backend.StopMusic();

    std::vector<Kind> kinds;
    for (const auto& call : backend.Calls()) kinds.push_back(call.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PauseAll, Kind::ResumeAll, Kind::PlayMusic, Kind::StopMusic}));
    EXPECT_FLOAT_EQ(backend.Calls()[2].volume, 1.0f);
    EXPECT_EQ(backend.Calls()[2].clip, "tune");
    EXPECT_FALSE(backend.Music());
}

TEST(AudioServiceTest, HandsOutTheLowestFreeChannel) {
    eng::Audio::SetBackend(std::make_unique<RecordingAudioBackend>(3));
    EXPECT_EQ(eng::Audio::AcquireChannel(), 0);
    EXPECT_EQ(eng::Audio::AcquireChannel(), 1);
    EXPECT_EQ(eng::Audio::AcquireChannel(), 2);
    {
        eng::LogCapture log;
        EXPECT_EQ(eng::Audio::AcquireChannel(), -1);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "all 3 channels are taken"));
    }
    eng::Audio::ReleaseChannel(1);
    eng::Audio::ReleaseChannel(7); // never handed out: ignored
    EXPECT_EQ(eng::Audio::ChannelsInUse(), 2);
    EXPECT_EQ(eng::Audio::AcquireChannel(), 1);
    for (int c = 0; c < 3; ++c) eng::Audio::ReleaseChannel(c);
    EXPECT_EQ(eng::Audio::ChannelsInUse(), 0);

    // Without a device the service is silent, never missing.
    eng::Audio::SetBackend(nullptr);
    EXPECT_FALSE(eng::Audio::Backend().IsAudible());
    eng::Audio::Backend().Play(0, Clip("a"), 1, 1, false);
    EXPECT_FALSE(eng::Audio::Backend().IsPlaying(0));
}

} // namespace
