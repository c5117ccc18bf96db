#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::optional<Wave> ParseWave(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

// A value from the parameters, or the fallback when it is not a number.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Seconds or levels that cannot be negative.
float NonNegative(float value) { return std::max(Finite(value, 0.0f), 0.0f); }

// Xorshift32: tiny, and its own, so a sound renders the same whatever the game has drawn.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 0x9e3779b9u : seed) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / 8388607.5f - 1.0f;
    }
};

// Band-limits the steps of saw and square waves, which would otherwise alias into a harsh fizz.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// State-variable low-pass (trapezoidal), stable while its cutoff moves every sample.
struct LowPass {
    double ic1 = 0.0, ic2 = 0.0;
    double Step(double x, double cutoff, double q, double rate) {
        const double g = std::tan(std::numbers::pi * cutoff / rate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return v2;
    }
};

// One-pole high-pass, enough to thin out a thud.
struct HighPass {
    double a = 0.0, prevIn = 0.0, prevOut = 0.0;
    HighPass(double cutoff, double rate) {
        const double rc = 1.0 / (kTwoPi * cutoff);
        a = rc / (rc + 1.0 / rate);
    }
    double Step(double x) {
        prevOut = a * (prevOut + x - prevIn);
        prevIn = x;
        return prevOut;
    }
};

double Envelope(const SynthVoice& v, double t, double length) {
    const double attack = v.attack, decay = v.decay, release = v.release;
    double level;
    if (t < attack) {
        level = t / attack;
    } else {
        const double sustain = std::clamp(static_cast<double>(v.sustain), 0.0, 1.0);
        // exp(-4.6) is 1 %: "most of the way" to the sustain level after `decay` seconds.
        level = decay > 0.0 ? sustain + (1.0 - sustain) * std::exp(-4.6 * (t - attack) / decay) : sustain;
    }
    const double left = length - t;
    if (release > 0.0 && left < release) level *= std::max(left, 0.0) / release;
    return level;
}

// Adds one voice into `out` from its start frame; what falls beyond `out` is dropped.
void RenderVoice(std::vector<double>& out, const SynthVoice& v, Wave wave, double rate, double ratio,
                 std::uint32_t seed) {
    const double nyquist = rate * 0.45;
    const double f0 = std::clamp(static_cast<double>(v.frequency) * ratio, 1.0, nyquist);
    const double f1 =
        v.frequencyEnd > 0.0f ? std::clamp(static_cast<double>(v.frequencyEnd) * ratio, 1.0, nyquist) : f0;
    const double glide = f1 / f0;
    const bool lowpass = v.lowpass > 0.0f;
    const double lp0 = std::clamp(static_cast<double>(v.lowpass), 20.0, nyquist);
    const double lp1 =
        v.lowpassEnd > 0.0f ? std::clamp(static_cast<double>(v.lowpassEnd), 20.0, nyquist) : lp0;
    const double q = std::clamp(static_cast<double>(Finite(v.resonance, 0.707f)), 0.3, 10.0);
    const bool highpass = v.highpass > 0.0f;
    HighPass hp(std::clamp(static_cast<double>(v.highpass), 1.0, nyquist), rate);
    LowPass lp;
    Noise noise(seed);
    const double duty = std::clamp(static_cast<double>(v.duty), 0.01, 0.99);
    const double gain = v.gain;

    const long first = std::lround(static_cast<double>(v.start) * rate);
    const long count = std::lround(static_cast<double>(v.length) * rate);
    const double length = static_cast<double>(v.length);
    const long size = static_cast<long>(out.size());
    double phase = 0.0;
    for (long i = 0; i < count && first + i < size; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double progress = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        double f = glide != 1.0 ? f0 * std::pow(glide, progress) : f0;
        if (v.vibratoDepth != 0.0f && v.vibratoRate > 0.0f)
            f *= std::exp2(v.vibratoDepth / 12.0 * std::sin(kTwoPi * v.vibratoRate * t));
        const double dt = std::min(f / rate, 0.5);

        double s = 0.0;
        switch (wave) {
        case Wave::Sine: s = std::sin(kTwoPi * phase); break;
        case Wave::Triangle: s = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
        case Wave::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
        case Wave::Square: {
            s = phase < duty ? 1.0 : -1.0;
            s += PolyBlep(phase, dt);
            s -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            break;
        }
        case Wave::Noise: s = noise.Next(); break;
        }
        phase += dt;
        phase -= std::floor(phase);

        s *= Envelope(v, t, length) * gain;
        if (lowpass) s = lp.Step(s, lp1 != lp0 ? lp0 * std::pow(lp1 / lp0, progress) : lp0, q, rate);
        if (highpass) s = hp.Step(s);
        if (first + i >= 0) out[static_cast<std::size_t>(first + i)] += s;
    }
}

// Checks a voice, logging what it repairs; false when it cannot sound at all.
bool CleanVoice(SynthVoice& v, Wave& wave, std::string_view name) {
    if (auto parsed = ParseWave(v.wave)) {
        wave = *parsed;
    } else {
        Log::Warning(Format("SoundSynth '{0}': unknown wave '{1}'; using sine", name, v.wave));
        wave = Wave::Sine;
    }
    if (wave != Wave::Noise && !(std::isfinite(v.frequency) && v.frequency > 0.0f)) {
        Log::Warning(Format("SoundSynth '{0}': a voice with frequency {1} is left out", name, v.frequency));
        return false;
    }
    v.frequencyEnd = Finite(v.frequencyEnd, 0.0f);
    v.start = NonNegative(v.start);
    v.length = std::min(NonNegative(v.length), SoundSynth::kMaxSeconds);
    v.attack = NonNegative(v.attack);
    v.decay = NonNegative(v.decay);
    v.release = NonNegative(v.release);
    v.sustain = std::clamp(Finite(v.sustain, 0.0f), 0.0f, 1.0f);
    v.gain = NonNegative(v.gain);
    v.vibratoRate = NonNegative(v.vibratoRate);
    v.vibratoDepth = Finite(v.vibratoDepth, 0.0f);
    v.lowpass = Finite(v.lowpass, 0.0f);
    v.lowpassEnd = Finite(v.lowpassEnd, 0.0f);
    v.highpass = Finite(v.highpass, 0.0f);
    v.duty = Finite(v.duty, 0.5f);
    return v.length > 0.0f && v.gain > 0.0f;
}

// The voices of a track's notes.
void ExpandTrack(const SynthTrack& track, std::vector<SynthVoice>& voices, std::string_view name) {
    const float step = NonNegative(track.step);
    const float start = NonNegative(track.start);
    std::istringstream tokens(track.notes);
    std::string token;
    int index = 0;
    bool warned = false;
    for (; tokens >> token; ++index) {
        if (token == "-") continue;
        const std::optional<float> hz = SoundSynth::NoteFrequency(token);
        if (!hz) {
            if (!warned)
                Log::Warning(Format("SoundSynth '{0}': '{1}' is no note name; it rests", name, token));
            warned = true;
            continue;
        }
        SynthVoice v = track.voice;
        if (v.frequencyEnd > 0.0f && v.frequency > 0.0f) v.frequencyEnd *= *hz / v.frequency;
        v.frequency = *hz;
        v.start = start + static_cast<float>(index) * step + NonNegative(track.voice.start);
        voices.push_back(std::move(v));
    }
}

} // namespace

std::optional<float> SoundSynth::NoteFrequency(std::string_view note) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2 || note.size() > 3) return std::nullopt;
    const char letter = note[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    std::size_t at = 1;
    if (note.size() == 3) {
        if (note[1] == '#')
            ++semitone;
        else if (note[1] == 'b')
            --semitone;
        else
            return std::nullopt;
        at = 2;
    }
    const char octave = note[at];
    if (octave < '0' || octave > '9') return std::nullopt;
    const int midi = 12 * (octave - '0' + 1) + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

namespace {

// A sound checked and laid out, ready to render: everything that logs is done making it.
struct SynthPlan {
    int rate = 44100;
    std::vector<SynthVoice> voices;
    std::vector<Wave> waves;
    std::vector<bool> sounding;
    std::size_t frames = 0;
    double renderSeconds = 0.0;
    double echoDelay = 0.0;
    double feedback = 0.0;
    bool echo = false;
    bool loop = false;
    double ratio = 1.0;
    std::uint32_t seed = 1;
    double peak = 0.8;
};

SynthPlan Plan(const SynthParams& params, std::string_view name) {
    SynthPlan plan;
    int rate = params.sampleRate;
    if (rate < 8000 || rate > 192000) {
        Log::Warning(Format("SoundSynth '{0}': sample rate {1} is out of range; using 44100", name, rate));
        rate = 44100;
    }
    plan.rate = rate;
    const double fs = rate;

    plan.voices = params.voices;
    for (const SynthTrack& track : params.tracks) ExpandTrack(track, plan.voices, name);
    plan.waves.assign(plan.voices.size(), Wave::Sine);
    plan.sounding.assign(plan.voices.size(), false);
    double end = 0.0;
    for (std::size_t k = 0; k < plan.voices.size(); ++k) {
        Wave wave = Wave::Sine;
        plan.sounding[k] = CleanVoice(plan.voices[k], wave, name);
        plan.waves[k] = wave;
        if (plan.sounding[k])
            end = std::max(end, static_cast<double>(plan.voices[k].start + plan.voices[k].length));
    }

    plan.echoDelay = std::min(static_cast<double>(NonNegative(params.echoDelay)), 2.0);
    plan.feedback = std::clamp(static_cast<double>(Finite(params.echoFeedback, 0.0f)), 0.0, 0.9);
    plan.echo = plan.echoDelay > 0.0 && plan.feedback > 0.0;
    // Repeats until they fall below 1 %.
    if (plan.echo) end += plan.echoDelay * std::ceil(std::log(0.01) / std::log(plan.feedback));

    float duration = Finite(params.duration, 0.0f);
    if (duration < 0.0f) {
        Log::Warning(
            Format("SoundSynth '{0}': duration {1} is negative; it ends with its voices", name, duration));
        duration = 0.0f;
    }
    double seconds = duration > 0.0f ? duration : end;
    if (seconds > SoundSynth::kMaxSeconds) {
        Log::Warning(Format("SoundSynth '{0}': {1} s is too long; cut to {2} s", name, seconds,
                            SoundSynth::kMaxSeconds));
        seconds = SoundSynth::kMaxSeconds;
    }
    plan.frames = static_cast<std::size_t>(std::lround(seconds * fs));
    if (plan.frames == 0) {
        Log::Warning(Format("SoundSynth '{0}': nothing to render", name));
        return plan;
    }
    plan.renderSeconds = std::min(std::max(seconds, end), 2.0 * SoundSynth::kMaxSeconds);
    plan.ratio = std::exp2(Finite(params.transpose, 0.0f) / 12.0);
    plan.seed = static_cast<std::uint32_t>(params.seed);
    plan.loop = params.loop;
    plan.peak = std::clamp(static_cast<double>(Finite(params.peak, 0.8f)), 0.0, 1.0);
    return plan;
}

// The samples of a plan; logs nothing.
std::vector<float> Synthesize(const SynthPlan& plan) {
    const std::size_t frames = plan.frames;
    if (frames == 0) return {};
    const double fs = plan.rate;
    // Render everything, tails included, then fold the tails onto the start for loops.
    std::vector<double> mix(std::max(frames, static_cast<std::size_t>(std::ceil(plan.renderSeconds * fs))), 0.0);
    for (std::size_t k = 0; k < plan.voices.size(); ++k)
        if (plan.sounding[k])
            RenderVoice(mix, plan.voices[k], plan.waves[k], fs, plan.ratio,
                        plan.seed * 2654435761u + static_cast<std::uint32_t>(k));

    if (plan.echo) {
        const auto d = static_cast<std::size_t>(std::lround(plan.echoDelay * fs));
        for (std::size_t n = d; n < mix.size(); ++n) mix[n] += plan.feedback * mix[n - d];
    }
    if (plan.loop)
        for (std::size_t n = frames; n < mix.size(); ++n) mix[n % frames] += mix[n];
    mix.resize(frames);

    double loudest = 0.0;
    for (double s : mix) loudest = std::max(loudest, std::fabs(s));
    const double scale = loudest > 1e-12 ? plan.peak / loudest : 0.0;
    std::vector<float> out(frames);
    for (std::size_t n = 0; n < frames; ++n)
        out[n] = static_cast<float>(std::clamp(mix[n] * scale, -1.0, 1.0));
    return out;
}

} // namespace

std::vector<float> SoundSynth::RenderSamples(const SynthParams& params, std::string_view name) {
    return Synthesize(Plan(params, name));
}

std::shared_ptr<const AudioClip> SoundSynth::Render(std::string name, const SynthParams& params) {
    std::vector<float> samples = RenderSamples(params, name);
    int rate = params.sampleRate;
    if (rate < 8000 || rate > 192000) rate = 44100;
    return AudioClip::FromFloat(std::move(name), rate, 1, std::move(samples));
}

std::shared_ptr<const AudioClip> SoundSynth::RenderWhenHeard(std::string name, const SynthParams& params) {
    SynthPlan plan = Plan(params, name);
    if (plan.frames == 0 || plan.frames > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return AudioClip::FromFloat(std::move(name), plan.rate, 1, {});
    const int rate = plan.rate;
    const auto frames = static_cast<int>(plan.frames);
    return AudioClip::Deferred(std::move(name), rate, frames,
                               [plan = std::move(plan)] { return Synthesize(plan); });
}

} // namespace eng
