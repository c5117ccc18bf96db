#pragma once
// The shop panel of the home screen: the shop's pack groups one under the other, each a titled
// row of pack cards bought with diamonds at a tap. An unaffordable pack answers with the notice
// "Not Enough" and the diamond symbol; every buy button stays touchable.

#include <vector>

#include "engine/core/Ref.h"
#include "game/uis/BrevantGTab.h"

namespace eng {
class Entity;
}

namespace Brevant {

class BrevantGGameplayResources;
class BrevantGShopItemResources;
class BrevantGShopListNode;

class BrevantGShopHandler : public BrevantGTab {
public:
    /// Rows the panel is built with (one per group the shop shows), and cards per row.
    static constexpr int ROW_COUNT = 4;
    static constexpr int CARDS_PER_ROW = 3;

    eng::Ref<BrevantGGameplayResources> m_rsManager;
    /// The shop catalog.
    eng::Ref<BrevantGShopItemResources> m_itemResources;
    /// The group rows, top to bottom.
    std::vector<eng::Ref<BrevantGShopListNode>> m_nodes;

    /// Fills the rows from the top with the catalog's shown groups (kind 0 is skipped) and hides
    /// the rest.
    void SetUp(BrevantGHomeMenu* homeMenu) override;
    /// A tap on a pack's "ShopItemBuyButton" buys that pack; every other button is ignored.
    void OnButtonClicked(eng::Button* button) override;

    /// Builds the panel for `tab` stretched over `panels`, with its catalog loaded from the
    /// shipped shop file.
    static BrevantGShopHandler& Build(eng::Entity& panels, Tab tab);
};

} // namespace Brevant
