#pragma once
// A sound held in memory: interleaved PCM frames (mono or stereo, float or 16-bit), a sample rate
// and a name. Clips are immutable once made and shared between the players that use them.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    enum class Encoding { Float32, Int16 };

    /// An empty clip (no frames).
    AudioClip() = default;

    /// A clip over float samples in [-1, 1]. Bad input (channels other than 1 or 2, a sample rate
    /// outside 1..384000, a partial last frame, non-finite samples) is logged and repaired: the
    /// clip comes out empty, cut to whole frames, or with those samples silenced.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                      std::vector<float> samples);
    /// A mono float clip of `frames` frames whose samples `render` makes when they are first
    /// read (once, from whichever thread reads first); `render` gives samples in [-1, 1] and is
    /// cut or padded to `frames`.
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int sampleRate, int frames,
                                                     std::function<std::vector<float>()> render);
    /// A clip over 16-bit samples, checked like FromFloat.
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate, int channels,
                                                      std::vector<std::int16_t> samples);

    const std::string& Name() const { return m_name; }
    /// Frames per second.
    int SampleRate() const { return m_sampleRate; }
    /// 1 (mono) or 2 (stereo, left first).
    int Channels() const { return m_channels; }
    Encoding SampleEncoding() const { return m_encoding; }
    /// Number of frames (one sample per channel each).
    int FrameCount() const;
    /// Length in seconds at the clip's own rate.
    double Length() const;
    bool IsEmpty() const { return FrameCount() == 0; }

    /// One sample as a float in [-1, 1]; 0 outside the clip.
    float Sample(int frame, int channel) const;
    /// Interleaved float samples (Float32 clips; empty otherwise).
    const std::vector<float>& FloatSamples() const {
        Realize();
        return m_float;
    }
    /// Interleaved 16-bit samples (Int16 clips; empty otherwise).
    const std::vector<std::int16_t>& Int16Samples() const { return m_int16; }

private:
    static bool CheckShape(const std::string& name, int sampleRate, int channels, std::size_t count,
                           std::size_t& wholeCount);

    // Makes a deferred clip's samples, once.
    void Realize() const;

    struct Pending {
        std::once_flag once;
        std::function<std::vector<float>()> render;
    };

    std::string m_name;
    int m_sampleRate = 44100;
    int m_channels = 1;
    Encoding m_encoding = Encoding::Float32;
    int m_frames = -1; // deferred clips: their length before their samples exist
    std::shared_ptr<Pending> m_pending;
    mutable std::vector<float> m_float;
    std::vector<std::int16_t> m_int16;
};

} // namespace eng
