#pragma once
// A programming error the engine refuses: development builds stop at the assert, whose output
// must match `death`; release builds, where the assert is compiled out, log a line at `level`
// containing `line` and carry on (no `line`: nothing safe to run without the assert).

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace testing_support {

inline void ExpectRefused(const std::function<void()>& misuse, const std::string& death,
                          eng::LogLevel level = eng::LogLevel::Error, const char* line = nullptr) {
#if defined(BASTION_ASSERTS)
    (void)level;
    (void)line;
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child starts afresh, whatever ran before
    EXPECT_DEATH(misuse(), death);
#else
    (void)death;
    if (!line) return;
    eng::LogCapture log;
    misuse();
    EXPECT_TRUE(log.Contains(level, line))
        << "expected a " << eng::LogLevelName(level) << " line with: " << line;
#endif
}

} // namespace testing_support
