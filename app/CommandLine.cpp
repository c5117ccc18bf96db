#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "engine/core/Clock.h"

namespace bastion {

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options) {
    CLI::App app{"Bastion Blocks: merge blocks on the board, defend the castle."};
    app.set_version_flag("--version", "Bastion Blocks 0.1");

    app.add_flag("--headless", options.headless, "No window; fixed frame time and a virtual clock");
    app.add_flag("--driver", options.driver,
                 "Read JSON commands from standard input, answer on standard output");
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {0, app.help()};
    } catch (const CLI::CallForVersion&) {
        return {0, "Bastion Blocks 0.1"};
    } catch (const CLI::ParseError& e) {
        return {2, std::string("bastion: ") + e.what() + " (see --help)"};
    }
    return {};
}

} // namespace bastion
