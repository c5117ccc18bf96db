#pragma once
// Fuzz targets feed damaged data on purpose, so the lines it logs are expected: they go nowhere,
// which keeps the runs fast. Construct one at the start of each input.

#include "engine/core/Log.h"

namespace fuzzing {

inline void QuietLog() {
    static const bool quiet = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
}

} // namespace fuzzing
