#pragma once
// The desktop's audio: SDL_mixer with 20 mixing channels and a music loop fed through the mixer's
// music hook. Without a sound card the device will not open; it then retries on SDL's `dummy`
// driver (which plays on, silently, in real time), and when even that fails the backend stays
// silent. Pitch is realised by resampling the clip into the chunk that plays.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 20;

    /// Opens the audio device (falling back as described above); never throws.
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// A backend ready to install with Audio::SetBackend.
    static std::unique_ptr<AudioBackend> Create();

    int ChannelCount() const override { return kChannels; }
    /// True when a real device (not the dummy driver) is open.
    bool IsAudible() const override;
    /// True when the mixer is open on some driver (the dummy one included).
    bool IsOpen() const;
    /// The audio driver in use ("pulseaudio", "alsa", "dummy"), empty when silent.
    const std::string& DriverName() const;
    /// The device's sample rate and channel count (0 when silent).
    int DeviceRate() const;
    int DeviceChannels() const;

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
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace eng
