#pragma once
// The executable's flags.

#include <cstdint>
#include <optional>
#include <string>

namespace bastion {

struct Options {
    bool headless = false;
    bool driver = false;
    /// The built-in player plays the game.
    bool autoplay = false;
    std::optional<long long> frames;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::optional<std::string> date; // YYYY-MM-DD
    std::optional<double> dt;
    /// "offscreen": draw every frame into an off-screen image (screenshots when headless).
    std::string render;
    /// The simulated ad network: fill, nofill, noshow, skip or instant.
    std::string ads = "fill";
    /// The scene to start in (default: the game's loading scene).
    std::string scene;
    /// Record the run to this file (see app/Replay.h).
    std::string record;
    /// Play this recording back instead of taking input; the run's own flags come from it.
    std::string replay;
    int screenWidth = 540;
    int screenHeight = 960;
};

struct ParseResult {
    /// -1: go on and run; otherwise exit with this code (0 for --help, 2 for bad arguments).
    int exitCode = -1;
    /// What to print (help text on stdout, or the one-line error on stderr).
    std::string message;
};

/// Parses argv into `options`.
ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options);

} // namespace bastion
