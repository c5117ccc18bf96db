#pragma once
// Where sound goes: a fixed set of mixing channels that each play one clip at a time, and one
// music slot that loops. The public calls check their input (logging and ignoring a bad channel
// or an empty clip, clamping volume and pitch), so implementations only see valid requests.
//
// Pitch is a playback-rate factor (2 = an octave up and twice as fast); a backend realises it by
// resampling the clip when it starts. While everything is paused, a clip started on a channel
// waits, paused, for ResumeAll.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioBackend {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 8.0f;

    virtual ~AudioBackend() = default;

    /// Channels that can sound at once; valid channels are 0 .. ChannelCount() - 1.
    virtual int ChannelCount() const = 0;
    /// True when sound reaches a real device (silent, test and dummy-driver backends say false).
    virtual bool IsAudible() const { return false; }

    /// Starts `clip` on `channel`, cutting whatever the channel played. Volume in [0, 1], pitch
    /// in [kMinPitch, kMaxPitch]; `loop` repeats the clip until stopped.
    void Play(int channel, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
              bool loop);
    /// Changes the volume of what the channel plays now.
    void SetVolume(int channel, float volume);
    /// Silences the channel.
    void Stop(int channel);
    /// True while the channel has a clip that has not ended (paused ones count as playing).
    bool IsPlaying(int channel) const;
    /// Stops every channel.
    void StopAll();

    /// Pauses every channel and the music, keeping their places.
    void PauseAll();
    /// Carries on from where PauseAll left everything.
    void ResumeAll();
    bool IsPaused() const { return m_paused; }

    /// Loops `clip` as music at `volume` in [0, 1], replacing any music playing.
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume);
    void StopMusic();
    bool IsMusicPlaying() const { return m_musicPlaying; }

protected:
    // Valid input only: channel in range, a non-empty clip, volume and pitch clamped.
    virtual void DoPlay(int channel, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                        bool loop) = 0;
    virtual void DoSetVolume(int channel, float volume) = 0;
    virtual void DoStop(int channel) = 0;
    virtual bool DoIsPlaying(int channel) const = 0;
    virtual void DoPauseAll() = 0;
    virtual void DoResumeAll() = 0;
    virtual void DoPlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) = 0;
    virtual void DoStopMusic() = 0;

private:
    bool CheckChannel(int channel, const char* what) const;

    bool m_paused = false;
    bool m_musicPlaying = false;
};

} // namespace eng
