#include "engine/audio/AudioResampler.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<float> AudioResampler::Resample(const AudioClip& clip, double pitch, int outRate, int outChannels,
                                            bool loop) {
    const int frames = clip.FrameCount();
    if (frames == 0 || !(pitch > 0.0) || outRate <= 0 || (outChannels != 1 && outChannels != 2)) return {};
    const double step = pitch * clip.SampleRate() / outRate;
    const double count =
        loop ? std::max(1.0, std::round(frames / step)) : std::floor((frames - 1) / step) + 1.0;
    const auto outFrames = static_cast<std::size_t>(count);
    std::vector<float> out(outFrames * static_cast<std::size_t>(outChannels), 0.0f);
    const bool stereo = clip.Channels() == 2;
    for (std::size_t j = 0; j < outFrames; ++j) {
        const double pos = static_cast<double>(j) * step;
        const int i = std::min(static_cast<int>(pos), frames - 1);
        const auto frac = static_cast<float>(pos - i);
        const int next = i + 1 < frames ? i + 1 : (loop ? 0 : i);
        const float left = clip.Sample(i, 0) + (clip.Sample(next, 0) - clip.Sample(i, 0)) * frac;
        const float right =
            stereo ? clip.Sample(i, 1) + (clip.Sample(next, 1) - clip.Sample(i, 1)) * frac : left;
        float* frame = &out[j * static_cast<std::size_t>(outChannels)];
        if (outChannels == 1) {
            frame[0] = 0.5f * (left + right);
        } else {
            frame[0] = left;
            frame[1] = right;
        }
    }
    return out;
}

} // namespace eng
