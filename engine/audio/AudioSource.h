#pragma once
// A player component: one clip with its own volume, pitch and loop flag, sounding on a channel of
// the audio service that it holds while it lives. A delayed start counts down in frame time
// from the frame after the request, and holds while all audio is paused.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    /// Sets the clip for the next Play; stops what the player plays now.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }

    /// Volume in [0, 1] (clamped); applies at once to the sound playing.
    void SetVolume(float volume);
    float Volume() const { return m_volume; }
    /// Playback-rate factor, clamped to the backend's range; applies from the next Play.
    void SetPitch(float pitch);
    float Pitch() const { return m_pitch; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }

    /// Starts the clip now, from its beginning.
    void Play();
    /// Starts the clip after `seconds` of frame time (at once when not positive).
    void PlayDelayed(float seconds);
    /// Stops the sound and any delayed start.
    void Stop();
    /// True while the clip sounds (or is paused with all audio) or waits for its delayed start.
    bool IsPlaying() const;
    /// True while a delayed start is pending.
    bool IsWaiting() const { return m_waiting; }
    /// The channel this player holds, or -1.
    int Channel() const { return m_channel; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay(const char* what) const;
    void StartNow();

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    int m_channel = -1;
    bool m_waiting = false;
    double m_delayLeft = 0.0;
    int m_requestFrame = 0;
};

} // namespace eng
