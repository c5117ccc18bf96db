#pragma once
// How much the log says once the game has started. Development and test builds keep every line;
// release builds drop the info chatter but keep warnings and errors, so a damaged save or a write
// that failed on a full disk still leaves a trace for whoever looks into a player's report.

namespace Brevant::TAVIK {

class BrevantTAVIKLogPolicy {
public:
    BrevantTAVIKLogPolicy() = delete;

    /// True in release builds (tests may switch it to see what a release start-up does).
    static bool s_releaseBuild;

    /// Called by the start-up loaders: in a release build, the log keeps warnings and errors only.
    static void ApplyAtStartUp();
};

} // namespace Brevant::TAVIK
