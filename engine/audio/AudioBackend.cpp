#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

float CleanVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::Warning("audio: a volume that is not a number plays silent");
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

float CleanPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) {
        Log::Warning(Format("audio: pitch {0} is not a positive number; playing at pitch 1", pitch));
        return 1.0f;
    }
    return std::clamp(pitch, AudioBackend::kMinPitch, AudioBackend::kMaxPitch);
}

} // namespace

bool AudioBackend::CheckChannel(int channel, const char* what) const {
    if (channel >= 0 && channel < ChannelCount()) return true;
    Log::Warning(
        Format("audio: {0} on channel {1} ignored; there are {2} channels", what, channel, ChannelCount()));
    return false;
}

void AudioBackend::Play(int channel, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                        bool loop) {
    if (!CheckChannel(channel, "play")) return;
    if (!clip || clip->IsEmpty()) {
        Log::Warning(Format("audio: play on channel {0} ignored; the clip '{1}' has no samples", channel,
                            clip ? clip->Name() : std::string("(none)")));
        return;
    }
    DoPlay(channel, clip, CleanVolume(volume), CleanPitch(pitch), loop);
}

void AudioBackend::SetVolume(int channel, float volume) {
    if (!CheckChannel(channel, "set volume")) return;
    DoSetVolume(channel, CleanVolume(volume));
}

void AudioBackend::Stop(int channel) {
    if (!CheckChannel(channel, "stop")) return;
    DoStop(channel);
}

bool AudioBackend::IsPlaying(int channel) const {
    if (channel < 0 || channel >= ChannelCount()) return false;
    return DoIsPlaying(channel);
}

void AudioBackend::StopAll() {
    for (int c = 0; c < ChannelCount(); ++c) DoStop(c);
}

void AudioBackend::PauseAll() {
    if (m_paused) return;
    m_paused = true;
    DoPauseAll();
}

void AudioBackend::ResumeAll() {
    if (!m_paused) return;
    m_paused = false;
    DoResumeAll();
}

void AudioBackend::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip || clip->IsEmpty()) {
        Log::Warning(Format("audio: music '{0}' has no samples; nothing plays",
                            clip ? clip->Name() : std::string("(none)")));
        return;
    }
    m_musicPlaying = true;
    DoPlayMusic(clip, CleanVolume(volume));
}

void AudioBackend::StopMusic() {
    if (!m_musicPlaying) return;
    m_musicPlaying = false;
    DoStopMusic();
}

} // namespace eng
