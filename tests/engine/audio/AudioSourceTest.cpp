#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;
using eng::RecordingAudioBackend;

std::shared_ptr<const AudioClip> Clip(const char* name, double seconds = 1.0) {
    return AudioClip::FromFloat(name, 1000, 1,
                                std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.25f));
}

class AudioSourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto backend = std::make_unique<RecordingAudioBackend>(4);
        m_backend = backend.get();
        eng::Audio::SetBackend(std::move(backend));
    }
    void TearDown() override {
        EngineTest::TearDown(); // destroys the players, which give their channels back
        eng::Audio::SetBackend(nullptr);
    }
    AudioSource& MakeSource(const char* name = "player") {
        return eng::Entity::Create(name)->AddComponent<AudioSource>();
    }

    RecordingAudioBackend* m_backend = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipOnItsOwnChannel) {
    AudioSource& a = MakeSource("a");
    AudioSource& b = MakeSource("b");
    EXPECT_NE(a.Channel(), b.Channel());
    a.SetClip(Clip("hit"));
    a.SetVolume(0.7f);
    a.SetPitch(1.2f);
    a.SetLoop(true);
    a.Play();
    ASSERT_EQ(m_backend->Plays().size(), 1u);
    const auto call = m_backend->Plays()[0];
    EXPECT_EQ(call.channel, a.Channel());
    EXPECT_EQ(call.clip, "hit");
    EXPECT_FLOAT_EQ(call.volume, 0.7f);
    EXPECT_FLOAT_EQ(call.pitch, 1.2f);
    EXPECT_TRUE(call.loop);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());

    // Volume reaches the sound already playing; a new clip cuts it.
    a.SetVolume(0.2f);
    EXPECT_FLOAT_EQ(m_backend->Channel(a.Channel()).volume, 0.2f);
    a.SetClip(Clip("other"));
    EXPECT_FALSE(a.IsPlaying());
}

TEST_F(AudioSourceTest, DelayedStartCountsFrameTimeFromTheNextFrame) {
    AudioSource& a = MakeSource();
    a.SetClip(Clip("later"));
    a.PlayDelayed(0.25f); // 15 frames of 1/60 s
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(a.IsWaiting());
    Step(14);
    EXPECT_TRUE(m_backend->Plays().empty());
    Step(1);
    ASSERT_EQ(m_backend->Plays().size(), 1u);
    EXPECT_FALSE(a.IsWaiting());
    EXPECT_TRUE(a.IsPlaying());
}

// Asks its neighbour for a delayed start from inside a frame, before the player's own update.
class DelayedRequester : public eng::Component {
public:
    AudioSource* player = nullptr;
    float delay = 0.0f;

protected:
    void Update() override {
        if (player && delay > 0.0f) player->PlayDelayed(std::exchange(delay, 0.0f));
    }
};

TEST_F(AudioSourceTest, ARequestMadeMidFrameStartsCountingOnTheNextFrame) {
    eng::Entity* holder = eng::Entity::Create("holder");
    DelayedRequester& requester = holder->AddComponent<DelayedRequester>();
    AudioSource& a = holder->AddComponent<AudioSource>();
    a.SetClip(Clip("later"));
    requester.player = &a;
    requester.delay = 0.25f;
    Step(1); // the request frame: mostly over when the request came
    Step(14);
    EXPECT_TRUE(m_backend->Plays().empty());
    Step(1);
    EXPECT_EQ(m_backend->Plays().size(), 1u);
}

TEST_F(AudioSourceTest, DelayHoldsWhileAllAudioIsPaused) {
    AudioSource& a = MakeSource();
    a.SetClip(Clip("later"));
    a.PlayDelayed(0.1f); // 6 frames
    Step(3);
    eng::Audio::Backend().PauseAll();
    Step(30);
    EXPECT_TRUE(m_backend->Plays().empty());
    eng::Audio::Backend().ResumeAll();
    Step(2);
    EXPECT_TRUE(m_backend->Plays().empty());
    Step(1);
    EXPECT_EQ(m_backend->Plays().size(), 1u);
}

TEST_F(AudioSourceTest, StopAndDisableCancelBothSoundAndDelay) {
    AudioSource& a = MakeSource();
    a.SetClip(Clip("x"));
    a.PlayDelayed(0.05f);
    a.Stop();
    Step(10);
    EXPECT_TRUE(m_backend->Plays().empty());

    a.Play();
    EXPECT_TRUE(a.IsPlaying());
    a.GetEntity().SetActive(false);
    EXPECT_FALSE(m_backend->IsPlaying(a.Channel()));
    eng::LogCapture log;
    a.Play(); // a switched-off player stays quiet, and says so
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "disabled"));
    EXPECT_FALSE(a.IsPlaying());
}

TEST_F(AudioSourceTest, ChannelsAreHeldForLifeAndRunOutLoudly) {
    std::vector<AudioSource*> sources;
    for (int k = 0; k < 4; ++k) sources.push_back(&MakeSource());
    EXPECT_EQ(eng::Audio::ChannelsInUse(), 4);
    {
        eng::LogCapture log;
        AudioSource& extra = MakeSource("extra");
        EXPECT_EQ(extra.Channel(), -1);
        EXPECT_TRUE(log.Contains("channels are taken"));
        extra.SetClip(Clip("mute"));
        extra.Play();
        EXPECT_TRUE(m_backend->Plays().empty());
    }
    sources[1]->SetClip(Clip("x"));
    sources[1]->Play();
    const int freed = sources[1]->Channel();
    eng::Destroy(&sources[1]->GetEntity());
    Step(1);
    EXPECT_FALSE(m_backend->IsPlaying(freed)); // a destroyed player falls silent
    EXPECT_EQ(MakeSource("late").Channel(), freed);
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsLogged) {
    AudioSource& a = MakeSource();
    eng::LogCapture log;
    a.Play();
    a.PlayDelayed(1.0f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no clip"));
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(m_backend->Calls().empty());
}

} // namespace
