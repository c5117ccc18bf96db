#include "game/battle/BrevantShapeMeter.h"

#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/common/WMath.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

const eng::StaticReset BrevantShapeMeter::s_reset("BrevantShapeMeter", [] { s_gameSpeedSource = nullptr; });

float BrevantShapeMeter::CurrentGameSpeed() {
    if (s_gameSpeedSource) return s_gameSpeedSource();
    return BrevantGLevelManager::GameSpeed();
}

void BrevantShapeMeter::SetFill(float fill) {
    m_fill = fill;
    if (eng::Image* meter = m_shapeMeter.Get()) meter->fillAmount = fill;
}

void BrevantShapeMeter::SetAlpha(float alpha) {
    m_alpha = alpha;
    if (eng::CanvasGroup* group = m_canvasGroup.Get()) group->alpha = alpha;
}

void BrevantShapeMeter::ResetMe() {
    m_isReady = false;
    m_delayTime = 0.1f;
    SetFill(1.0f);
    SetAlpha(0.0f);
}

void BrevantShapeMeter::GameStart() {
    SetFill(1.0f);
    SetAlpha(0.0f);
    m_isReady = false;
    m_countdownReducetion = BrevantGPlayerAmountManager::GetSkillValueFactor(Skill::CountDown);
    StopAllSequences();
    m_fadeIn = StartSequence(FadeIn());
}

eng::Sequence BrevantShapeMeter::FadeIn() {
    // Half a second of game time: t climbs by twice the game time each frame.
    float t = 0.0f;
    while (t < 1.0f) {
        SetAlpha(WMath::SmoothStep(t));
        t += 2.0f * eng::Time::DeltaTime() * CurrentGameSpeed();
        co_await eng::NextFrame();
    }
    SetAlpha(1.0f);
    SetFill(1.0f);
    m_delayTime = -1.0f;
    m_isReady = true;
}

bool BrevantShapeMeter::OnUpdate() { return Step(eng::Time::DeltaTime(), CurrentGameSpeed()); }

bool BrevantShapeMeter::Step(float frameTime, float gameSpeed) {
    if (!m_isReady) return false;
    const float gameTime = frameTime * gameSpeed;
    const float previous = m_delayTime;
    m_delayTime -= gameTime;
    if (m_delayTime > 0.0f) {
        // The pause after a firing: invisible until the last DELAY_FADE_TIME, then fading in.
        SetAlpha(WMath::SmoothStep(1.0f - std::min(std::fabs(m_delayTime / DELAY_FADE_TIME), 1.0f)));
        return false;
    }
    if (previous > 0.0f) SetFill(1.0f);
    // The alpha follows real time so a paused battle still shows its meters.
    SetAlpha(eng::Clamp01(m_alpha + frameTime));
    const float duration = GetTimeToSpawn();
    if (gameTime > 0.0f) {
        // A countdown cut to nothing fires on every step rather than dividing by zero.
        const float fall = duration > 0.0f ? gameTime / duration : 1.0f;
        SetFill(eng::Clamp01(m_fill - fall));
    }
    return m_fill <= std::numeric_limits<float>::denorm_min();
}

void BrevantShapeMeter::OnSpawned() {
    SetFill(1.0f);
    m_delayTime = DELAY_TIMER;
    SetAlpha(0.0f);
}

void BrevantShapeMeter::SetShapeSpr(const eng::Sprite* sprite) {
    if (eng::Image* shape = m_shape.Get()) shape->sprite = sprite;
    UpdateMeterSprFollowingShape();
}

void BrevantShapeMeter::UpdateMeterSprFollowingShape() {
    eng::Image* shape = m_shape.Get();
    eng::Image* meter = m_shapeMeter.Get();
    if (shape != nullptr && meter != nullptr) meter->sprite = shape->sprite;
}

float BrevantShapeMeter::GetTimeToSpawn() const { return m_timeToSpawn * (1.0f - m_countdownReducetion); }

} // namespace Brevant
