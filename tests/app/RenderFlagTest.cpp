// --render: offscreen belongs to a headless run, software and gpu to a window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Calls the parser directly, without starting the executable, so the outcome and the message can
// be checked for each row.
TEST(RenderFlag, EachValueGoesWithItsKindOfRun) {
    struct Case {
        std::vector<const char*> args;
        int exitCode; // -1: the run goes on
    };
    // The last row leaves out --headless, so its refusal comes from the unknown value and not from
    // the kind of run.
    const Case cases[] = {
        {{"--headless", "--render", "offscreen"}, -1},
        {{"--render", "software"}, -1},
        {{"--render", "gpu"}, -1},
        {{"--headless", "--render", "software"}, 2},
        {{"--headless", "--render", "gpu"}, 2},
        {{"--render", "vulkan"}, 2},
    };
    for (const Case& c : cases) {
        // The first entry stands for the program name, as in a real argv.
        std::vector<const char*> argv{"bastion"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        // Fresh options for each row keep a value parsed earlier from satisfying a later check.
        bastion::Options options;
        const bastion::ParseResult r =
            bastion::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.message;
        if (c.exitCode == -1) {
            // Relies on every accepted row ending with its --render value; a new row with another
            // flag last would compare the wrong word.
            EXPECT_EQ(options.render, c.args.back());
        } else {
            EXPECT_NE(r.message.find("--render"), std::string::npos) << r.message;
        }
    }
}

} // namespace
