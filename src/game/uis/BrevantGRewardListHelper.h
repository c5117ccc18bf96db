#pragma once
// A row of reward nodes inside another menu (the pause menu shows what ending the battle now
// would pay): each positive amount goes to the next node, and the shown nodes line up centred.

#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Entity;
class RectTransform;
} // namespace eng

namespace Brevant {

class BrevantGGameplayResources;
class BrevantGRewardNode;

class BrevantGRewardListHelper : public eng::Component {
public:
    /// Gap between the centres of neighbouring nodes.
    static constexpr float NODE_SPACING = 60.0f;
    /// The holder's width beyond the outer centres.
    static constexpr float HOLDER_MARGIN = 90.0f;

    std::vector<eng::Ref<BrevantGRewardNode>> m_nodes;
    /// The box behind the row.
    eng::Ref<eng::RectTransform> m_holderRect;

    /// Fills the row from amounts indexed by Currency; false (every node hidden when there
    /// were amounts to walk) when nothing is positive.
    bool ShowReward(const std::vector<int>& amounts, const BrevantGGameplayResources* resources);
    /// The same, and the holder is sized to the shown nodes.
    bool ShowReward(const std::vector<int>& amounts, int battleIndex,
                    const BrevantGGameplayResources* resources);
    /// The amounts of currencies 0..4 as the row holds them.
    std::vector<int> GetRewardList() const;
    /// The amount of the first node of that currency, else 0.
    int GetRewardAmount(Currency currency) const;
    /// Some node holds a positive amount.
    bool HaveReward() const;

    /// Where a set of amounts went: the nodes shown, in row order, and what found no node.
    struct Placement {
        std::vector<BrevantGRewardNode*> shown;
        std::vector<std::pair<Currency, int>> unplaced;
    };
    /// Hides every node, then gives each positive amount (in currency order) to the next node
    /// and lines the shown ones up centred, `spacing` apart, at height `y` (kept when empty).
    static Placement PlaceRewards(const std::vector<eng::Ref<BrevantGRewardNode>>& nodes,
                                  const std::vector<int>& amounts, const BrevantGGameplayResources* resources,
                                  float spacing, std::optional<float> y);

    /// A row of one node per currency centred at `pos` under `parent`, on a holder box.
    static BrevantGRewardListHelper& Build(eng::Entity& parent, glm::vec2 pos);

private:
    /// Fills and lines up the nodes; the number shown, or -1 for no amounts at all.
    int Fill(const std::vector<int>& amounts, const BrevantGGameplayResources* resources);
};

} // namespace Brevant
