#pragma once
// The battle HUD: the page over the battle while the player is on the board and in the fight.
// It carries the top bar (currency counters and the wave meter), the daily-mission bar's holder,
// the three battle skill buttons, the pause button, the rewarded x2 speed-up and the food row
// beside the spawn buttons. Its button handler is the one entry point for all of them; the
// level manager drives it through OnSignal and reads it through the query functions below.

#include <array>
#include <chrono>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "framework/common/BrevantTAVIKTimeCounterHelper.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "game/battle/BrevantGLevelManager.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Button;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGFoodMeter;
class BrevantGSkillButtonHandler;
class BrevantGTopBarHandler;
class BrevantGVideoAdsFood;

class BrevantGHUDMenu : public TAVIK::BrevantTAVIKPage {
public:
    /// The stored start of the x2 speed-up and how long it lasts.
    static constexpr const char* SPEED_UP_KEY = "fernwick_tavik_speed_x2_time";
    static constexpr std::chrono::minutes SPEED_UP_DURATION{5};
    /// Remaining time of the speed-up ({0} minutes, {1} seconds).
    static constexpr const char* SPEED_UP_TIME_TEXT = "{0}m {1}s";
    /// Battle skills, one button each, in the order they are laid out.
    static constexpr std::array<Skill, 3> BATTLE_SKILLS{Skill::Attack, Skill::Shield, Skill::HP};

    // ---- Layout references ----------------------------------------------------------------------
    eng::Ref<BrevantGVideoAdsFood> m_freeFoodHandler;
    eng::Ref<BrevantGFoodMeter> m_foodMeter;
    /// Holder of the skill buttons (name spelled so).
    eng::Ref<eng::Entity> m_skillButtonsHoldder;
    std::array<eng::Ref<BrevantGSkillButtonHandler>, BATTLE_SKILLS.size()> m_skillButtons;
    eng::Ref<BrevantGTopBarHandler> m_topBar;
    /// The Coin bar's fly-to marker, taken at creation.
    eng::Ref<eng::Entity> m_coinMarker;
    /// The x2 countdown; its start survives restarts under SPEED_UP_KEY.
    TAVIK::BrevantTAVIKTimeCounterHelper m_speedUpTimer{
        SPEED_UP_KEY, std::chrono::duration_cast<std::chrono::milliseconds>(SPEED_UP_DURATION)};
    /// The offer to watch a video for the speed-up, shown while the countdown is over.
    eng::Ref<eng::Entity> m_speedUpAdsHolder;
    /// The remaining-time display, shown while the countdown runs.
    eng::Ref<eng::Entity> m_speedUpTimeHolder;
    eng::Ref<eng::Text> m_speedUpTimeText;
    /// The whole speed-up control.
    eng::Ref<eng::Entity> m_speedUpButton;
    /// The row at the bottom of the battle: food meter, spawn buttons, free-food offer. It is
    /// for the fight only, like the skills.
    eng::Ref<eng::Entity> m_battleBar;
    eng::Ref<eng::Entity> m_spawnRowHolder;
    eng::Ref<eng::Entity> m_missionBarHolder;

    // ---- Hooks the game fills -----------------------------------------------------------------
    /// Opens the pause page.
    std::function<void()> m_onPause;
    /// The mission bar's collect button was pressed: pay the mission through this top bar.
    std::function<void(BrevantGTopBarHandler& topBar)> m_onCollectMission;
    /// The mission bar was shown (it decides itself whether there is a mission to show).
    std::function<void()> m_onShowMissionBar;
    /// A spawn button below the spawn row was pressed.
    std::function<void(eng::Button* button)> m_onSpawnButtonClicked;

    /// Builds the page under the registry (inactive, as every page root) and returns it.
    static BrevantGHUDMenu& Build(eng::Entity& registry);

    // ---- What the level manager calls -----------------------------------------------------------
    /// A notification of the battle; the HUD's own ones act, the rest are ignored.
    void OnSignal(BrevantGBattleSignal signal);
    void OnGameBoardStart();
    void OnGameStart();
    void OnWaveWin();
    void NextWave();
    /// Hides the skill buttons.
    void SetUp();
    /// The x2 countdown runs (the level manager then plays at its fast speed).
    bool IsSpeedUpRunning();
    void SetWavePercentage(float percentage);
    /// Flies `amount` of a currency from an engine screen point into its counter.
    void CollectCurrency(Currency currency, int amount, glm::vec2 engineScreenPos);
    /// Currency still flies into the top bar.
    bool IsCollecting() const;

    // ---- Page -----------------------------------------------------------------------------------
    /// A flown currency icon arrived: credit it.
    void OnCollectCurrency(int number, Currency currency);
    void OnButtonClicked(eng::Button* button) override;
    /// The back key opens the pause page while the battle or the board is up.
    void OnBackButtonDown() override;
    /// Result of the speed-up video: a watched one starts the countdown in full.
    void OnRewarded(int pos, bool success);
    /// Result of the free-food video: a watched one pays its food.
    void OnFoodRewarded(bool success);
    BrevantGSkillButtonHandler* GetSkillButtonHandler(Skill s) const;

    eng::Entity* SpawnRowHolder() const { return m_spawnRowHolder.Get(); }
    eng::Entity* MissionBarHolderNode() const { return m_missionBarHolder.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// Shows or hides the skills and the battle bar together.
    void ShowBattleControls(bool shown);
    void ShowMissionBar(bool shown);
    void ResetWaveMeter();
    void OpenPause();
    /// The pause page may open now: the battle or the board is up and no tutorial runs.
    bool CanPause() const;
    void UpdateSpeedUpDisplay();
    void UpdateCoinMarker();
    void ShowSkillTutorial();
    /// A new battle scene brings new skill cooldowns.
    void SyncLevel();
    /// Shows a rewarded video for an offer, or shakes its button when there is none.
    void AskVideo(eng::Button* button, int extra, bool forFood);

    eng::Ref<BrevantGLevelManager> m_level;
    /// A modal page was up at the end of the last frame, so the back key belongs to it.
    bool m_modalAbove = false;
};

} // namespace Brevant
