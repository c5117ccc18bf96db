#pragma once
// The info board of the skin panel: the selected slot's icon, name and level, its bonus now and
// what the next level adds, and the button that charges coins and skin parts for that level.

#include "engine/core/Ref.h"
#include "game/uis/BrevantGUpgradeItemInfo.h"

namespace eng {
class Entity;
}

namespace Brevant {

class BrevantGCharSkinNode;

class BrevantGCharSkinUpgradeInfo : public BrevantGUpgradeItemInfo {
public:
    eng::Ref<BrevantGCharSkinNode> m_currNode;
    /// The block of the from- and to-level pictures; the skin board keeps it hidden.
    eng::Ref<eng::Entity> m_upgradeNodesBlock;

    /// Shows that slot.
    void ShowUpgrade(BrevantGCharSkinNode* node);
    /// Refreshes the board from the store; hidden without a slot.
    void UpdateStatus();
};

} // namespace Brevant
