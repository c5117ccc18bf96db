// Bastion Blocks: the game executable.

#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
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
