#pragma once
// The built-in player's moves on the board, robust to any tray: it remembers which drops came
// back to the tray and tries the other shapes and cells, skips shapes it cannot reach on the
// screen, rerolls (free, then for Stars, then for a video when one is loaded), starts the battle
// when it can, and when nothing at all is possible for long, gives the wave up through the pause
// menu, so that it never stands still.

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Entity;
}

namespace Brevant {
class BrevantBoardHandler;
class BrevantGirdShape;
} // namespace Brevant

namespace bastion {

class BoardPlay {
public:
    struct Move {
        enum class Kind { Wait, Drag, Tap };
        Kind kind = Kind::Wait;
        glm::vec2 from{0.0f}; // engine screen points (bottom-left origin)
        glm::vec2 to{0.0f};
        const eng::Entity* target = nullptr; // for a tap
        std::string what;
        bool drop = false;   // a tray shape goes onto the board
        bool battle = false; // the battle button
    };

    /// Idle frames on the board (nothing possible) before the failed drops are tried again.
    static constexpr int RETRY_FRAMES = 120;
    /// Idle frames on the board before the wave is given up through the pause menu.
    static constexpr int GIVE_UP_FRAMES = 900;

    /// The next move on the board (Wait while it settles or nothing is possible yet).
    Move Next(Brevant::BrevantBoardHandler& board);
    /// Pages over the board that belong to the board play (the pause menu, the reward menu of a
    /// given-up wave): the tap that closes or continues them, or Wait when none is open.
    Move Pages();
    /// The game left the board: a new board starts with a clean slate.
    void LeftBoard();

    /// Drops that came back to the tray so far (for logs and tests).
    long long FailedDrops() const { return m_failedDrops; }
    /// Waves given up because nothing could be played.
    long long GiveUps() const { return m_giveUps; }

private:
    // A drop as the player makes it: which shape (by name), pressed where (whole screen points),
    // onto which anchor cell. Not the shape object: one that comes back to the tray may be a new
    // one in its place, and pressing where two shapes overlap may pick up the other.
    using Attempt = std::tuple<std::string, int, int, int>;

    Move DropMove(Brevant::BrevantBoardHandler& board);
    Move Idle();

    std::vector<std::string> m_tray; // the tray the failures belong to: its shapes' names, sorted
    std::set<Attempt> m_failed;
    Attempt m_pending{"", 0, 0, -1};
    int m_trayBeforeDrop = -1;
    int m_idleFrames = 0;
    bool m_givingUp = false;
    long long m_failedDrops = 0;
    long long m_giveUps = 0;
};

} // namespace bastion
