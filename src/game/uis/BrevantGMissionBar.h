#pragma once
// The current daily mission on a bar: "Daily task 2/5", its progress text and a collect button
// worth 25 diamonds. The button takes touches once the mission is finished (the bar turns its
// finished colour and pulses gently); collecting flies the diamonds into the page's top bar,
// shrinks the bar away and brings the next mission of the day in, or hides the bar once the
// day's missions are used up. The page that holds the bar routes the button's click (by its name)
// to CollectEx with its top bar, whose arrival callback credits the diamonds.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace eng {
class Button;
class Entity;
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGTopBarHandler;
class BrevantHScaleOnEnable;

class BrevantGMissionBar : public eng::Component {
public:
    /// Diamonds paid per collected mission.
    static constexpr int EX_REWARD = 25;
    /// The collect button's entity name, which pages act on.
    static constexpr const char* BUTTON_NAME = "MissionRewardButton";
    /// Seconds between the burst and the bar shrinking away.
    static constexpr float BURST_WAIT = 0.75f;

    eng::Ref<eng::Image> m_bar;
    eng::Ref<BrevantHScaleOnEnable> m_scaleHelper;
    eng::Ref<eng::Text> m_titleText;
    eng::Ref<eng::Text> m_missionDescText;
    eng::Ref<eng::Text> m_rewardText;
    /// The collect button (entity named BUTTON_NAME).
    eng::Ref<eng::Button> m_button;
    /// The bar's colour, taken from the bar image when the bar wakes.
    glm::vec4 m_barCol{1.0f};
    /// The bar's colour while the mission is finished.
    glm::vec4 m_barFinishedCol{0.72f, 1.0f, 0.64f, 1.0f};

    /// Shows the current mission (nothing changes without one).
    void UpdateStatus();
    /// Shown exactly while the day still has missions.
    void ShowMissionBar();
    /// Pays a finished mission into `topBar` and moves on to the next one. Ignored without a top
    /// bar (with a log line), without a finished mission and while a collection runs, so a
    /// second tap can never pay twice.
    void CollectEx(BrevantGTopBarHandler* topBar);
    /// A collection is running.
    bool IsCollecting() const { return m_collecting; }

    /// Lays the bar out over `holder` (a rect the page provides; sizes follow it): title and
    /// progress on the left, the collect button on the right.
    static BrevantGMissionBar& Build(eng::Entity& holder);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static eng::Sequence CollectSequence(eng::Ref<BrevantGMissionBar> self,
                                         eng::Ref<BrevantGTopBarHandler> topBar);
    /// The collection's last step: the day's next mission, or none.
    bool NextMission();
    void SetScaleFactor(float factor);
    glm::vec2 RewardScreenPos() const;

    int m_subscription = -1;
    bool m_collecting = false;
};

} // namespace Brevant
