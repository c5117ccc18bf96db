/*
 * Adds a battle's earnings and a way to give up to the settings menu. Refresh works out what the
 * waves are worth and fills the reward row. A tap on the end button starts EndBattle, which hands
 * the row's list to the reward menu, waits for that menu to close and then ends the game. m_ending
 * spans that sequence and blocks a second ending and the back button.
 */
#include "game/uis/BrevantGPauseMenu.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantG2RewardMenu.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGRewardListHelper.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

void BrevantGPauseMenu::Refresh() {
    BrevantGSettingsMenu::Refresh();
    BrevantGRewardListHelper* row = m_rewardList.Get();
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (!row) return;
    std::vector<int> amounts(static_cast<std::size_t>(Currency::Count), 0);
    if (!lm) {
        // Outside a battle there is nothing to take home.
        row->ShowReward(amounts, nullptr);
        row->GetEntity().SetActive(false);
        return;
    }
    const int waves = BrevantGPlayerAmountManager::WaveIndex();
    // Each wave reward is multiplied by the wave index, so 5 a wave at index 3 gives 15. The
    // shorter list sets the end; currencies without an entry stay 0.
    for (std::size_t c = 0; c < amounts.size() && c < lm->m_finishWaveRewards.size(); ++c)
        amounts[c] = lm->m_finishWaveRewards[c] * waves;
    const bool any = row->ShowReward(amounts, BrevantGPlayerAmountManager::CurrBattleIndex(),
                                     BrevantGMenuFrame::Catalogs(lm->m_gameplayResources.Get()));
    row->GetEntity().SetActive(any);
    if (eng::Text* caption = m_rewardCaption.Get())
        caption->text = any ? "Give up now and keep:" : "Win a wave to earn rewards.";
}

void BrevantGPauseMenu::OnButtonClicked(eng::Button* button) {
    if (IsName(button, "EndBattleButton")) {
        // Goes straight to the page base, so the settings menu's own handling is passed over for
        // this button.
        BrevantTAVIKPage::OnButtonClicked(button);
        // One ending per opening, however often the button is tapped.
        if (!m_ending) StartSequence(EndBattle());
        return;
    }
    BrevantGSettingsMenu::OnButtonClicked(button);
}

void BrevantGPauseMenu::OnBackButtonDown() {
    // Closing the menu now would pull it from under the running sequence, which closes it itself
    // at the end.
    if (m_ending) return;
    BrevantGSettingsMenu::OnBackButtonDown();
}

eng::Sequence BrevantGPauseMenu::EndBattle() {
    m_ending = true;
    eng::Ref<BrevantG2RewardMenu> reward = TAVIK::BrevantTAVIKUIHandler::Find<BrevantG2RewardMenu>();
    const BrevantGRewardListHelper* row = m_rewardList.Get();
    // The pause menu stays open beneath the reward menu, so the battle stays frozen meanwhile.
    if (reward && row && reward->ShowReward(row->GetRewardList(), true)) {
        // Skipped when the reward menu or the row is missing, or when ShowReward returns false;
        // the battle then ends after the delay alone.
        co_await eng::WaitWhile([reward] { return reward && reward->IsEnabled(); });
    }
    co_await eng::Seconds(END_DELAY);
    // Cleared on the way out, so the next opening can end a battle again.
    m_ending = false;
    Enable(false);
    if (BrevantGLevelManager* lm = BrevantGLevelManager::I()) lm->EndGame(false);
}

BrevantGPauseMenu& BrevantGPauseMenu::Build(eng::Entity& registry) {
    eng::Entity& root = BrevantGUiKit::PageRoot(registry, "PauseMenu", 25);
    eng::Entity& panel = BrevantGMenuFrame::Dialog(root, "Paused", {460.0f, 560.0f});
    eng::Text& caption = BrevantGUiKit::Label(panel, "RewardCaption", {0.0f, 20.0f}, {420.0f, 36.0f}, 24,
                                              "Give up now and keep:", BrevantGUiKit::INK);
    BrevantGRewardListHelper& row = BrevantGRewardListHelper::Build(panel, {0.0f, -40.0f});
    BrevantGUiKit::Button(panel, "ExitButton", "UI/ButtonGreen", {0.0f, -150.0f}, {260.0f, 80.0f}, "Resume");
    BrevantGUiKit::Button(panel, "EndBattleButton", "UI/ButtonRed", {0.0f, -232.0f}, {220.0f, 62.0f},
                          "End battle", 24);

    auto& menu = root.AddComponent<BrevantGPauseMenu>();
    BuildSwitches(panel, 150.0f, menu);
    // Without the row, Refresh stops after the settings part and EndBattle skips the reward menu.
    menu.m_rewardList = &row;
    menu.m_rewardCaption = &caption;
    root.SetActive(true);
    return menu;
}

} // namespace Brevant
