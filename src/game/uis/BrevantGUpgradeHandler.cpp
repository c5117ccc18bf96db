/*
 * Offers unit unlocks, a food production upgrade and a base health upgrade on one panel.
 * OnButtonClicked passes a click to the node that owns the purchase and then refreshes the whole
 * panel through UpdateStatus, so no node has to tell the others that something was bought. SetUp
 * links the home menu, from which Catalogs picks up the current catalog before each refresh.
 */
#include "game/uis/BrevantGUpgradeHandler.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/uis/BrevantGFoodBaseHealthNode.h"
#include "game/uis/BrevantGFoodProductionNode.h"
#include "game/uis/BrevantGHomeMenu.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGUnlockEnemyNode.h"

namespace Brevant {

// A home menu without a catalog leaves m_rsManager as it was, so an earlier value is not lost.
void BrevantGUpgradeHandler::SetUp(BrevantGHomeMenu* homeMenu) {
    m_homeMenu = homeMenu;
    if (homeMenu && homeMenu->m_rsManager) m_rsManager = homeMenu->m_rsManager;
}

BrevantGGameplayResources* BrevantGUpgradeHandler::Catalogs() {
    // Each battle scene brings its own catalog; the home menu follows it.
    if (const BrevantGHomeMenu* home = m_homeMenu.Get(); home && home->m_rsManager)
        m_rsManager = home->m_rsManager;
    return m_rsManager.Get();
}

// Only the unlock nodes are given the catalog, which may be null; the food and health nodes update
// without it.
void BrevantGUpgradeHandler::UpdateStatus() {
    const BrevantGGameplayResources* catalogs = Catalogs();
    for (const auto& ref : m_unlockEnemyNodes)
        if (BrevantGUnlockEnemyNode* node = ref.Get()) node->UpdateStatus(catalogs);
    if (BrevantGFoodProductionNode* food = m_foodProductionNode.Get()) food->UpdateAmount();
    if (BrevantGFoodBaseHealthNode* health = m_healthUpgradeNode.Get()) health->UpdateAmount();
}

void BrevantGUpgradeHandler::OnButtonClicked(eng::Button* button) {
    if (!button) return;
    const std::string& name = button->GetEntity().Name();
    if (name == BrevantGUnlockEnemyNode::BUTTON_NAME) {
        // Several unlock buttons share one name, so the unit is found by walking up from the
        // clicked button to its node. Food and health exist once each and are reached through the
        // stored references.
        if (BrevantGUnlockEnemyNode* node =
                button->GetEntity().GetComponentInParent<BrevantGUnlockEnemyNode>())
            node->Unlock();
    } else if (name == BrevantGFoodProductionNode::BUTTON_NAME) {
        if (BrevantGFoodProductionNode* food = m_foodProductionNode.Get()) food->Upgrade();
    } else if (name == BrevantGFoodBaseHealthNode::BUTTON_NAME) {
        if (BrevantGFoodBaseHealthNode* health = m_healthUpgradeNode.Get()) health->Upgrade();
    }
    // Every node is refreshed, not just the clicked one, since a purchase can change what the
    // others may still afford.
    UpdateStatus();
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

using Kit = BrevantGUiKit;

constexpr float kUnitsTitleY = 262.0f;
constexpr float kUnitsY = 132.0f;
constexpr float kUnitGap = 170.0f;
constexpr float kFoodY = -64.0f;
constexpr float kHealthY = -212.0f;

} // namespace

// Builds title, unlock nodes, food node and health node from top to bottom, then adds the
// component and links them to it. The home menu is set later, by SetUp.
BrevantGUpgradeHandler& BrevantGUpgradeHandler::Build(eng::Entity& parent, Tab tab) {
    eng::Entity* e = eng::Entity::Create("ArmyView", &parent);
    eng::RectTransform& rect = Kit::Stretch(*e);
    eng::Entity& content = Kit::Node(*e, "Content", {0.0f, 0.0f}, {540.0f, 580.0f});

    eng::Text& units =
        Kit::Label(content, "UnitsTitle", {0.0f, kUnitsTitleY}, {500.0f, 40.0f}, 30, "Units", Kit::INK);
    units.bold = true;
    std::vector<eng::Ref<BrevantGUnlockEnemyNode>> nodes;
    // (UNIT_COUNT - 1) / 2 is an integer division: for three units it is 1, giving x = -170, 0 and
    // 170. The row is centred only for an odd count.
    for (int id = 0; id < UNIT_COUNT; ++id)
        nodes.emplace_back(&BrevantGUnlockEnemyNode::Build(
            content, id, {kUnitGap * static_cast<float>(id - (UNIT_COUNT - 1) / 2), kUnitsY}));

    BrevantGFoodProductionNode& food = BrevantGFoodProductionNode::Build(content, {0.0f, kFoodY});
    BrevantGFoodBaseHealthNode& health = BrevantGFoodBaseHealthNode::Build(content, {0.0f, kHealthY});

    auto& panel = e->AddComponent<BrevantGUpgradeHandler>();
    panel.m_tab = tab;
    panel.m_rectTM = &rect;
    panel.m_unlockEnemyNodes = std::move(nodes);
    panel.m_foodProductionNode = &food;
    panel.m_healthUpgradeNode = &health;
    return panel;
}

} // namespace Brevant
