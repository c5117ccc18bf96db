/*
 * Runs one card of the spawn row: it shows a unit with its food price, and a press pays that price
 * and asks the level manager for the unit. SetEnemy chooses the unit, and UpdateStatus then
 * compares its price with the food at hand. The result is kept in the button's interactable flag,
 * which also steers the raised position in Update. A press pays through the handler's food meter
 * and then refreshes the handler. m_timeSinceSpawn is shared by the press, the refresh and the
 * animation: positive while a pop runs, negative at rest.
 */
#include "game/uis/BrevantGEnemySpawnNode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/MotionMath.h"
#include "game/art/BrevantGSpawnRowArt.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/uis/BrevantGEnemySpawnNodeAnim.h"
#include "game/uis/BrevantGEnemySpawnNodeHandler.h"
#include "game/uis/BrevantGFoodMeter.h"
#include "game/uis/BrevantGUiKit.h"
#include "taptic/Taptic.h"

namespace Brevant {

namespace {

/// The inline soldier icon stands in when a unit has no icon of its own.
constexpr const char* kFallbackIcon = "InlineIcon/9";

} // namespace

// A button assigned beforehand is kept; otherwise the first one below is taken, even if inactive.
// Without one the card stays unwired.
void BrevantGEnemySpawnNode::Awake() {
    if (!m_button) m_button = GetEntity().GetComponentInChildren<eng::Button>(true);
    eng::Button* button = m_button.Get();
    if (!button) {
        eng::Log::Warning("[SpawnNode] '" + GetEntity().Name() + "' has no button below it");
        return;
    }
    m_buttonHolderRectTM = button->GetEntity().GetComponent<eng::RectTransform>();
    // Cleared first so that one press cannot run an older listener as well and pay twice.
    button->onClick.RemoveAllListeners();
    // The listener holds a reference instead of a bare pointer, so a press after the card is gone
    // does nothing.
    eng::Ref<BrevantGEnemySpawnNode> self(this);
    button->onClick.AddListener([self] {
        if (BrevantGEnemySpawnNode* node = self.Get()) node->OnButtonClicked(node);
    });
    if (!HasEnemy()) button->interactable = false;
}

void BrevantGEnemySpawnNode::OnDestroy() {
    if (eng::Button* button = m_button.Get()) button->onClick.RemoveAllListeners();
}

// Looks the unit up before changing anything; a unit the catalog lacks empties the card instead of
// leaving the previous one for sale.
void BrevantGEnemySpawnNode::SetEnemy(const BrevantGGameplayResources& catalog, int unitId, int lvl) {
    const eng::Prefab* unit = catalog.GetEnemyByID(unitId, lvl);
    const BrevantGEnemy* proto = unit && unit->Valid() ? unit->Prototype<BrevantGEnemy>() : nullptr;
    if (!proto) {
        eng::Log::Warning(eng::Format("[SpawnNode] The catalog has no unit {0} at level {1}", unitId, lvl));
        ClearEnemy();
        return;
    }
    m_catalog = &catalog;
    m_unitId = unitId;
    m_unitLvl = lvl;
    m_requireFood = proto->m_requireFoodNumber;
    // A negative price would otherwise count as affordable with no food and be passed to the meter
    // as a negative amount.
    if (m_requireFood < 0) {
        eng::Log::Warning(eng::Format("[SpawnNode] Unit {0} has a negative food price, sold for 0", unitId));
        m_requireFood = 0;
    }
    if (eng::Image* icon = m_icon.Get()) {
        const eng::Sprite* sprite =
            proto->m_icon.empty() ? nullptr : eng::SpriteRegistry::Find(proto->m_icon);
        icon->overrideSprite = sprite;
    }
    if (eng::Text* text = m_requireFoodText.Get()) {
        text->text = eng::Format("<sprite=4>{0}", m_requireFood);
        // Starts in the unaffordable colour until UpdateStatus has compared the price with the
        // food.
        text->color = COST_DISABLED_COL;
    }
}

void BrevantGEnemySpawnNode::ClearEnemy() {
    m_catalog.Reset();
    // An id of -1 makes GetEnemySpawn return null, so a press on an emptied card buys nothing.
    m_unitId = -1;
    m_requireFood = 0;
    if (eng::Image* icon = m_icon.Get()) icon->overrideSprite = nullptr;
    if (eng::Text* text = m_requireFoodText.Get()) text->text.clear();
    if (eng::Button* button = m_button.Get()) button->interactable = false;
    SetGrey(true);
}

const eng::Prefab* BrevantGEnemySpawnNode::GetEnemySpawn() const {
    // Resolved through the catalog each time: the row outlives the battle scene and its catalog.
    const BrevantGGameplayResources* catalog = m_catalog.Get();
    return catalog && m_unitId >= 0 ? catalog->GetEnemyByID(m_unitId, m_unitLvl) : nullptr;
}

void BrevantGEnemySpawnNode::UpdateStatus(int foodCount) {
    if (!HasEnemy()) return;
    const bool can = foodCount >= m_requireFood;
    eng::Button* button = m_button.Get();
    // The old state is read before it is overwritten, to tell a card that has just become
    // affordable from one that already was.
    const bool was = button && button->interactable;
    if (button) button->interactable = can;
    SetGrey(!can);
    // Pops and taps only on the change: at a price of 3, going from 2 food to 3 triggers it, going
    // from 3 to 4 does not.
    if (can && !was) {
        m_timeSinceSpawn = 1.0f;
        Taptic::Light();
    }
    if (eng::Text* text = m_requireFoodText.Get()) text->color = can ? COST_ENABLED_COL : COST_DISABLED_COL;
}

eng::Button* BrevantGEnemySpawnNode::GetButton() const { return m_button.Get(); }

bool BrevantGEnemySpawnNode::CanSpawn() const {
    const eng::Button* button = m_button.Get();
    return button && button->interactable;
}

void BrevantGEnemySpawnNode::OnButtonClicked(BrevantGEnemySpawnNode* node) {
    if (node) node->OnClicked();
}

void BrevantGEnemySpawnNode::OnClicked() {
    const eng::Prefab* unit = GetEnemySpawn();
    if (!unit) return; // an empty card sells nothing
    BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (!lm || !lm->IsPlaying()) return; // units are bought for the fight only
    BrevantGEnemySpawnNodeHandler* handler = m_handler.Get();
    BrevantGFoodMeter* meter = handler ? handler->m_foodMeter.Get() : nullptr;
    // The meter is reached only through the handler, so past this check the handler is set too,
    // and the refresh at the end relies on that.
    if (!meter) {
        eng::Log::Warning("[SpawnNode] No food meter to pay '" + GetEntity().Name() + "' from");
        return;
    }
    // Checked against the meter itself, as the button's state dates from the last refresh. Food
    // equal to the price is enough.
    if (meter->GetFoodCount() < m_requireFood) return;
    meter->RemoveFoodCount(m_requireFood);
    lm->OnSpawnCardClicked(unit);
    m_timeSinceSpawn = 1.0f;
    // At once, so a second press in the same frame sees the food already spent.
    handler->UpdateStatus();
}

void BrevantGEnemySpawnNode::Update() {
    const float dt = eng::Time::DeltaTime();
    // The card rises or sinks only at rest; during a pop its height stays put.
    if (m_timeSinceSpawn < 0.0f) {
        if (eng::RectTransform* rect = m_buttonHolderRectTM.Get()) {
            glm::vec2 pos = rect->AnchoredPosition();
            pos.y += MotionMath::StepToDesiredValue(pos.y, CanSpawn() ? RAISED_Y : 0.0f, RAISE_SPEED * dt);
            rect->SetAnchoredPosition(pos);
        }
    }
    if (m_timeSinceSpawn > 0.0f) {
        // Runs from 1 down to 0 at 5 per second, so a pop lasts about 0.2 s. The sine gives scale
        // 1 at the start, 1.2 at 0.5 and 1 again at the end.
        m_timeSinceSpawn -= 5.0f * dt;
        float scale = 1.0f + 0.2f * std::sin(MotionMath::PIf * m_timeSinceSpawn);
        if (m_timeSinceSpawn < 0.0f) {
            // Back to the resting value, which lets the height move again, with the scale set to
            // exactly 1 rather than a value just past the end.
            m_timeSinceSpawn = -1.0f;
            scale = 1.0f;
        }
        if (eng::Image* frame = m_frame.Get()) frame->GetTransform().SetLocalScale(glm::vec3(scale));
    }
}

void BrevantGEnemySpawnNode::SetGrey(bool grey) {
    if (eng::Image* frame = m_frame.Get()) frame->grey = grey;
    if (eng::Image* icon = m_icon.Get()) icon->grey = grey;
}

// Searches upwards, since Build puts the button below the card's own entity; null for no button.
BrevantGEnemySpawnNode* BrevantGEnemySpawnNode::FromButton(const eng::Button* button) {
    return button ? button->GetEntity().GetComponentInParent<BrevantGEnemySpawnNode>() : nullptr;
}

BrevantGEnemySpawnNode& BrevantGEnemySpawnNode::Build(eng::Entity& parent, int index, glm::vec2 pos,
                                                      glm::vec2 size) {
    BrevantGSpawnRowArt::RegisterAll();
    eng::Entity& root = BrevantGUiKit::Node(parent, "EnemySpawnNode" + std::to_string(index), pos, size);
    eng::Button& button = BrevantGUiKit::Button(root, BUTTON_NAME + std::to_string(index),
                                                BrevantGSpawnRowArt::SPAWN_CARD, glm::vec2(0.0f), size);
    // The grey material shows a card out of reach; the button's own fade would only dim it.
    button.colors.disabledColor = glm::vec4(1.0f);
    // Not for sale until a unit is set and UpdateStatus finds enough food.
    button.interactable = false;
    eng::Entity& face = button.GetEntity();
    // The unit stands in the upper part of the card, its price on a plate along the bottom.
    const float iconSize = std::min(size.x, size.y) * 0.72f;
    // Capped for large cards and proportional for small ones: a 100 by 120 card gets a 66 by 26
    // plate, an 80 by 70 card one of 56 by 22.4.
    const glm::vec2 plateSize(std::min(66.0f, size.x * 0.7f), std::min(26.0f, size.y * 0.32f));
    // Rests the plate 3 units above the bottom edge: at height 120 with a plate 26 high, its
    // centre is at -60 + 13 + 3 = -44.
    const glm::vec2 platePos(0.0f, -0.5f * size.y + 0.5f * plateSize.y + 3.0f);
    eng::Image& icon =
        BrevantGUiKit::Picture(face, "Icon", kFallbackIcon, {0.0f, 0.12f * size.y}, glm::vec2(iconSize));
    icon.preserveAspect = true;
    BrevantGUiKit::Picture(face, "CostPlate", BrevantGSpawnRowArt::COST_PLATE, platePos, plateSize, true);
    eng::Text& cost = BrevantGUiKit::Label(face, "RequireFood", platePos, plateSize,
                                           static_cast<int>(std::round(plateSize.y * 0.78f)));
    cost.bold = true;
    cost.color = COST_DISABLED_COL;

    root.AddComponent<BrevantGEnemySpawnNodeAnim>();
    // Added after the button exists, so Awake can find it by searching even if it runs before
    // m_button is assigned below.
    auto& node = root.AddComponent<BrevantGEnemySpawnNode>();
    // The frame is the button's own image, with icon and price as its children, so the pop scales
    // the whole face.
    node.m_frame = face.GetComponent<eng::Image>();
    node.m_icon = &icon;
    node.m_requireFoodText = &cost;
    node.m_button = &button;
    node.SetGrey(true);
    return node;
}

} // namespace Brevant
