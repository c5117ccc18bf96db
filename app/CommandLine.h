#pragma once
// The executable's flags.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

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
    /// "offscreen": draw every frame into an off-screen image (screenshots when headless);
    /// "software" or "gpu": how a window draws (empty: chosen at start, see eng::WindowDrawing).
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

// Numbers on the command line are plain decimal: no octal or hexadecimal prefixes (010 is ten), no
// sign unless the value may be negative, finite and within the flag's range; anything else is
// refused rather than read as something else.
template <class T>
std::optional<T> ParseDecimal(std::string_view text, T min, T max) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        // Digits, a point and an exponent only (no "nan", "inf" or hexadecimal), read in the
        // classic locale; floating-point from_chars is missing from some standard libraries.
        if (text.find_first_not_of("0123456789.eE-+") != std::string_view::npos) return std::nullopt;
        std::istringstream in{std::string(text)};
        in.imbue(std::locale::classic());
        in >> value;
        if (!in || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    } else {
        const std::from_chars_result read =
            std::from_chars(text.data(), text.data() + text.size(), value, 10);
        if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

/// Parses argv into `options`.
ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options);

} // namespace bastion
