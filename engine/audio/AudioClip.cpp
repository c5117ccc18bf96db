#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace eng {

bool AudioClip::CheckShape(const std::string& name, int sampleRate, int channels, std::size_t count,
                           std::size_t& wholeCount) {
    wholeCount = 0;
    if (channels != 1 && channels != 2) {
        Log::Warning(
            Format("AudioClip '{0}': {1} channels is not mono or stereo; the clip is empty", name, channels));
        return false;
    }
    if (sampleRate <= 0 || sampleRate > 384000) {
        Log::Warning(
            Format("AudioClip '{0}': sample rate {1} is out of range; the clip is empty", name, sampleRate));
        return false;
    }
    const auto perFrame = static_cast<std::size_t>(channels);
    wholeCount = count - count % perFrame;
    if (wholeCount != count)
        Log::Warning(
            Format("AudioClip '{0}': {1} samples do not make whole stereo frames; the last "
                   "one is dropped",
                   name, count));
    return true;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                      std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(name);
    clip->m_encoding = Encoding::Float32;
    std::size_t whole = 0;
    if (!CheckShape(clip->m_name, sampleRate, channels, samples.size(), whole)) return clip;
    samples.resize(whole);
    std::size_t bad = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    }
    if (bad > 0)
        Log::Warning(
            Format("AudioClip '{0}': {1} samples were not numbers and are silenced", clip->m_name, bad));
    clip->m_sampleRate = sampleRate;
    clip->m_channels = channels;
    clip->m_float = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                                                      std::vector<std::int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(name);
    clip->m_encoding = Encoding::Int16;
    std::size_t whole = 0;
    if (!CheckShape(clip->m_name, sampleRate, channels, samples.size(), whole)) return clip;
    samples.resize(whole);
    clip->m_sampleRate = sampleRate;
    clip->m_channels = channels;
    clip->m_int16 = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate, int frames,
                                                     std::function<std::vector<float>()> render) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(name);
    clip->m_encoding = Encoding::Float32;
    std::size_t whole = 0;
    if (!render || frames <= 0 || !CheckShape(clip->m_name, sampleRate, 1, static_cast<std::size_t>(frames), whole))
        return clip;
    clip->m_sampleRate = sampleRate;
    clip->m_frames = frames;
    clip->m_pending = std::make_shared<Pending>();
    clip->m_pending->render = std::move(render);
    return clip;
}

void AudioClip::Realize() const {
    if (!m_pending) return;
    std::call_once(m_pending->once, [this] {
        std::vector<float> samples = m_pending->render();
        samples.resize(static_cast<std::size_t>(m_frames), 0.0f);
        for (float& s : samples)
            if (!std::isfinite(s)) s = 0.0f;
        m_float = std::move(samples);
        m_pending->render = nullptr;
    });
}

int AudioClip::FrameCount() const {
    if (m_frames >= 0) return m_frames;
    const std::size_t count = m_encoding == Encoding::Float32 ? m_float.size() : m_int16.size();
    return static_cast<int>(count / static_cast<std::size_t>(m_channels));
}

double AudioClip::Length() const {
    return static_cast<double>(FrameCount()) / static_cast<double>(m_sampleRate);
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= FrameCount() || channel < 0 || channel >= m_channels) return 0.0f;
    Realize();
    const auto index = static_cast<std::size_t>(frame) * static_cast<std::size_t>(m_channels) +
                       static_cast<std::size_t>(channel);
    if (m_encoding == Encoding::Float32) {
        const float s = m_float[index];
        return s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
    }
    return static_cast<float>(m_int16[index]) / 32768.0f;
}

} // namespace eng
