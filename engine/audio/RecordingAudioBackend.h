#pragma once
// A backend for tests: records every call that reached it (after the public checks) and keeps
// each channel's state, so tests can ask what plays where. Time only moves through Advance, and
// Finish ends a clip as if it had run out.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class RecordingAudioBackend : public AudioBackend {
public:
    enum class CallKind { Play, SetVolume, Stop, PauseAll, ResumeAll, PlayMusic, StopMusic };

    struct Call {
        CallKind kind = CallKind::Play;
        int channel = -1;    ///< -1 for calls on everything or on the music
        std::string clip;    ///< clip name (Play, PlayMusic)
        float volume = 0.0f; ///< Play, SetVolume, PlayMusic
        float pitch = 1.0f;  ///< Play
        bool loop = false;   ///< Play
    };

    struct ChannelState {
        std::shared_ptr<const AudioClip> clip;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        double position = 0.0; ///< seconds into the clip
    };

    explicit RecordingAudioBackend(int channels = 20);
    int ChannelCount() const override { return static_cast<int>(m_channels.size()); }

    /// Every call, oldest first.
    const std::vector<Call>& Calls() const { return m_calls; }
    /// Only the Play calls, oldest first.
    std::vector<Call> Plays() const;
    void ClearCalls() { m_calls.clear(); }

    /// The state of one channel (a default state for a channel out of range).
    const ChannelState& Channel(int channel) const;
    /// Number of channels playing now.
    int PlayingCount() const;
    /// The clip looping as music, or null.
    const std::shared_ptr<const AudioClip>& Music() const { return m_music; }

    /// Runs time on by `seconds` (nothing while paused): one-shot clips end after their length
    /// divided by their pitch.
    void Advance(double seconds);
    /// Ends whatever the channel plays, as if the clip had run out.
    void Finish(int channel);

protected:
    void DoPlay(int channel, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                bool loop) override;
    void DoSetVolume(int channel, float volume) override;
    void DoStop(int channel) override;
    bool DoIsPlaying(int channel) const override;
    void DoPauseAll() override;
    void DoResumeAll() override;
    void DoPlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    void DoStopMusic() override;

private:
    std::vector<ChannelState> m_channels;
    std::vector<Call> m_calls;
    std::shared_ptr<const AudioClip> m_music;
};

} // namespace eng
