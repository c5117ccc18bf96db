#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
// Frame times summed in floats land a hair short of round delays (15 × 1/60 s for 0.25 s).
constexpr double kDelaySlack = 1e-6;
} // namespace

void AudioSource::Awake() { m_channel = Audio::AcquireChannel(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    Audio::ReleaseChannel(m_channel);
    m_channel = -1;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::Warning(Format("AudioSource '{0}': volume is not a number; set to 0", Name()));
        volume = 0.0f;
    }
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_channel >= 0 && Audio::Backend().IsPlaying(m_channel))
        Audio::Backend().SetVolume(m_channel, m_volume);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) {
        Log::Warning(
            Format("AudioSource '{0}': pitch {1} is not a positive number; set to 1", Name(), pitch));
        pitch = 1.0f;
    }
    m_pitch = std::clamp(pitch, AudioBackend::kMinPitch, AudioBackend::kMaxPitch);
}

bool AudioSource::CanPlay(const char* what) const {
    if (!IsActiveAndEnabled()) {
        Log::Warning(Format("AudioSource '{0}': cannot {1} while disabled", Name(), what));
        return false;
    }
    if (!m_clip || m_clip->IsEmpty()) {
        Log::Warning(Format("AudioSource '{0}': no clip to {1}", Name(), what));
        return false;
    }
    return m_channel >= 0; // a player without a channel is silent (logged when it woke)
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    m_waiting = false;
    StartNow();
}

void AudioSource::PlayDelayed(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Play();
        return;
    }
    if (!CanPlay("play")) return;
    if (Audio::Backend().IsPlaying(m_channel)) Audio::Backend().Stop(m_channel);
    m_waiting = true;
    m_delayLeft = seconds;
    m_requestFrame = Time::FrameCount();
}

void AudioSource::Stop() {
    m_waiting = false;
    if (m_channel >= 0 && Audio::Backend().IsPlaying(m_channel)) Audio::Backend().Stop(m_channel);
}

bool AudioSource::IsPlaying() const {
    return m_waiting || (m_channel >= 0 && Audio::Backend().IsPlaying(m_channel));
}

void AudioSource::Update() {
    // The request frame does not count: its time had mostly passed when the request came.
    if (!m_waiting || Time::FrameCount() == m_requestFrame || Audio::Backend().IsPaused()) return;
    m_delayLeft -= static_cast<double>(Time::DeltaTime());
    if (m_delayLeft > kDelaySlack) return;
    m_waiting = false;
    StartNow();
}

void AudioSource::StartNow() { Audio::Backend().Play(m_channel, m_clip, m_volume, m_pitch, m_loop); }

} // namespace eng
