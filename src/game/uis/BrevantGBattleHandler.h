#pragma once
// The Battle tab of the home screen: pages through the worlds, previews their reward stages and
// starts the chosen one.

#include <vector>

#include "engine/core/Ref.h"
#include "game/uis/BrevantGTab.h"

namespace eng {
class Entity;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGBattleChestRewardMapNode;
class BrevantGBattleMapNode;
class BrevantGGameplayResources;

class BrevantGBattleHandler : public BrevantGTab {
public:
    /// The catalogs; while unset, the level manager's are used.
    eng::Ref<BrevantGGameplayResources> m_rsManager;
    /// The card of the viewed world.
    eng::Ref<BrevantGBattleMapNode> m_currMapNode;
    /// The battle button's label.
    eng::Ref<eng::Text> m_statusText;
    eng::Ref<eng::Button> m_battleButton;
    eng::Ref<eng::Button> m_prevMapButton;
    eng::Ref<eng::Button> m_nextMapButton;
    /// The reward stages: first chest, second chest, world clear.
    std::vector<eng::Ref<BrevantGBattleChestRewardMapNode>> m_chestNodes;

    /// Shows the viewed world (the current battle the first time), the paging buttons it
    /// allows, the battle button's state and the world's reward stages.
    void UpdateStatus() override;
    /// "BattleButton" starts the viewed world at its first wave, "NextMapButton" and
    /// "PrevMapButton" page, a "BattleChestRewardMapNode" opens that stage's rewards. Every
    /// click closes the open reward pop-ups first.
    void OnButtonClicked(eng::Button* button) override;
    /// Closes every reward pop-up.
    void HideChestRewards();
    /// The catalogs in use: m_rsManager, else the level manager's; null without either.
    const BrevantGGameplayResources* Catalogs() const;
    /// The viewed battle index (-1 before the first refresh).
    int ViewedIndex() const;

    /// Builds the tab's panel (stretched over `panels`) and returns it; m_tab is Battle.
    static BrevantGBattleHandler& Build(eng::Entity& panels);

private:
    void SetUpMap(int mapIndex);
};

} // namespace Brevant
