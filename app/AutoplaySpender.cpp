#include "app/AutoplaySpender.h"

#include <string>

#include "app/EntityLookup.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/CardSaveDataHandler.h"
#include "game/uis/BrevantGCardUpgradeNode.h"
#include "game/uis/BrevantGDungeonTab.h"
#include "game/uis/BrevantGEnemyTab.h"
#include "game/uis/BrevantGFoodBaseHealthNode.h"
#include "game/uis/BrevantGFoodProductionNode.h"
#include "game/uis/BrevantGHomeMenu.h"
#include "game/uis/BrevantGTabButton.h"
#include "game/uis/BrevantGUnlockEnemyNode.h"
#include "game/uis/BrevantGUpgradeCardHandler.h"
#include "game/uis/BrevantGUpgradeHandler.h"

namespace bastion {
namespace {

using namespace Brevant;
using Progress = BrevantGPlayerAmountManager;
using Offer = AutoplaySpender::Offer;
using Tab = BrevantGTab::Tab;

bool Usable(const eng::Entity* entity) {
    return entity && entity->ActiveInHierarchy() && IsInteractable(*entity);
}

std::string TabButtonName(Tab tab) {
    return std::string(BrevantGTab::TabName(tab)) + BrevantGTabButton::NAME_SUFFIX;
}

bool IsCoinOffer(const Offer& offer) { return offer.kind != Offer::Kind::Card; }

float Held(const Offer& offer) {
    return Progress::GetGameCurrency(IsCoinOffer(offer) ? Currency::Coin : Currency::Diamond, 0);
}

/// The stored card levels of a unit type (all 0 without a record); reading creates nothing.
CardSaveData CardOf(int id) {
    for (const CardSaveData& card : CardSaveDataHandler::I().Cards())
        if (card.enemyID == id) return card;
    CardSaveData fresh;
    fresh.enemyID = id;
    return fresh;
}

/// Keeps `offer` in `best` when it is affordable and cheaper than what `best` holds.
void Consider(const Offer& offer, bool& found, Offer& best) {
    if (static_cast<float>(offer.price) > Held(offer)) return;
    if (found && offer.price >= best.price) return;
    best = offer;
    found = true;
}

} // namespace

std::vector<Offer> AutoplaySpender::Plan() {
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    const BrevantGGameplayResources* catalogs = lm ? lm->m_gameplayResources.Get() : nullptr;
    std::vector<Offer> plan;
    if (!catalogs) return plan;

    bool coinFound = false;
    Offer coin;
    Consider({Offer::Kind::Food, 0, 0, Progress::SpawnFoodPrice()}, coinFound, coin);
    Consider({Offer::Kind::Health, 0, 0, Progress::HealthPrice()}, coinFound, coin);
    for (int id = 0; id < BrevantGUpgradeHandler::UNIT_COUNT; ++id) {
        const eng::Prefab* unitTemplate = catalogs->GetEnemyByID(id, 0);
        const BrevantGEnemy* unit =
            unitTemplate && unitTemplate->Valid() ? unitTemplate->Prototype<BrevantGEnemy>() : nullptr;
        if (unit && !Progress::IsEnemyUnlocked(id))
            Consider({Offer::Kind::UnlockUnit, id, 0, unit->m_priceToUnlock}, coinFound, coin);
    }
    if (coinFound) plan.push_back(coin);

    bool diamondFound = false;
    Offer diamond;
    for (int id = 0; id < BrevantGUpgradeCardHandler::UNIT_COUNT; ++id) {
        if (!Progress::IsEnemyUnlocked(id)) continue;
        const CardSaveData card = CardOf(id);
        for (int axis = 0; axis < static_cast<int>(CardType::Count); ++axis) {
            const BrevantGGameplayResources::CardDesc* desc = catalogs->GetCardDesc(axis);
            if (!desc || card.IsReachMax(axis)) continue;
            Consider({Offer::Kind::Card, id, axis, desc->GetPrice(id, card.GetLvlByType(axis))}, diamondFound,
                     diamond);
        }
    }
    if (diamondFound) plan.push_back(diamond);
    return plan;
}

bool AutoplaySpender::Step(long long battles, const Tap& tap) {
    const auto* home = TAVIK::BrevantTAVIKUIHandler::Find<BrevantGHomeMenu>();
    if (!home || !home->IsEnabled()) return false;
    if (battles != m_visit) {
        m_visit = battles;
        m_plan = Plan();
        m_taps = 0;
        m_visitPurchases = 0;
    }
    if (m_taps >= MAX_TAPS_PER_VISIT) return false;
    if (m_replan) {
        m_replan = false;
        m_plan = Plan();
    }
    while (!m_plan.empty()) {
        if (Advance(*home, tap)) {
            ++m_taps;
            return true;
        }
    }
    // Done shopping: the Battle tab, where the fight starts.
    const BrevantGTab* current = home->CurrentPanel();
    if (current && current->m_tab == Tab::Battle) return false;
    const eng::Entity* battle = home->GetEntity().FindDescendant(TabButtonName(Tab::Battle));
    if (!Usable(battle) || !tap(*battle, "back to the Battle tab")) return false;
    ++m_taps;
    return true;
}

bool AutoplaySpender::Advance(const BrevantGHomeMenu& home, const Tap& tap) {
    const Offer offer = m_plan.front();
    // Taps only ever move towards an offer; a step that cannot be made drops it.
    const auto press = [&](const eng::Entity* entity, const std::string& what) {
        if (Usable(entity) && tap(*entity, what)) return true;
        m_plan.erase(m_plan.begin());
        return false;
    };
    if (static_cast<float>(offer.price) > Held(offer)) return press(nullptr, "");

    const BrevantGTab* current = home.CurrentPanel();
    if (!current || current->m_tab != Tab::Dungeon)
        return press(home.GetEntity().FindDescendant(TabButtonName(Tab::Dungeon)), "the Dungeon tab");
    const auto* dungeon = dynamic_cast<const BrevantGDungeonTab*>(current);
    if (!dungeon) return press(nullptr, "");

    const eng::Entity& panel = dungeon->GetEntity();
    const bool cards = offer.kind == Offer::Kind::Card;
    const BrevantGDungeonTab::View view =
        cards ? BrevantGDungeonTab::View::Cards : BrevantGDungeonTab::View::Army;
    if (dungeon->CurrentView() != view)
        return press(panel.FindDescendant(cards ? BrevantGDungeonTab::CARDS_BUTTON_NAME
                                                : BrevantGDungeonTab::ARMY_BUTTON_NAME),
                     cards ? "the Cards view" : "the Army view");

    const eng::Entity* buy = nullptr;
    switch (offer.kind) {
    case Offer::Kind::Food: buy = panel.FindDescendant(BrevantGFoodProductionNode::BUTTON_NAME); break;
    case Offer::Kind::Health: buy = panel.FindDescendant(BrevantGFoodBaseHealthNode::BUTTON_NAME); break;
    case Offer::Kind::UnlockUnit: {
        const eng::Entity* node = panel.FindDescendant("UnlockEnemyNode" + std::to_string(offer.id));
        buy = node ? node->FindDescendant(BrevantGUnlockEnemyNode::BUTTON_NAME) : nullptr;
        break;
    }
    case Offer::Kind::Card: {
        if (BrevantGEnemyTab::selectID != offer.id)
            return press(panel.FindDescendant(BrevantGEnemyTab::NAME_PREFIX + std::to_string(offer.id)),
                         "a unit tab");
        const BrevantGUpgradeCardHandler* cardsView = dungeon->m_cardsView.Get();
        const BrevantGCardUpgradeNode* selected = cardsView ? cardsView->m_currCard.Get() : nullptr;
        if (!selected || static_cast<int>(selected->m_cardType) != offer.axis)
            return press(
                panel.FindDescendant(BrevantGCardUpgradeNode::NAME_PREFIX + std::to_string(offer.axis)),
                "a card axis");
        buy = panel.FindDescendant(BrevantGUpgradeCardHandler::UPGRADE_BUTTON_NAME);
        break;
    }
    }
    if (!press(buy, "buy an upgrade")) return false;
    // Bought once the tap has played out; the next step looks at what is cheapest then.
    ++m_purchases;
    m_plan.erase(m_plan.begin());
    if (++m_visitPurchases >= MAX_PURCHASES_PER_VISIT)
        m_plan.clear();
    else if (m_plan.empty())
        m_replan = true;
    return true;
}

} // namespace bastion
