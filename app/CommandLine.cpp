/*
 * Turns the command line into an Options struct, with CLI11 handling syntax and help and stricter
 * checks added for numbers, dates and sizes. ParseCommandLine binds the flags to the caller's
 * Options, so the parse writes straight into it and a refused command line can leave it partly
 * filled. Library exceptions become a ParseResult with an exit code and a message. Checks that
 * need two flags, and the split of the screen size into two fields, wait until the parse is over.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/AdNetworkSetup.h"
#include "engine/core/Clock.h"

namespace bastion {
namespace {

template <class T>
std::string RangeText(T min, T max) {
    // std::to_string prints six decimals for a double; the stream gives "0.0001 to 1" for --dt
    // rather than "0.000100 to 1.000000".
    if constexpr (std::is_floating_point_v<T>) {
        std::ostringstream out;
        out << min << " to " << max;
        return out.str();
    } else {
        return std::to_string(min) + " to " + std::to_string(max);
    }
}

// A flag taking one decimal number; a value that ParseDecimal refuses ends parsing with a message
// that names the flag, the range and the value given.
template <class T>
CLI::Option* AddDecimal(CLI::App& app, const std::string& name, std::optional<T>& into, T min, T max,
                        const std::string& help) {
    // The value is taken as text so that ParseDecimal decides what counts as a number, not the
    // library's own conversion. The callback runs during app.parse, after this function has
    // returned, so name, min and max are copied, and the field behind `into` must outlive the
    // parse.
    return app.add_option_function<std::string>(
        name,
        [&into, name, min, max](const std::string& text) {
            into = ParseDecimal<T>(text, min, max);
            if (!into)
                throw CLI::ValidationError(
                    name, "expected a decimal number from " + RangeText(min, max) + ", not '" + text + "'");
        },
        help);
}

// "WxH" with decimal sides from 16 to 8192 pixels.
std::optional<std::pair<int, int>> ParseScreen(std::string_view text) {
    // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" as the
    // height, which is refused because ParseDecimal must use up the whole text. An empty side is
    // refused too.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParseDecimal<int>(text.substr(0, x), 16, 8192);
    auto h = ParseDecimal<int>(text.substr(x + 1), 16, 8192);
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}

} // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options) {
    CLI::App app{"Bastion Blocks: merge blocks on the board, defend the castle."};
    app.set_version_flag("--version", "Bastion Blocks 0.1");

    app.add_flag("--headless", options.headless, "No window; fixed frame time and a virtual clock");
    app.add_flag("--driver", options.driver,
                 "Read JSON commands from standard input, answer on standard output");
    app.add_flag("--autoplay", options.autoplay,
                 "A built-in player plays: places and merges shapes, starts battles, closes menus");
    AddDecimal<long long>(app, "--frames", options.frames, 0, std::numeric_limits<long long>::max(),
                          "Run this many frames, then exit");
    // The field is unsigned and from_chars takes no minus sign for such a type, so "-1" is refused
    // instead of wrapping round to a huge seed.
    AddDecimal<std::uint64_t>(app, "--seed", options.seed, 0, std::numeric_limits<std::uint64_t>::max(),
                              "Seed of the shared random generator");
    app.add_option("--data-dir", options.dataDir, "Where the preferences database lives");
    app.add_option("--date", options.date, "The local date the game sees (YYYY-MM-DD)")
        ->check([](const std::string& text) -> std::string {
            // Digits exactly where the pattern has them: no signs or spaces inside the fields.
            const bool shape = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                               std::all_of(text.begin(), text.end(), [i = 0](char c) mutable {
                                   const bool dash = i == 4 || i == 7;
                                   ++i;
                                   return dash || std::isdigit(static_cast<unsigned char>(c));
                               });
            if (!shape || !eng::DateTime::Parse(text)) return "expected a date as YYYY-MM-DD";
            return {};
        });
    AddDecimal<double>(app, "--dt", options.dt, 0.0001, 1.0, "Fixed frame time in seconds when headless");

    app.add_option("--ads", options.ads, "Simulated ad network: fill, nofill, noshow, skip or instant")
        ->check(CLI::IsMember(std::vector<std::string>(std::begin(kAdModes), std::end(kAdModes))));
    app.add_option("--render", options.render,
                   "offscreen: draw into an off-screen image (headless); software or gpu: how the window "
                   "draws (default: the GPU unless its GL rasterises on the CPU)")
        ->check(CLI::IsMember({"offscreen", "software", "gpu"}));
    app.add_option("--scene", options.scene,
                   "Start in this scene (e.g. UiTestScene) instead of the loading scene");
    std::string screen;
    app.add_option("--screen", screen, "Window or off-screen size in pixels, WxH (default 540x960)")
        ->check([](const std::string& text) -> std::string {
            return ParseScreen(text) ? std::string() : "expected WxH with sides from 16 to 8192 pixels";
        });

    app.add_option("--record", options.record, "Record the run to FILE, to be played back with --replay");
    // excludes() looks the other flags up by name, so those four must already be registered when
    // this runs.
    app.add_option("--replay", options.replay,
                   "Play the recording FILE back (its seed, flags and progress; a scratch data folder)")
        ->check(CLI::ExistingFile)
        ->excludes("--record")
        ->excludes("--autoplay")
        ->excludes("--driver")
        ->excludes("--data-dir");

    // The help and version exceptions derive from ParseError, so their handlers must come before
    // the general one; otherwise --help would exit with 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {0, app.help()};
    } catch (const CLI::CallForVersion&) {
        return {0, "Bastion Blocks 0.1"};
    } catch (const CLI::ParseError& e) {
        return {2, std::string("bastion: ") + e.what() + " (see --help)"};
    }
    if (options.headless && (options.render == "software" || options.render == "gpu"))
        return {2, "bastion: --render " + options.render +
                       " is for a window; without one use --render offscreen"};
    // Without --screen the text is empty and has no x, so the defaults in Options stay. A value
    // that was given has already passed the same parser in the check above.
    if (auto size = ParseScreen(screen)) {
        options.screenWidth = size->first;
        options.screenHeight = size->second;
    }
    return {};
}

} // namespace bastion
