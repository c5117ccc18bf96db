/*
 * Turns battle time into whole units of food. Update fills a meter and adds one food when it is
 * full, while AddFoodCount and RemoveFoodCount change the count directly; each change rewrites the
 * label and pops it.
 */
#include "game/uis/BrevantGFoodMeter.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

void BrevantGFoodMeter::Awake() { ResetMe(); }

void BrevantGFoodMeter::ResetMe() {
    m_foodCount = 0;
    SetFill(0.0f);
    UpdateText();
}

void BrevantGFoodMeter::AddFoodCount(int food) {
    // A negative amount would turn adding into taking, so it is refused with the count untouched.
    if (food < 0) {
        eng::Log::Warning(eng::Format("[FoodMeter] Refused to add {0} food", food));
        return;
    }
    m_foodCount += food;
    UpdateText();
    Pop();
}

void BrevantGFoodMeter::RemoveFoodCount(int foodNeeded) {
    if (foodNeeded < 0) {
        eng::Log::Warning(eng::Format("[FoodMeter] Refused to remove {0} food", foodNeeded));
        return;
    }
    // Removing 5 from a store of 3 leaves 0, not -2.
    m_foodCount = std::max(0, m_foodCount - foodNeeded);
    UpdateText();
    Pop();
}

void BrevantGFoodMeter::UpdateText() {
    if (eng::Text* text = m_foodCountText.Get()) text->text = eng::Format(FOOD_TEXT, m_foodCount);
}

float BrevantGFoodMeter::GetFill() const { return m_fill; }

void BrevantGFoodMeter::Update() {
    // Food grows with the battle's clock, so it stops while the game is paused.
    const float dt = eng::Time::DeltaTime();
    // At 0.5 food per second, game speed 2 and a frame of 0.02 seconds, the fill grows by 0.02.
    SetFill(m_fill + BrevantGPlayerAmountManager::FoodPerSecond() * dt * BrevantGLevelManager::GameSpeed());
    if (m_fill >= 1.0f) {
        // The meter restarts from empty, so one frame yields at most one food.
        SetFill(0.0f);
        m_foodCount += 1;
        UpdateText();
        Pop();
        // The missions have no food kind; a full meter counts as a reroll.
        BrevantGMissionHandler::AddAmount(MissionType::Reroll, 1);
    }
    if (eng::Text* text = m_foodCountText.Get()) {
        eng::Transform& tm = text->GetTransform();
        const glm::vec3 scale = tm.LocalScale();
        // Closes a fifth of the gap to normal size each frame: 1.15, 1.12, 1.096 and so on.
        tm.SetLocalScale(scale + (glm::vec3(1.0f) - scale) * 0.2f);
    }
}

void BrevantGFoodMeter::SetFill(float fill) {
    m_fill = fill;
    // Only the image is clamped; m_fill keeps the raw value that Update tests against 1.
    if (eng::Image* meter = m_meter.Get()) meter->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void BrevantGFoodMeter::Pop() {
    if (eng::Text* text = m_foodCountText.Get()) text->GetTransform().SetLocalScale(glm::vec3(POP_SCALE));
}

} // namespace Brevant
