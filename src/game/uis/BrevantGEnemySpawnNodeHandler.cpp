/*
 * Keeps a row of spawn cards matched to the unlocked unit types and to the food in the meter.
 * Build sizes the cards from the holder and creates them hidden; SetUp then gives them units,
 * shows those the catalog has, centres them and passes on the stored food. After that Update polls
 * the meter and refreshes the cards when its count differs from m_oldFoodCount. Refs are checked
 * before use, so a card that is gone is skipped.
 */
#include "game/uis/BrevantGEnemySpawnNodeHandler.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGEnemySpawnNode.h"
#include "game/uis/BrevantGFoodMeter.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

namespace {

/// Largest and smallest card, the gap between cards and the margin below them (canvas units).
constexpr glm::vec2 kMaxCardSize{100.0f, 84.0f};
constexpr glm::vec2 kMinCardSize{40.0f, 36.0f};
constexpr float kCardGap = 8.0f;
constexpr float kBottomMargin = 3.0f;
/// A holder without a rect of its own is laid out as the reference row.
constexpr glm::vec2 kDefaultRowSize{540.0f, 110.0f};

} // namespace

void BrevantGEnemySpawnNodeHandler::SetUp(const BrevantGGameplayResources& resources) {
    m_oldFoodCount = -1;
    // Every fight starts with an empty larder.
    if (BrevantGFoodMeter* meter = m_foodMeter.Get())
        meter->ResetMe();
    else
        eng::Log::Warning("[SpawnRow] No food meter: the cards cannot be bought");
    // Cards and unlocked types are paired by index, so the row grows until each unlocked type has
    // a card. It never shrinks; surplus cards are cleared and hidden below.
    const std::vector<int>& unlocked = BrevantGPlayerAmountManager::EnemyList();
    while (m_spawnNodes.size() < unlocked.size()) AddNode();
    int shown = 0;
    for (std::size_t i = 0; i < m_spawnNodes.size(); ++i) {
        BrevantGEnemySpawnNode* node = m_spawnNodes[i].Get();
        if (!node) continue;
        if (i < unlocked.size())
            node->SetEnemy(resources, unlocked[i], 0);
        else
            node->ClearEnemy();
        // A type the catalog does not have gets no card rather than an empty one.
        const bool show = node->HasEnemy();
        node->GetEntity().SetActive(show);
        shown += show ? 1 : 0;
    }
    // LayOut and UpdateStatus both skip inactive cards, so they must come after the loop has shown
    // and hidden them. UpdateStatus also replaces the short-of-food price colour that SetEnemy
    // leaves behind.
    LayOut(shown);
    UpdateStatus();
}

void BrevantGEnemySpawnNodeHandler::SetUp() {
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    const BrevantGGameplayResources* catalog = lm ? lm->m_gameplayResources.Get() : nullptr;
    if (catalog) {
        SetUp(*catalog);
        return;
    }
    eng::Log::Warning("[SpawnRow] No battle catalog to take the units from; the row stays empty");
    for (const auto& ref : m_spawnNodes)
        if (BrevantGEnemySpawnNode* node = ref.Get()) {
            node->ClearEnemy();
            node->GetEntity().SetActive(false);
        }
}

void BrevantGEnemySpawnNodeHandler::UpdateStatus() {
    const BrevantGFoodMeter* meter = m_foodMeter.Get();
    // Without a meter the cards are told 0 food, so a unit with a price above 0 stays unpressable.
    m_oldFoodCount = meter ? meter->GetFoodCount() : 0;
    for (const auto& ref : m_spawnNodes)
        if (BrevantGEnemySpawnNode* node = ref.Get(); node && node->GetEntity().ActiveSelf())
            node->UpdateStatus(m_oldFoodCount);
}

BrevantGEnemySpawnNode* BrevantGEnemySpawnNodeHandler::GetFirstClickable() const {
    for (const auto& ref : m_spawnNodes)
        if (BrevantGEnemySpawnNode* node = ref.Get();
            node && node->GetEntity().ActiveInHierarchy() && node->CanSpawn())
            return node;
    return nullptr;
}

int BrevantGEnemySpawnNodeHandler::ActiveNodeCount() const {
    int n = 0;
    for (const auto& ref : m_spawnNodes)
        if (const BrevantGEnemySpawnNode* node = ref.Get(); node && node->GetEntity().ActiveSelf()) ++n;
    return n;
}

void BrevantGEnemySpawnNodeHandler::Update() {
    const BrevantGFoodMeter* meter = m_foodMeter.Get();
    // Comparing counts spares the cards a refresh on frames where the food stood still.
    if (meter && meter->GetFoodCount() != m_oldFoodCount) UpdateStatus();
}

BrevantGEnemySpawnNode& BrevantGEnemySpawnNodeHandler::AddNode() {
    const int index = static_cast<int>(m_spawnNodes.size());
    BrevantGEnemySpawnNode& node =
        BrevantGEnemySpawnNode::Build(GetEntity(), index, {0.0f, m_cardY}, m_cardSize);
    node.m_handler = this;
    node.GetEntity().SetActive(false);
    m_spawnNodes.emplace_back(&node);
    return node;
}

void BrevantGEnemySpawnNodeHandler::LayOut(int count) {
    int slot = 0;
    for (const auto& ref : m_spawnNodes) {
        BrevantGEnemySpawnNode* node = ref.Get();
        if (!node || !node->GetEntity().ActiveSelf()) continue;
        // Slots are centred on the holder's middle. With a spacing of 125, three cards land at
        // -125, 0 and 125, and two at -62.5 and 62.5. Hidden cards take no slot, so they leave no
        // hole.
        const float x = (static_cast<float>(slot) - 0.5f * static_cast<float>(count - 1)) * m_spacing;
        if (auto* rect = node->GetEntity().GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition({x, m_cardY});
        ++slot;
    }
}

BrevantGEnemySpawnNodeHandler& BrevantGEnemySpawnNodeHandler::Build(eng::Entity& holder,
                                                                    BrevantGFoodMeter* foodMeter) {
    const eng::RectTransform* holderRect = holder.GetComponent<eng::RectTransform>();
    const glm::vec2 rowSize = holderRect ? holderRect->Size() : kDefaultRowSize;
    eng::Entity* cards = eng::Entity::Create("SpawnNodes", &holder);
    BrevantGUiKit::Stretch(*cards);
    auto& handler = cards->AddComponent<BrevantGEnemySpawnNodeHandler>();
    handler.m_foodMeter = foodMeter;

    // The widest row of cards fits across the holder, each card low enough to rise inside it.
    const float slots = static_cast<float>(BrevantGPlayerAmountManager::MAX_ENEMY_LIST);
    const float slot = rowSize.x / slots;
    const glm::vec2 room(slot - kCardGap,
                         rowSize.y - BrevantGEnemySpawnNode::RAISED_Y - 2.0f * kBottomMargin);
    // With three slots the default 540 by 110 row gives a slot of 180 and room of 172 by 89, which
    // clamps to the largest card, 100 by 84.
    handler.m_cardSize = glm::clamp(room, kMinCardSize, kMaxCardSize);
    // Cards stand at most 25 units apart, so a wide holder keeps them together: the 180 slot above
    // becomes a spacing of 125.
    handler.m_spacing = std::min(slot, handler.m_cardSize.x + 25.0f);
    // Measured from the holder's centre to the card's centre: -55 + 3 + 42 = -10 on the default
    // row. Size and y must be set before the loop below, since AddNode builds each card from them.
    handler.m_cardY = -0.5f * rowSize.y + kBottomMargin + 0.5f * handler.m_cardSize.y;
    // The cards exist from the start, so a page built around the row wires their buttons too.
    for (int i = 0; i < BrevantGPlayerAmountManager::MAX_ENEMY_LIST; ++i) handler.AddNode();
    return handler;
}

} // namespace Brevant
