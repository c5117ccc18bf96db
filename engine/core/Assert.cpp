#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace eng::detail {

void AssertFailed(const char* file, int line, const char* condition, std::string_view message) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %.*s\n", file, line, condition,
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

} // namespace eng::detail
