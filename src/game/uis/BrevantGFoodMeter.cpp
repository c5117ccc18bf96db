#include "game/uis/BrevantGFoodMeter.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGSpawnRowArt.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

void BrevantGFoodMeter::Awake() { ResetMe(); }

void BrevantGFoodMeter::ResetMe() {
    m_foodCount = 0;
    SetFill(0.0f);
    UpdateText();
}

void BrevantGFoodMeter::AddFoodCount(int food) {
    if (food < 0) {
        eng::Log::Warning("[FoodMeter] Refused to add a negative amount of food: " + std::to_string(food));
        return;
    }
    m_foodCount = food > 0 && m_foodCount > INT_MAX - food ? INT_MAX : m_foodCount + food;
    UpdateText();
    PopText();
}

void BrevantGFoodMeter::RemoveFoodCount(int foodNeeded) {
    if (foodNeeded < 0) {
        eng::Log::Warning("[FoodMeter] Refused to remove a negative amount of food: " +
                          std::to_string(foodNeeded));
        return;
    }
    m_foodCount = std::max(0, m_foodCount - foodNeeded);
    UpdateText();
    PopText();
}

void BrevantGFoodMeter::UpdateText() {
    if (eng::Text* text = m_foodCountText.Get()) text->text = eng::Format("<sprite=4> {0}", m_foodCount);
}

void BrevantGFoodMeter::Update() {
    // Food grows with the fight only: the board phase and the menus do not fill the larder.
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (lm && lm->IsPlaying()) {
        float fill = m_fill + BrevantGPlayerAmountManager::FoodPerSecond() * eng::Time::DeltaTime() *
                                  BrevantGLevelManager::GameSpeed();
        if (fill >= 1.0f) {
            fill = 0.0f;
            ++m_foodCount;
            UpdateText();
            PopText();
            // Each food made counts for the reroll mission; there is no mission kind of its own.
            BrevantGMissionHandler::AddAmount(MissionType::Reroll, 1);
        }
        SetFill(fill);
    }
    if (eng::Text* text = m_foodCountText.Get()) {
        eng::Transform& t = text->GetTransform();
        const float s = t.LocalScale().x;
        t.SetLocalScale(glm::vec3(s + (1.0f - s) * 0.2f));
    }
}

void BrevantGFoodMeter::SetFill(float fill) {
    m_fill = fill;
    if (eng::Image* image = m_meter.Get()) image->fillAmount = fill;
}

void BrevantGFoodMeter::PopText() {
    if (eng::Text* text = m_foodCountText.Get())
        text->GetTransform().SetLocalScale(glm::vec3(TEXT_POP_SCALE));
}

BrevantGFoodMeter& BrevantGFoodMeter::Build(eng::Entity& parent, glm::vec2 pos, float size) {
    BrevantGSpawnRowArt::RegisterAll();
    eng::Entity& root = BrevantGUiKit::Node(parent, "FoodMeter", pos, glm::vec2(size));
    BrevantGUiKit::Picture(root, "Dial", BrevantGSpawnRowArt::METER_BACK, glm::vec2(0.0f), glm::vec2(size));
    eng::Image& fill = BrevantGUiKit::Picture(root, "Fill", BrevantGSpawnRowArt::METER_FILL, glm::vec2(0.0f),
                                              glm::vec2(size));
    fill.type = eng::Image::Filled;
    fill.fillMethod = eng::Image::Radial360;
    fill.fillOrigin = 2; // the sweep starts at the top, like a clock
    fill.fillAmount = 0.0f;
    eng::Text& count =
        BrevantGUiKit::Label(root, "FoodCount", glm::vec2(0.0f, 0.0f), glm::vec2(size, size * 0.5f), 26);
    count.bold = true;
    auto& meter = root.AddComponent<BrevantGFoodMeter>();
    meter.m_meter = &fill;
    meter.m_foodCountText = &count;
    meter.ResetMe();
    return meter;
}

} // namespace Brevant
