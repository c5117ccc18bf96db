#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using eng::SoundSynth;
using eng::SynthParams;
using eng::SynthTrack;
using eng::SynthVoice;

SynthVoice Voice(const char* wave, float frequency, float length) {
    SynthVoice v;
    v.wave = wave;
    v.frequency = frequency;
    v.length = length;
    return v;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Upward zero crossings in [from, to) seconds: twice the frequency doubles them.
int Crossings(const std::vector<float>& s, double from, double to, int rate = 44100) {
    int count = 0;
    const auto a = static_cast<std::size_t>(from * rate), b = static_cast<std::size_t>(to * rate);
    for (std::size_t n = a + 1; n < b && n < s.size(); ++n)
        if (s[n - 1] < 0.0f && s[n] >= 0.0f) ++count;
    return count;
}

struct RenderCase {
    const char* label;
    SynthParams params;
    float seconds; // the length the render must have
};

std::vector<RenderCase> RenderCases() {
    std::vector<RenderCase> cases;
    {
        SynthParams p;
        p.voices = {Voice("sine", 440, 0.25f)};
        p.duration = 0.25f;
        cases.push_back({"sine", p, 0.25f});
    }
    {
        SynthParams p;
        SynthVoice v = Voice("square", 300, 0.3f);
        v.frequencyEnd = 900;
        v.lowpass = 4000;
        v.lowpassEnd = 300;
        v.resonance = 4;
        p.voices = {v};
        p.duration = 0.3f;
        cases.push_back({"square glide through a resonant sweep", p, 0.3f});
    }
    {
        SynthParams p;
        SynthVoice v = Voice("saw", 220, 0.2f);
        v.vibratoRate = 6;
        v.vibratoDepth = 1;
        p.voices = {v};
        p.duration = 0.2f;
        cases.push_back({"saw with vibrato", p, 0.2f});
    }
    {
        SynthParams p;
        SynthVoice v = Voice("noise", 0, 0.15f);
        v.lowpass = 3000;
        v.highpass = 400;
        p.voices = {v};
        p.duration = 0.15f;
        cases.push_back({"filtered noise", p, 0.15f});
    }
    {
        SynthParams p;
        p.voices = {Voice("triangle", 660, 0.1f)};
        p.echoDelay = 0.08f;
        p.echoFeedback = 0.9f;
        p.duration = 0.5f;
        cases.push_back({"triangle with a long echo, cut to the duration", p, 0.5f});
    }
    {
        SynthParams p;
        SynthTrack t;
        t.step = 0.1f;
        t.notes = "C4 E4 - G4 C5";
        t.voice = Voice("triangle", 440, 0.12f);
        p.tracks = {t};
        p.duration = 1.0f;
        cases.push_back({"a note track", p, 1.0f});
    }
    {
        // Voices far louder than full scale still come out inside [-1, 1].
        SynthParams p;
        SynthVoice a = Voice("square", 100, 0.2f), b = Voice("saw", 150, 0.2f);
        a.gain = b.gain = 50.0f;
        a.sustain = b.sustain = 1.0f;
        p.voices = {a, b};
        p.duration = 0.2f;
        p.peak = 1.0f;
        p.transpose = 7;
        cases.push_back({"loud voices", p, 0.2f});
    }
    return cases;
}

TEST(SoundSynthTest, RendersTheRequestedLengthInsideFullScale) {
    for (const RenderCase& c : RenderCases()) {
        SCOPED_TRACE(c.label);
        const std::vector<float> s = SoundSynth::RenderSamples(c.params, c.label);
        ASSERT_EQ(s.size(), static_cast<std::size_t>(std::lround(c.seconds * 44100.0)));
        for (float x : s) {
            ASSERT_TRUE(std::isfinite(x));
            ASSERT_LE(std::fabs(x), 1.0f);
        }
        // The mix is scaled so its loudest sample sits at the peak asked for.
        EXPECT_NEAR(Peak(s), std::min(c.params.peak, 1.0f), 1e-4f);
    }
}

TEST(SoundSynthTest, LengthFollowsTheVoicesWhenNoDurationIsGiven) {
    SynthParams p;
    SynthVoice late = Voice("sine", 500, 0.2f);
    late.start = 0.1f;
    p.voices = {Voice("sine", 300, 0.05f), late};
    EXPECT_EQ(SoundSynth::RenderSamples(p).size(), 13230u); // ends at 0.3 s

    p.echoDelay = 0.1f;
    p.echoFeedback = 0.5f; // seven repeats until below 1 %
    EXPECT_EQ(SoundSynth::RenderSamples(p).size(), static_cast<std::size_t>(std::lround(1.0 * 44100)));
}

TEST(SoundSynthTest, GlidesAndTransposeMoveThePitch) {
    SynthParams p;
    SynthVoice v = Voice("sine", 200, 1.0f);
    v.frequencyEnd = 800;
    v.sustain = 1.0f;
    v.release = 0.0f;
    p.voices = {v};
    const std::vector<float> glide = SoundSynth::RenderSamples(p);
    const int early = Crossings(glide, 0.0, 0.1), late = Crossings(glide, 0.9, 1.0);
    EXPECT_NEAR(early, 21, 2); // about 200..230 Hz
    EXPECT_NEAR(late, 75, 2);  // about 700..800 Hz

    p.voices[0].frequencyEnd = 0.0f;
    p.transpose = 12.0f;
    const std::vector<float> octave = SoundSynth::RenderSamples(p);
    EXPECT_NEAR(Crossings(octave, 0.2, 0.7), 200, 2); // 400 Hz over half a second
}

TEST(SoundSynthTest, NoiseIsDeterministicPerSeed) {
    SynthParams p;
    p.voices = {Voice("noise", 0, 0.05f)};
    p.seed = 7;
    const std::vector<float> a = SoundSynth::RenderSamples(p), b = SoundSynth::RenderSamples(p);
    EXPECT_EQ(a, b);
    p.seed = 8;
    EXPECT_NE(SoundSynth::RenderSamples(p), a);
}

TEST(SoundSynthTest, LoopsWrapTheirTailToTheStart) {
    SynthParams p;
    SynthVoice v = Voice("sine", 440, 0.1f);
    v.start = 0.15f;
    v.sustain = 1.0f;
    p.voices = {v};
    p.duration = 0.2f;
    const std::vector<float> once = SoundSynth::RenderSamples(p);
    p.loop = true;
    const std::vector<float> looped = SoundSynth::RenderSamples(p);
    ASSERT_EQ(once.size(), looped.size());
    const auto head = static_cast<std::size_t>(0.04 * 44100);
    const std::vector<float> onceHead(once.begin(), once.begin() + static_cast<long>(head));
    const std::vector<float> loopHead(looped.begin(), looped.begin() + static_cast<long>(head));
    EXPECT_EQ(Peak(onceHead), 0.0f); // the voice only starts at 0.15 s
    EXPECT_GT(Peak(loopHead), 0.1f); // its last 0.05 s sound again at the start
}

TEST(SoundSynthTest, NoteNames) {
    const struct {
        const char* note;
        float hz;
    } notes[] = {{"A4", 440.0f},    {"C4", 261.6256f}, {"A#4", 466.1638f}, {"Bb4", 466.1638f},
                 {"C0", 16.35160f}, {"B9", 15804.27f}, {"E2", 82.40689f}};
    for (const auto& n : notes) {
        SCOPED_TRACE(n.note);
        ASSERT_TRUE(SoundSynth::NoteFrequency(n.note).has_value());
        EXPECT_NEAR(*SoundSynth::NoteFrequency(n.note), n.hz, n.hz * 1e-5f);
    }
    for (const char* bad : {"", "A", "H4", "a4", "A10", "Ax4", "A#", "-"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SoundSynth::NoteFrequency(bad).has_value());
    }
}

TEST(SoundSynthTest, BadParametersAreLoggedAndRepaired) {
    struct Case {
        const char* label;
        SynthParams params;
        const char* logged;
        std::size_t frames; // 0: the render is empty
    };
    std::vector<Case> cases;
    {
        SynthParams p;
        p.voices = {Voice("sine", 440, 0.1f)};
        p.sampleRate = 0;
        cases.push_back({"sample rate 0", p, "sample rate 0", 4410});
    }
    {
        SynthParams p;
        p.voices = {Voice("wobble", 440, 0.1f)};
        cases.push_back({"unknown wave", p, "unknown wave 'wobble'", 4410});
    }
    {
        SynthParams p;
        p.voices = {Voice("sine", 440, 0.1f)};
        p.duration = -1.0f;
        cases.push_back({"negative duration", p, "negative", 4410});
    }
    {
        SynthParams p;
        p.voices = {Voice("sine", 0, 0.1f)};
        cases.push_back({"a tone without a frequency", p, "left out", 0});
    }
    {
        SynthParams p;
        cases.push_back({"nothing at all", p, "nothing to render", 0});
    }
    {
        SynthParams p;
        SynthTrack t;
        t.notes = "C4 Q9";
        t.voice = Voice("sine", 440, 0.1f);
        p.tracks = {t};
        cases.push_back({"a bad note rests", p, "'Q9' is no note name", 4410});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::LogCapture log;
        const std::vector<float> s = SoundSynth::RenderSamples(c.params, c.label);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.logged));
        EXPECT_EQ(s.size(), c.frames);
        for (float x : s) ASSERT_LE(std::fabs(x), 1.0f);
    }
}

TEST(SoundSynthTest, RenderMakesANamedMonoClip) {
    SynthParams p;
    p.voices = {Voice("sine", 440, 0.1f)};
    p.sampleRate = 22050;
    const auto clip = SoundSynth::Render("ping", p);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "ping");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->FrameCount(), 2205);

    eng::LogCapture log;
    const auto empty = SoundSynth::Render("nothing", SynthParams{});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsEmpty());
}

TEST(SoundSynthTest, ParametersReadFromJson) {
    const auto params =
        eng::FromJson<SynthParams>(R"({"duration":0.5,"voices":[{"wave":"noise","length":0.2}],)"
                                   R"("tracks":[{"step":0.1,"notes":"C4 D4","voice":{"wave":"square"}}]})");
    ASSERT_TRUE(params);
    EXPECT_FLOAT_EQ(params->duration, 0.5f);
    ASSERT_EQ(params->voices.size(), 1u);
    EXPECT_EQ(params->voices[0].wave, "noise");
    EXPECT_FLOAT_EQ(params->voices[0].attack, SynthVoice{}.attack); // missing keys keep defaults
    ASSERT_EQ(params->tracks.size(), 1u);
    EXPECT_EQ(params->tracks[0].voice.wave, "square");
}

} // namespace

namespace {

// A clip made to be rendered when heard has its length at once, says what it repairs at once,
// and renders the very samples of an eager render on the first read only.
TEST(SoundSynthTest, ClipsRenderedWhenHeardMatchEagerOnesAndLogBeforeTheFirstRead) {
    SynthParams p;
    p.voices = {Voice("sine", 440, 0.1f), Voice("wobble", 330, 0.05f)};
    p.tracks = {SynthTrack{0.05f, 0.05f, "C4 - E4", Voice("square", 1, 0.04f)}};
    p.echoDelay = 0.03f;
    p.echoFeedback = 0.4f;
    p.seed = 3;
    std::shared_ptr<const eng::AudioClip> eager;
    {
        eng::LogCapture log;
        eager = SoundSynth::Render("tone", p);
    }
    eng::LogCapture log;
    const std::shared_ptr<const eng::AudioClip> later = SoundSynth::RenderWhenHeard("tone", p);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "unknown wave 'wobble'")) << "checked when made";
    const std::size_t linesWhenMade = log.Lines().size();
    EXPECT_EQ(later->FrameCount(), eager->FrameCount());
    EXPECT_DOUBLE_EQ(later->Length(), eager->Length());
    EXPECT_EQ(later->SampleRate(), eager->SampleRate());
    EXPECT_FLOAT_EQ(later->Sample(100, 0), eager->Sample(100, 0));
    EXPECT_EQ(later->FloatSamples(), eager->FloatSamples());
    EXPECT_EQ(log.Lines().size(), linesWhenMade) << "rendering logs nothing more";

    EXPECT_TRUE(SoundSynth::RenderWhenHeard("silence", SynthParams{})->IsEmpty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "nothing to render"));
}

TEST(AudioClipDeferred, RendersOnceOnTheFirstReadCutOrPaddedToItsLength) {
    struct Case {
        std::vector<float> rendered;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {{0.5f, -0.5f, 0.25f}, {0.5f, -0.5f, 0.25f}},
        {{0.5f, -0.5f, 0.25f, 1.0f}, {0.5f, -0.5f, 0.25f}},
        {{0.5f}, {0.5f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        int renders = 0;
        auto clip = eng::AudioClip::Deferred("d", 8000, 3, [&] {
            ++renders;
            return c.rendered;
        });
        EXPECT_EQ(clip->FrameCount(), 3);
        EXPECT_EQ(renders, 0) << "nothing rendered before a read";
        EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.5f);
        EXPECT_EQ(clip->FloatSamples(), c.expected);
        EXPECT_EQ(renders, 1);
    }
}

} // namespace
