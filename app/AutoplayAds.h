#pragma once
// The built-in player and the ads: it waits while an ad or the notice before one is on screen,
// and, when the network fills videos (--ads fill or instant), takes the video offers a player
// would between fights: the doubled reward, the bonus x2 and, when nothing on the tray fits, one
// reroll by video per board.

namespace eng {
class Entity;
}

namespace Brevant {
class BrevantBoardHandler;
class BrevantGLevelManager;
} // namespace Brevant

namespace bastion {

class AutoplayAds {
public:
    /// An ad plays, its notice counts down or a video result is still on its way.
    static bool AdInTheWay();
    /// The network fills and completes videos, so offers are worth taking.
    static bool TakesVideos();

    /// Notes the battle's state (a new board visit allows a new reroll by video).
    void Observe(const Brevant::BrevantGLevelManager& level);
    /// A video offer on the topmost pages to tap now, or null.
    const eng::Entity* PageOffer(const Brevant::BrevantGLevelManager& level) const;
    /// The reroll button while it offers a video and none was taken on this board, or null.
    const eng::Entity* RerollOffer(Brevant::BrevantBoardHandler& board);
    /// The player tapped the reroll offer.
    void TookReroll() { ++m_rerollVideos; }

private:
    int m_rerollVideos = 0;
    bool m_onBoard = false;
};

} // namespace bastion
