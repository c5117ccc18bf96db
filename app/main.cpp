// Bastion Blocks: the game executable.

#include <cstdio>
#include <string_view>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/Sim.h"

int main(int argc, char** argv) {
    // Tools that share the game's code but not its flags.
    if (argc >= 2 && std::string_view(argv[1]) == "sim") return bastion::SimMain(argc - 1, argv + 1);
    if (argc >= 2 && std::string_view(argv[1]) == "sim-run") return bastion::SimRunMain(argc - 1, argv + 1);
    bastion::Options options;
    bastion::ParseResult parsed = bastion::ParseCommandLine(argc, argv, options);
    if (parsed.exitCode >= 0) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
#ifdef __EMSCRIPTEN__
    // The browser runs frames after main has given control back: the runner stays.
    bastion::GameRunner& runner = *new bastion::GameRunner(options);
#else
    bastion::GameRunner runner(options);
#endif
    return runner.Run();
}
