#pragma once
// The countdown of one unit card: a fill that falls from 1 to 0 in game time, fires, pauses for
// DELAY_TIMER and starts again. The board drives OnUpdate every frame of the battle, so cards
// fire in the board's shape order. Fill and alpha are kept here and mirrored to the meter's
// images and group when they are set, so the battle runs the same with or without a board look.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticReset.h"

namespace eng {
class CanvasGroup;
class Image;
struct Sprite;
} // namespace eng

namespace Brevant {

class BrevantShapeMeter : public eng::Component {
public:
    /// Pause after each firing, seconds of game time.
    static constexpr float DELAY_TIMER = 0.5f;
    /// While more than this much pause remains the meter stays invisible, then fades in.
    static constexpr float DELAY_FADE_TIME = 0.325f;

    /// The card's shape sprite under the meter.
    eng::Ref<eng::Image> m_shape;
    /// Countdown fill (1 full, falls to 0).
    eng::Ref<eng::Image> m_shapeMeter;
    /// Alpha of the whole meter.
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
    /// Countdown at the card's level, seconds of game time.
    float m_timeToSpawn = 1.0f;
    /// The countdown runs.
    bool m_isReady = false;
    /// Pause left after a firing, seconds of game time.
    float m_delayTime = 0.0f;
    /// Share cut from the countdown by the CountDown skill (set at GameStart).
    float m_countdownReducetion = 1.0f;

    /// Idle: not ready, a short pause, full and invisible.
    void ResetMe();
    /// The battle begins: full, invisible, not ready; takes the CountDown skill and fades in
    /// over half a second of game time, then runs.
    void GameStart();
    /// One frame of the countdown; true when the fill reached 0 this frame.
    bool OnUpdate();
    /// The same step with explicit frame time and game speed (OnUpdate passes the engine's frame
    /// time and the battle's game speed).
    bool Step(float frameTime, float gameSpeed);
    /// The card fired: full, pause DELAY_TIMER, invisible.
    void OnSpawned();
    /// Sets the shape sprite and the fill's sprite to follow it.
    void SetShapeSpr(const eng::Sprite* sprite);
    /// The fill takes the shape image's sprite.
    void UpdateMeterSprFollowingShape();
    void SetTimeToSpawn(float time) { m_timeToSpawn = time; }
    /// m_timeToSpawn * (1 - m_countdownReducetion).
    float GetTimeToSpawn() const;

    /// Current fill, 0..1.
    float Fill() const { return m_fill; }
    /// Current alpha, 0..1.
    float Alpha() const { return m_alpha; }
    /// True while the fade-in after GameStart runs.
    bool IsFadingIn() const { return m_fadeIn.IsRunning(); }

    /// Where the game speed comes from; unset means the level manager's GameSpeed. Tests and
    /// tools may drive the meter at a speed of their own.
    static inline std::function<float()> s_gameSpeedSource;
    /// The game speed the meter runs at now.
    static float CurrentGameSpeed();

private:
    /// Joins the engine's reset: a new run uses the level manager's speed again.
    static const eng::StaticReset s_reset;
    void SetFill(float fill);
    void SetAlpha(float alpha);
    eng::Sequence FadeIn();

    float m_fill = 1.0f;
    float m_alpha = 0.0f;
    eng::SequenceHandle m_fadeIn;
};

} // namespace Brevant
