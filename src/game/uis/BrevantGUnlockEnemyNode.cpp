/*
 * Shows one unit type as a card and sells its unlock for coins. Build lays out the card and stores
 * the refs, but the unit's data arrives only with UpdateStatus, which takes a template from the
 * catalogs and reads icon, price and id from its prototype. Unlock checks the coins, records the
 * unlock, takes the price and refreshes the card through UpdateStatus.
 */
#include "game/uis/BrevantGUnlockEnemyNode.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "game/art/BrevantGMapArt.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGStatusButtonHelper.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

using Progress = BrevantGPlayerAmountManager;

namespace {

// Reads the unit's data from the template without spawning it. Gives null for a missing or invalid
// template, which the callers treat as having no unit.
const BrevantGEnemy* UnitOf(const eng::Prefab* unitTemplate) {
    return unitTemplate && unitTemplate->Valid() ? unitTemplate->Prototype<BrevantGEnemy>() : nullptr;
}

} // namespace

int BrevantGUnlockEnemyNode::Price() const {
    const BrevantGEnemy* unit = UnitOf(m_enemyOwned);
    return unit ? unit->m_priceToUnlock : 0;
}

void BrevantGUnlockEnemyNode::UpdateStatus(const BrevantGGameplayResources* catalogs) {
    if (catalogs) m_enemyOwned = catalogs->GetEnemyByID(m_id, 0);
    const BrevantGEnemy* unit = UnitOf(m_enemyOwned);
    if (!unit) {
        GetEntity().SetActive(false);
        return;
    }
    // Needed because an earlier call without a template may have hidden the node.
    GetEntity().SetActive(true);
    const bool unlocked = Progress::IsEnemyUnlocked(unit->m_info.m_id);
    eng::Image* icon = m_icon.Get();
    if (icon) icon->SetSprite(unit->m_icon);
    BrevantGStatusButtonHelper* button = m_buttonHelper.Get();
    if (button) button->SetPrice(unit->m_priceToUnlock);
    // Tick and price button share the bottom row, so exactly one of them is shown.
    if (eng::Entity* tick = m_tickIcon.Get()) tick->SetActive(unlocked);
    if (button) button->GetEntity().SetActive(!unlocked);
    // With m_grayMat off, a locked unit keeps its colours and only the price button marks it.
    const bool grey = !unlocked && m_grayMat;
    if (eng::Image* frame = m_frame.Get()) frame->grey = grey;
    if (icon) icon->grey = grey;
}

void BrevantGUnlockEnemyNode::Unlock() {
    const BrevantGEnemy* unit = UnitOf(m_enemyOwned);
    if (!unit) return;
    const int price = unit->m_priceToUnlock;
    // Coins equal to the price are enough: at a price of 100, 100 coins pass and 99 do not.
    if (Progress::GetGameCurrency(Currency::Coin, 0) < static_cast<float>(price)) return;
    Progress::UnlockEnemy(unit->m_info.m_id);
    Progress::RemoveGameCurrency(static_cast<float>(price), Currency::Coin, 0);
    // Null keeps the current template; only the tick, button and grey look need to change.
    UpdateStatus(nullptr);
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

using Kit = BrevantGUiKit;

constexpr glm::vec2 kNodeSize{150.0f, 196.0f};
constexpr float kIconSize = 104.0f;
constexpr glm::vec2 kButtonSize{132.0f, 56.0f};
// Measured from the card's centre: the button covers -90 to -34, which leaves 8 units to the
// card's bottom edge at -98 and 6 to the portrait, whose lower edge is at -28.
constexpr float kBottomRowY = -62.0f;

} // namespace

BrevantGUnlockEnemyNode& BrevantGUnlockEnemyNode::Build(eng::Entity& parent, int id, glm::vec2 pos) {
    BrevantGMapArt::RegisterAll();
    eng::Entity& e = Kit::Node(parent, "UnlockEnemyNode" + std::to_string(id), pos, kNodeSize);
    eng::Image& frame = Kit::Picture(e, "Frame", BrevantGMapArt::CARD_FRAME, {0.0f, 0.0f}, kNodeSize, true);
    frame.raycastTarget = true; // a tap beside the button stays on the panel
    eng::Image& icon = Kit::Picture(e, "Icon", "UI/White", {0.0f, 24.0f}, glm::vec2(kIconSize));
    icon.preserveAspect = true;
    eng::Image& tick = Kit::Picture(e, "Tick", BrevantGMapArt::TICK, {0.0f, kBottomRowY}, glm::vec2(56.0f));
    BrevantGStatusButtonHelper& button = BrevantGStatusButtonHelper::Build(
        e, BUTTON_NAME, "UI/ButtonGreen", {0.0f, kBottomRowY}, kButtonSize, Currency::Coin, 28);

    // The status is not set here: until the first UpdateStatus the portrait is plain white, and
    // tick and button are both on.
    auto& node = e.AddComponent<BrevantGUnlockEnemyNode>();
    node.m_id = id;
    node.m_frame = &frame;
    node.m_icon = &icon;
    node.m_buttonHelper = &button;
    node.m_tickIcon = &tick.GetEntity();
    return node;
}

} // namespace Brevant
