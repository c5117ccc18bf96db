#pragma once
// The pause menu of a battle: the settings switches, what ending the battle now would pay, the
// way back into the battle and the way out of it. While it is enabled the battle is frozen
// (the level manager reads it every frame).

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/uis/BrevantGSettingsMenu.h"

namespace eng {
class Entity;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGRewardListHelper;

class BrevantGPauseMenu : public BrevantGSettingsMenu {
public:
    /// Waits this long after the rewards before the battle ends.
    static constexpr float END_DELAY = 0.1f;

    eng::Ref<BrevantGRewardListHelper> m_rewardList;

    /// The switches, and the battle's rewards so far: its finish-wave reward times the waves won.
    void Refresh() override;
    /// The settings' buttons, and "EndBattleButton": pays the row's rewards through the reward
    /// menu, then ends the wave as lost.
    void OnButtonClicked(eng::Button* button) override;
    /// Resumes, unless the battle is being ended.
    void OnBackButtonDown() override;
    /// The end-battle path runs.
    bool IsEnding() const { return m_ending; }

    static BrevantGPauseMenu& Build(eng::Entity& registry);

private:
    eng::Sequence EndBattle();

    eng::Ref<eng::Text> m_rewardCaption;
    bool m_ending = false;
};

} // namespace Brevant
