#pragma once
// Log lines a whole test world expects, for the ones it provokes all along (a fixture that
// leaves out a part the game has). While it lives, lines containing one of the fragments are
// taken; every other line is passed on when it ends, so the test still fails on it. A
// LogCapture opened inside takes its own lines first.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class ExpectedLog {
public:
    explicit ExpectedLog(std::vector<std::string> fragments);
    ~ExpectedLog();
    ExpectedLog(const ExpectedLog&) = delete;
    ExpectedLog& operator=(const ExpectedLog&) = delete;

private:
    std::vector<std::string> m_fragments;
    std::unique_ptr<eng::LogCapture> m_capture;
};

} // namespace testing_support
