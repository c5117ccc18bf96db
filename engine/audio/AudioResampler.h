#pragma once
// Converts a clip to a device's rate and channel count while speeding it up or slowing it down:
// how backends realise pitch (2 = an octave up, in half the time).

#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioResampler {
public:
    /// The clip as interleaved floats at `outRate` with `outChannels` (1 or 2: mono is copied to
    /// both sides, stereo averaged for mono), played `pitch` times faster. Linear interpolation:
    /// the clips are short synthesised sounds, already band-limited. A looping clip keeps its
    /// period (interpolating across the seam); a one-shot ends on its last frame. Empty for an
    /// empty clip or values out of range.
    static std::vector<float> Resample(const AudioClip& clip, double pitch, int outRate, int outChannels,
                                       bool loop);
};

} // namespace eng
