#include "support/Process.h"

#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "support/TempDir.h"

namespace testing_support {
namespace {

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

ProcessResult RunProcess(const std::string& executable, const std::vector<std::string>& args,
                         const std::string& input) {
    TempDir dir;
    auto in = dir.Path() / "stdin";
    auto out = dir.Path() / "stdout";
    auto err = dir.Path() / "stderr";
    std::ofstream(in) << input;
    std::string command = Quote(executable);
    for (const auto& a : args) command += " " + Quote(a);
    command += " <" + Quote(in.string()) + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    int status = std::system(command.c_str());
    ProcessResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadAll(out));
    for (std::string line; std::getline(lines, line);) result.stdoutLines.push_back(line);
    result.stderrText = ReadAll(err);
    return result;
}

} // namespace testing_support
