#pragma once
// The built-in player and the ads: it waits while an ad or the notice before one is on screen,
// and, when the network fills videos (--ads fill or instant), takes the video offers a player
// would between fights: the doubled reward and the bonus x2 (the board player decides on rerolls by
// video itself).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace Brevant {
class BrevantGLevelManager;
} // namespace Brevant

namespace bastion {

class AutoplayAds {
public:
    /// An ad plays, its notice counts down or a video result is still on its way.
    static bool AdInTheWay();
    /// The network fills and completes videos, so offers are worth taking.
    static bool TakesVideos();

    /// A video offer on the topmost pages to tap now, or null.
    const eng::Entity* PageOffer(const Brevant::BrevantGLevelManager& level) const;

private:
    /// The entities a page's offer names find below it (null: none), kept while nothing below
    /// the page changes: the pages are looked through every frame.
    struct Found {
        eng::Ref<eng::Entity> page;
        std::uint64_t version = 0;
        std::array<eng::Ref<eng::Entity>, 2> offers;
    };
    const Found& OffersBelow(const eng::Entity& page) const;
    mutable std::vector<Found> m_found;
};

} // namespace bastion
