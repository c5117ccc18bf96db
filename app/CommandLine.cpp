#include "app/CommandLine.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/AdNetworkSetup.h"
#include "engine/core/Clock.h"

namespace bastion {

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options) {
    CLI::App app{"Bastion Blocks: merge blocks on the board, defend the castle."};
    app.set_version_flag("--version", "Bastion Blocks 0.1");

    app.add_flag("--headless", options.headless, "No window; fixed frame time and a virtual clock");
    app.add_flag("--driver", options.driver,
                 "Read JSON commands from standard input, answer on standard output");
    app.add_flag("--autoplay", options.autoplay,
                 "A built-in player plays: places and merges shapes, starts battles, closes menus");
    app.add_option("--frames", options.frames, "Run this many frames, then exit")
        ->check([](const std::string& text) -> std::string {
            return text.find_first_not_of("0123456789") == std::string::npos && !text.empty()
                       ? std::string()
                       : "expected a whole number of frames";
        });
    app.add_option("--seed", options.seed, "Seed of the shared random generator");
    app.add_option("--data-dir", options.dataDir, "Where the preferences database lives");
    app.add_option("--date", options.date, "The local date the game sees (YYYY-MM-DD)")
        ->check([](const std::string& text) -> std::string {
            auto d = eng::DateTime::Parse(text);
            if (!d || text.size() != 10) return "expected a date as YYYY-MM-DD";
            return {};
        });
    app.add_option("--dt", options.dt, "Fixed frame time in seconds when headless")
        ->check(CLI::Range(0.0001, 1.0));

    app.add_option("--ads", options.ads, "Simulated ad network: fill, nofill, noshow, skip or instant")
        ->check(CLI::IsMember(std::vector<std::string>(std::begin(kAdModes), std::end(kAdModes))));
    app.add_option("--render", options.render, "offscreen: draw into an off-screen image")
        ->check(CLI::IsMember({"offscreen"}));
    app.add_option("--scene", options.scene,
                   "Start in this scene (e.g. UiTestScene) instead of the loading scene");
    std::string screen;
    app.add_option("--screen", screen, "Window or off-screen size in pixels, WxH (default 540x960)")
        ->check([](const std::string& text) -> std::string {
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 ||
                h > 8192)
                return "expected WxH with sides from 16 to 8192 pixels";
            return {};
        });

    app.add_option("--record", options.record, "Record the run to FILE, to be played back with --replay");
    app.add_option("--replay", options.replay,
                   "Play the recording FILE back (its seed, flags and progress; a scratch data folder)")
        ->check(CLI::ExistingFile)
        ->excludes("--record")
        ->excludes("--autoplay")
        ->excludes("--driver")
        ->excludes("--data-dir");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {0, app.help()};
    } catch (const CLI::CallForVersion&) {
        return {0, "Bastion Blocks 0.1"};
    } catch (const CLI::ParseError& e) {
        return {2, std::string("bastion: ") + e.what() + " (see --help)"};
    }
    if (!screen.empty()) std::sscanf(screen.c_str(), "%dx%d", &options.screenWidth, &options.screenHeight);
    return {};
}

} // namespace bastion
