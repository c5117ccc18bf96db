#pragma once
// A backend with channels that never sound: the default before a device is chosen, and what a
// machine without audio falls back to. Clips "end" the moment they start.

#include "engine/audio/AudioBackend.h"

namespace eng {

class SilentAudioBackend : public AudioBackend {
public:
    explicit SilentAudioBackend(int channels = 20);
    int ChannelCount() const override { return m_channels; }

protected:
    void DoPlay(int, const std::shared_ptr<const AudioClip>&, float, float, bool) override {}
    void DoSetVolume(int, float) override {}
    void DoStop(int) override {}
    bool DoIsPlaying(int) const override { return false; }
    void DoPauseAll() override {}
    void DoResumeAll() override {}
    void DoPlayMusic(const std::shared_ptr<const AudioClip>&, float) override {}
    void DoStopMusic() override {}

private:
    int m_channels;
};

} // namespace eng
