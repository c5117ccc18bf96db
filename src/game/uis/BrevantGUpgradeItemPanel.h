#pragma once
// What the skin and the skill panels do alike: find the catalogs, mark the selected tile, and buy
// the selected item's next level (both currencies or nothing, then the level, a pulse and the
// upgrade sound).

#include <vector>

#include "engine/core/Ref.h"

namespace Brevant {

class BrevantGGameplayResources;
class BrevantGStatusButtonHelper2;

class BrevantGUpgradeItemPanel {
public:
    static constexpr const char* NOT_ENOUGH_LOG = "Not Enough Coins";
    static constexpr const char* UPGRADE_SOUND = "shop_upgrade";

    /// `own` when set, else the level manager's catalogs; null without either.
    static BrevantGGameplayResources* Catalogs(const eng::Ref<BrevantGGameplayResources>& own);

    /// The current tile shows its selected frame, every other one not.
    template <class Node>
    static void MarkSelected(const std::vector<eng::Ref<Node>>& nodes, const Node* current) {
        for (const auto& ref : nodes) {
            Node* node = ref.Get();
            if (!node) continue;
            if (node == current)
                node->SetSelected();
            else
                node->ResetSelected();
        }
    }

    /// Charges the prices the info board shows for the item's next level and raises it; an item
    /// at its top is not charged. False (with the log line) when the prices cannot be paid.
    template <class Desc, class Info>
    static bool Buy(const Desc* desc, Info* info) {
        if (!desc || !info || desc->IsReachMax()) return false;
        info->UpdateStatus(); // the prices of the level shown now
        if (!Charge(info->m_buttonHelper)) return false;
        desc->Upgrade();
        PlayUpgradeSound();
        return true;
    }

private:
    static bool Charge(const eng::Ref<BrevantGStatusButtonHelper2>& price);
    static void PlayUpgradeSound();
};

} // namespace Brevant
