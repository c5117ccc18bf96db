#pragma once
// Per-installation data of the framework: how many times the game has been started.

namespace Brevant::TAVIK {

class BrevantTAVIKUserData {
public:
    /// Head of every key of the studio's games.
    static constexpr const char* GAME_TAG = "fernwick_";
    /// Head of the framework's keys.
    static constexpr const char* TAG = "fernwick_tavik_";
    /// Number of game starts (int, 0 when absent).
    static constexpr const char* s_GAME_RUN = "fernwick_tavik_game_run";

    /// The stored start count.
    static int GetGameRun();
    /// Counts one more start; the first scene's loader calls it once per run.
    static void OpenGame();
};

} // namespace Brevant::TAVIK
