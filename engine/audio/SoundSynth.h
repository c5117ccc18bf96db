#pragma once
// A small synthesiser, so every sound of the game can be described as data: voices (a tone or
// noise with a pitch glide, vibrato, an envelope and a filter) laid out in time, note tracks for
// melodies, an optional echo, then the mix scaled to a peak. Rendering is deterministic: noise
// comes from the parameters' seed, not from the game's random generator.
//
// All records read from JSON with their field names as keys; missing keys keep the defaults.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/json/JsonRecord.h"

namespace eng {

/// One tone or noise source with its own envelope and filter.
struct SynthVoice {
    std::string wave = "sine"; ///< sine, triangle, square, saw or noise
    float frequency = 440.0f;  ///< Hz at the voice's start (noise: ignored)
    float frequencyEnd = 0.0f; ///< Hz at its end, reached by an exponential glide; 0 = no glide
    float start = 0.0f;        ///< seconds into the sound
    float length = 0.2f;       ///< seconds the voice lasts, release included
    float attack = 0.005f;     ///< seconds to rise to full level
    float decay = 0.1f;        ///< seconds to fall (exponentially) most of the way to `sustain`
    float sustain = 0.0f;      ///< level held after the decay, 0..1
    float release = 0.03f;     ///< linear fade over the voice's last seconds
    float gain = 1.0f;         ///< level in the mix
    float duty = 0.5f;         ///< square: share of the period spent high
    float vibratoRate = 0.0f;  ///< Hz
    float vibratoDepth = 0.0f; ///< semitones either way
    float lowpass = 0.0f;      ///< low-pass cutoff Hz at the start; 0 = none
    float lowpassEnd = 0.0f;   ///< cutoff at the end; 0 keeps `lowpass`
    float resonance = 0.707f;  ///< low-pass Q
    float highpass = 0.0f;     ///< high-pass cutoff Hz; 0 = none
};
ENG_JSON_RECORD(SynthVoice, wave, frequency, frequencyEnd, start, length, attack, decay, sustain, release,
                gain, duty, vibratoRate, vibratoDepth, lowpass, lowpassEnd, resonance, highpass)

/// A melody: one note name per step ("C4", "F#3", "Bb5"; "-" rests), each played with `voice`
/// at the note's frequency (its glide keeps its ratio).
struct SynthTrack {
    float start = 0.0f; ///< seconds into the sound of the first step
    float step = 0.25f; ///< seconds from one step to the next
    std::string notes;
    SynthVoice voice;
};
ENG_JSON_RECORD(SynthTrack, start, step, notes, voice)

/// A whole sound.
struct SynthParams {
    std::vector<SynthVoice> voices;
    std::vector<SynthTrack> tracks;
    float duration = 0.0f;     ///< seconds; 0 = until the last voice ends, plus the echo's tail
    float transpose = 0.0f;    ///< semitones, for every voice and note
    float echoDelay = 0.0f;    ///< seconds; 0 = no echo
    float echoFeedback = 0.0f; ///< 0..0.9, level of each repeat relative to the one before
    float peak = 0.8f;         ///< the loudest sample of the result, 0..1
    bool loop = false;         ///< what sounds past the end wraps to the start (seamless loops)
    int sampleRate = 44100;
    int seed = 1; ///< noise seed
};
ENG_JSON_RECORD(SynthParams, voices, tracks, duration, transpose, echoDelay, echoFeedback, peak, loop,
                sampleRate, seed)

class SoundSynth {
public:
    /// The longest sound rendered, in seconds.
    static constexpr float kMaxSeconds = 60.0f;

    /// Renders the sound as a mono float clip with samples in [-1, 1]. Bad parameters are logged
    /// and replaced by safe values; a sound with nothing to render gives an empty clip (logged).
    static std::shared_ptr<const AudioClip> Render(std::string name, const SynthParams& params);
    /// The same clip, checked (and logged) now but rendered when its samples are first read,
    /// which is when it is first played on a backend that sounds: a silent run renders nothing.
    static std::shared_ptr<const AudioClip> RenderWhenHeard(std::string name, const SynthParams& params);
    /// The same as plain samples.
    static std::vector<float> RenderSamples(const SynthParams& params, std::string_view name = "");

    /// Frequency in Hz of a note name: a letter A-G, an optional '#' or 'b', an octave 0-9
    /// ("A4" is 440 Hz). Nullopt for anything else.
    static std::optional<float> NoteFrequency(std::string_view note);
};

} // namespace eng
