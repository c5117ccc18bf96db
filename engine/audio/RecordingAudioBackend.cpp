#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace eng {

RecordingAudioBackend::RecordingAudioBackend(int channels)
    : m_channels(static_cast<std::size_t>(std::max(channels, 0))) {}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::Plays() const {
    std::vector<Call> plays;
    for (const Call& call : m_calls)
        if (call.kind == CallKind::Play) plays.push_back(call);
    return plays;
}

const RecordingAudioBackend::ChannelState& RecordingAudioBackend::Channel(int channel) const {
    static const ChannelState kNone;
    if (channel < 0 || channel >= ChannelCount()) return kNone;
    return m_channels[static_cast<std::size_t>(channel)];
}

int RecordingAudioBackend::PlayingCount() const {
    return static_cast<int>(
        std::count_if(m_channels.begin(), m_channels.end(), [](const ChannelState& c) { return c.playing; }));
}

void RecordingAudioBackend::Advance(double seconds) {
    if (IsPaused() || seconds <= 0.0) return;
    for (ChannelState& c : m_channels) {
        if (!c.playing) continue;
        c.position += seconds * static_cast<double>(c.pitch);
        if (!c.loop && c.position >= c.clip->Length()) c.playing = false;
    }
}

void RecordingAudioBackend::Finish(int channel) {
    if (channel < 0 || channel >= ChannelCount()) return;
    m_channels[static_cast<std::size_t>(channel)].playing = false;
}

void RecordingAudioBackend::DoPlay(int channel, const std::shared_ptr<const AudioClip>& clip, float volume,
                                   float pitch, bool loop) {
    m_calls.push_back({CallKind::Play, channel, clip->Name(), volume, pitch, loop});
    m_channels[static_cast<std::size_t>(channel)] = {clip, volume, pitch, loop, true, 0.0};
}

void RecordingAudioBackend::DoSetVolume(int channel, float volume) {
    m_calls.push_back({CallKind::SetVolume, channel, {}, volume});
    m_channels[static_cast<std::size_t>(channel)].volume = volume;
}

void RecordingAudioBackend::DoStop(int channel) {
    m_calls.push_back({CallKind::Stop, channel});
    m_channels[static_cast<std::size_t>(channel)].playing = false;
}

bool RecordingAudioBackend::DoIsPlaying(int channel) const {
    return m_channels[static_cast<std::size_t>(channel)].playing;
}

void RecordingAudioBackend::DoPauseAll() { m_calls.push_back({CallKind::PauseAll}); }

void RecordingAudioBackend::DoResumeAll() { m_calls.push_back({CallKind::ResumeAll}); }

void RecordingAudioBackend::DoPlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) {
    m_calls.push_back({CallKind::PlayMusic, -1, clip->Name(), volume});
    m_music = clip;
}

void RecordingAudioBackend::DoStopMusic() {
    m_calls.push_back({CallKind::StopMusic});
    m_music.reset();
}

} // namespace eng
