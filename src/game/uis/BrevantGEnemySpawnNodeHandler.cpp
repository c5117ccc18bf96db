#include "game/uis/BrevantGEnemySpawnNodeHandler.h"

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

/// Layout at the reference size, from the row's centre: the meter on the left, the cards centred
/// in the room right of it, all a little below the middle so a raised card stays inside.
constexpr glm::vec2 kMeterPos{-205.0f, -4.0f};
constexpr float kMeterSize = 96.0f;
constexpr float kCardsCentreX = 57.0f;
constexpr float kCardsY = -8.0f;

} // namespace

void BrevantGEnemySpawnNodeHandler::SetUp(const BrevantGGameplayResources& resources) {
    m_oldFoodCount = -1;
    // Every fight starts with an empty larder.
    if (BrevantGFoodMeter* meter = m_foodMeter.Get()) meter->ResetMe();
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
    if (meter && meter->GetFoodCount() != m_oldFoodCount) UpdateStatus();
}

BrevantGEnemySpawnNode& BrevantGEnemySpawnNodeHandler::AddNode() {
    eng::Entity* parent = m_nodeHolder.Get();
    if (!parent) parent = &GetEntity();
    const int index = static_cast<int>(m_spawnNodes.size());
    BrevantGEnemySpawnNode& node = BrevantGEnemySpawnNode::Build(*parent, index, {kCardsCentreX, kCardsY});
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
        const float x =
            kCardsCentreX + (static_cast<float>(slot) - 0.5f * static_cast<float>(count - 1)) * NODE_SPACING;
        if (auto* rect = node->GetEntity().GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition({x, kCardsY});
        ++slot;
    }
}

BrevantGEnemySpawnNodeHandler& BrevantGEnemySpawnNodeHandler::Build(eng::Entity& holder) {
    eng::Entity* row = eng::Entity::Create("SpawnRow", &holder);
    BrevantGUiKit::Stretch(*row);
    BrevantGFoodMeter& meter = BrevantGFoodMeter::Build(*row, kMeterPos, kMeterSize);
    eng::Entity* cards = eng::Entity::Create("SpawnNodes", row);
    BrevantGUiKit::Stretch(*cards);
    auto& handler = row->AddComponent<BrevantGEnemySpawnNodeHandler>();
    handler.m_foodMeter = &meter;
    handler.m_nodeHolder = cards;
    // The cards exist from the start, so a page built around the row wires their buttons too.
    for (int i = 0; i < BrevantGPlayerAmountManager::MAX_ENEMY_LIST; ++i) handler.AddNode();
    return handler;
}

} // namespace Brevant
