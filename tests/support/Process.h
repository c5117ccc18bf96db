#pragma once
// Runs the game executable with arguments and standard input, collecting its output lines.

#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1;
    std::vector<std::string> stdoutLines;
    std::string stderrText;
};

/// Runs `executable args...` with `input` on standard input; waits for it to end.
ProcessResult RunProcess(const std::string& executable, const std::vector<std::string>& args,
                         const std::string& input);

} // namespace testing_support
