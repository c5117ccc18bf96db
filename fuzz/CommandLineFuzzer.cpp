// The command line: any arguments parse into options or give an exit code with a message; no
// argument ends the process another way.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzQuiet.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietLog();
    // Arguments are separated by NUL bytes, as the system hands them over.
    std::vector<std::string> args{"bastion"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    bastion::Options options;
    const bastion::ParseResult result =
        bastion::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
    if (result.exitCode > 0 && result.message.empty()) __builtin_trap();
    return 0;
}
