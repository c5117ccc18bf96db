#pragma once
// Recorded runs. A recording holds how a run started (seed, clock, the flags that change play,
// the whole preferences table) and every input event the game took, by frame; played back it
// ends in the same state. A state hash (of the driver's snapshot and of the stored progress),
// written every 60 frames and at the end, says whether and where a playback parts from it.
//
// The file is text, one item per line, so it can be read and diffed:
//     bastion-replay 1
//     seed 7
//     clock 1767096000000
//     flags {"dt":0.016666666666666666,"screen":[540,960],...}
//     pref int "KEY" 3                 (also float, string; key and strings JSON-quoted)
//     screen 0 540 960                 (frame, size; each change of the screen size)
//     dt 12 0.016                      (frame, frame time; each change, for window runs)
//     input 12 down 270 480            (frame, down|move|up|back, screen point)
//     hash 60 9f2c...                  (frame, state hash after it)
//     end 2000 9f2c...

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Input.h"

namespace bastion {

struct Recording {
    static constexpr int VERSION = 1;
    static constexpr long long HASH_EVERY = 60;

    struct Pref {
        std::string kind; // "int", "float" or "string"
        std::string key;
        nlohmann::json value;
    };
    struct Input {
        long long frame = 0;
        eng::InputEvent event;
    };
    struct FrameTime {
        long long frame = 0;
        double dt = 0.0;
    };
    struct ScreenSize {
        long long frame = 0;
        int width = 0;
        int height = 0;
    };
    struct Hash {
        long long frame = 0;
        std::string hash;
    };

    std::uint64_t seed = 0;
    std::int64_t clockStartMs = 0;
    /// The flags that change play (dt, screen, render, ads), as the run had them.
    nlohmann::json flags = nlohmann::json::object();
    std::vector<Pref> prefs;
    std::vector<ScreenSize> screens;
    std::vector<FrameTime> frameTimes;
    std::vector<Input> inputs;
    std::vector<Hash> hashes;
    long long endFrame = -1;
    std::string endHash;

    std::string ToText() const;
    /// Nullopt with `error` (naming the line) when the text is not a recording this build reads.
    static std::optional<Recording> FromText(const std::string& text, std::string& error);
};

/// Hash of the driver's state snapshot (without the built-in player's flag, which a playback
/// does not run) and of every stored preference: 16 hex digits.
std::string StateHash();

/// Every stored preference, in key order.
std::vector<Recording::Pref> DumpPrefs();
/// Replaces the store's whole content with `prefs`.
void RestorePrefs(const std::vector<Recording::Pref>& prefs);

/// Records a run: taps the engine's input from construction on.
class ReplayRecorder {
public:
    ReplayRecorder(std::string path, Recording start);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Before frame `frame` (0-based) runs with frame time `dt`.
    void BeforeFrame(long long frame, double dt);
    /// After `framesRun` frames have run.
    void AfterFrame(long long framesRun);
    /// Writes the file with the final hash; prints the hash. False with `error` when the file
    /// could not be written.
    bool Finish(long long framesRun, std::string& error);

private:
    std::string m_path;
    Recording m_rec;
    long long m_frame = 0;
    std::optional<double> m_lastDt;
    int m_width = -1;
    int m_height = -1;
    bool m_finished = false;
};

/// Plays a recording back: feeds its inputs at their frames and checks its hashes.
class ReplayPlayer {
public:
    explicit ReplayPlayer(Recording rec);

    /// Before frame `frame` runs: queues its inputs, applies a screen change.
    void BeforeFrame(long long frame);
    /// The frame time frame `frame` had (the recording's fixed step otherwise).
    double FrameTime(long long frame) const;
    /// After `framesRun` frames: compares the state hash when the recording has one there.
    void AfterFrame(long long framesRun);
    bool Done(long long framesRun) const { return framesRun >= m_rec.endFrame; }
    /// Prints the result; 0 when every hash agreed, 1 when the playback parted from the recording.
    int Finish(long long framesRun);

    std::uint64_t Seed() const { return m_rec.seed; }
    std::int64_t ClockStartMs() const { return m_rec.clockStartMs; }
    const std::vector<Recording::Pref>& Prefs() const { return m_rec.prefs; }

    /// The first frame whose hash differed, or -1.
    long long FirstMismatch() const { return m_firstMismatch; }

private:
    Recording m_rec;
    std::size_t m_nextInput = 0;
    std::size_t m_nextHash = 0;
    std::size_t m_nextScreen = 0;
    long long m_firstMismatch = -1;
};

} // namespace bastion
