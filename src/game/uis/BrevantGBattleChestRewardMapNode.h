#pragma once
// One reward stage of a world on the Battle tab: the chests of waves 3 and 6 and the reward for
// clearing the world. Its label names the stage, a tick shows it was collected, a lock that
// its world is not unlocked yet; otherwise a tap opens a pop-up with the stage's rewards, which
// closes on the first press after it has fully opened, or by itself after a while.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class Image;
class RectTransform;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGGameplayResources;
class BrevantGRewardNode;

class BrevantGBattleChestRewardMapNode : public eng::Component {
public:
    /// The timer value from which the pop-up closes.
    static constexpr float HIDE_TIME = 7.0f;
    /// The pop-up animates three timer units per second.
    static constexpr float TIMER_SPEED = 3.0f;
    /// Gap between the centres of neighbouring reward slots.
    static constexpr float SLOT_SPACING = 60.0f;
    /// The pop-up's width beyond the outer slot centres.
    static constexpr float POP_UP_MARGIN = 90.0f;
    /// The wave index of the world-clear stage.
    static constexpr int CLEAR_WAVE_INDEX = 8;

    /// The battle whose rewards are shown.
    int m_battleIndex = 0;
    /// This stage's wave index: 2, 5, or 8 for clearing the world.
    int m_waveIndex = 2;
    /// The reward pop-up.
    eng::Ref<eng::RectTransform> m_holderRect;
    eng::Ref<eng::Entity> m_tickIcon;
    eng::Ref<eng::Entity> m_lockedIcon;
    /// The stage's chest or trophy (greyed while locked).
    eng::Ref<eng::Image> m_icon;
    eng::Ref<eng::Text> m_waveText;
    /// The reward slots inside the pop-up.
    std::vector<eng::Ref<BrevantGRewardNode>> m_nodes;
    /// Pop-up animation timer; 1 at creation.
    float m_timeSinceChanged = 1.0f;
    /// The pop-up's authored anchored position, taken when the node is created.
    glm::vec2 m_orgAnchor{0.0f};
    /// A press asked the pop-up to close.
    bool m_shouldHide = false;

    /// Fills the stage with amounts indexed by Currency for a battle: false (the stage keeps the
    /// rest of its look) when nothing is positive.
    bool ShowReward(const std::vector<int>& amounts, int battleIndex,
                    const BrevantGGameplayResources* catalogs);
    /// Opens the pop-up, unless the stage is ticked, locked or holds no reward.
    void ShowReward();
    void HideReward();
    bool IsRewardShown() const;

    /// A stage button named `name` under `parent` at `pos` for `waveIndex`; its pop-up sits at
    /// `popUpOffset` from it.
    static BrevantGBattleChestRewardMapNode& Build(eng::Entity& parent, const std::string& name,
                                                   glm::vec2 pos, int waveIndex, glm::vec2 popUpOffset);

protected:
    void Awake() override;
    void Update() override;

private:
    static bool IsShown(const eng::Ref<eng::Entity>& mark);
};

} // namespace Brevant
