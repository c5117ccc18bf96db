// The pause and settings menus driven by taps: the three switches flip their stored settings
// and the buttons' looks; the pause menu freezes a running battle until it is resumed, shows
// what giving up would pay, and gives up through the reward menu into the level manager's end
// of the wave.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "game/uis/BrevantGRewardListHelper.h"
#include "game/uis/BrevantGRewardNode.h"
#include "game/uis/MenuSceneFixture.h"
#include "taptic/Taptic.h"

namespace {

using namespace menu_test;
using Audio = TAVIK::BrevantTAVIKAudioManager;

// One row ties a switch's button to the flag it flips, the icon that marks it off and the key it
// is stored under, so the same checks run over all three switches. The switch tests compare those
// views before and after taps, on the settings menu and on the pause menu, which is a settings
// menu too. The battle tests load a level below the menus, open the pause menu and follow the game
// speed, the reward row and the wave's state as buttons are tapped. The audio, vibrate and pause
// flags are static, so tests read the starting value or put it back where it matters.
struct Switch {
    const char* button;
    bool (*isOn)();
    eng::Ref<eng::Entity> BrevantGSettingsMenu::*offIcon;
    const char* key;
};
// OpeningShowsSettingsChangedElsewhere picks rows by index, so the order sound, music, vibrate has
// to stay.
const Switch kSwitches[] = {
    {"SoundButton", [] { return Audio::SoundIsOn; }, &BrevantGSettingsMenu::m_soundOffIcon, Audio::SOUND_ON},
    {"MusicButton", [] { return Audio::MusicIsOn; }, &BrevantGSettingsMenu::m_musicOffIcon, Audio::MUSIC_ON},
    {"VibrateButton", &Taptic::IsVibrateOn, &BrevantGSettingsMenu::m_vibrateOffIcon, Taptic::LC_VIBRATE},
};

// True only when both signs agree: the off icon is active and its sibling "Icon" is grey. A button
// with just one of them counts as on, and so does one whose off icon reference is empty.
bool LooksOff(const BrevantGSettingsMenu& menu, const Switch& s) {
    const eng::Entity* off = (menu.*s.offIcon).Get();
    const eng::Entity* icon = off ? off->Parent()->FindChild("Icon") : nullptr;
    return off && off->ActiveSelf() && icon && icon->GetComponent<eng::Image>()->grey;
}

class PauseSettingsTest : public MenuSceneTest {
protected:
    /// Opens a menu as the home screen or the HUD does, and lets it fade in.
    static void Open(BrevantGSettingsMenu& menu) {
        // Half a second is 30 frames, run before any tap so that the fade-in does not get in its
        // way.
        menu.Enable(true);
        StepSeconds(0.5f);
    }
};

TEST_F(PauseSettingsTest, SwitchesFlipTheStoredSettingAndTheButtonLook) {
    // Both menus go through the same steps. Each switch is tapped twice and ends where it began,
    // so the second menu starts from the same settings as the first.
    for (BrevantGSettingsMenu* menu : std::vector<BrevantGSettingsMenu*>{m_settings, m_pause}) {
        SCOPED_TRACE(menu->GetEntity().Name());
        Open(*menu);
        for (const Switch& s : kSwitches) {
            SCOPED_TRACE(s.button);
            const bool wasOn = s.isOn();
            EXPECT_EQ(LooksOff(*menu, s), !wasOn);
            ASSERT_TRUE(TapButton(s.button));
            EXPECT_EQ(s.isOn(), !wasOn);
            // The fallback of -1 is neither stored value, so a key that was never written fails
            // the check and does not pass as off.
            EXPECT_EQ(eng::Prefs::GetInt(s.key, -1), wasOn ? 0 : 1);
            EXPECT_EQ(LooksOff(*menu, s), wasOn);
            ASSERT_TRUE(TapButton(s.button));
            EXPECT_EQ(s.isOn(), wasOn);
            EXPECT_EQ(LooksOff(*menu, s), !wasOn);
        }
        ASSERT_TRUE(TapButton("ExitButton"));
        EXPECT_FALSE(menu->IsEnabled());
        EXPECT_FALSE(menu->GetEntity().ActiveSelf()) << "closed at once, without a fade";
    }
}

TEST_F(PauseSettingsTest, ALockedSwitchTakesNoTapUntilItsLockLifts) {
    // However a CanvasGroup comes to lock the sound switch, the next tap leaves the setting as
    // it is, and the first tap after the lock lifts flips it.
    Open(*m_settings);
    eng::CanvasGroup* page = m_settings->GetComponent<eng::CanvasGroup>();
    eng::Entity* button = FindActive("SoundButton");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(button, nullptr);
    // Parent and sibling index are noted before any case moves the button, so that the last case
    // can put it back in its old place.
    eng::Entity* home = button->Parent();
    const int place = button->SiblingIndex();
    // The panel hangs below the settings page, so a button moved under it is still below the
    // registry and TapButton can still find it by name.
    eng::Entity* panel = eng::Entity::Create("LockedPanel", &m_settings->GetEntity());
    panel->AddComponent<eng::RectTransform>();
    panel->AddComponent<eng::CanvasGroup>().interactable = false;
    struct Case {
        const char* name;
        std::function<void()> lock, unlock;
    };
    // The three cases lock the button from an ancestor, from the button itself and through a new
    // parent. Each unlock undoes its own lock fully, otherwise the next case would start locked.
    const Case cases[] = {
        {"the page's group", [&] { page->interactable = false; }, [&] { page->interactable = true; }},
        {"a group on the switch", [&] { button->AddComponent<eng::CanvasGroup>().interactable = false; },
         [&] { eng::Destroy(button->GetComponent<eng::CanvasGroup>()); }},
        {"moved under a locked panel", [&] { button->SetParent(panel); },
         [&] { button->SetParent(home, true, place); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew in each round, because the unlocked tap of the round before has left the
        // setting flipped.
        const bool wasOn = Audio::SoundIsOn;
        c.lock();
        // TapButton reports that an active button was there to tap, not that the button reacted,
        // so it returns true for a locked one as well. The setting itself shows whether the tap
        // counted.
        ASSERT_TRUE(TapButton("SoundButton"));
        EXPECT_EQ(Audio::SoundIsOn, wasOn) << "locked";
        c.unlock();
        ASSERT_TRUE(TapButton("SoundButton"));
        EXPECT_EQ(Audio::SoundIsOn, !wasOn) << "unlocked";
    }
}

TEST_F(PauseSettingsTest, OpeningShowsSettingsChangedElsewhere) {
    // The menus were built in SetUp, before these two changes, so only a refresh on opening can
    // show them. Music is left alone and must still look on.
    Audio::ToggleSound();
    Taptic::SwitchVibrate();
    Open(*m_settings);
    EXPECT_TRUE(LooksOff(*m_settings, kSwitches[0]));
    EXPECT_FALSE(LooksOff(*m_settings, kSwitches[1]));
    EXPECT_TRUE(LooksOff(*m_settings, kSwitches[2]));
}

TEST_F(PauseSettingsTest, PauseFreezesTheBattleUntilResumed) {
    BrevantGLevelManager* lm = LoadBattle();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(StartWave(lm));
    // A running speed before the pause shows that the zero below comes from opening the menu.
    EXPECT_GT(BrevantGLevelManager::GameSpeed(), 0.0f);

    Open(*m_pause);
    EXPECT_TRUE(BrevantGLevelManager::gameSpeedPaused);
    EXPECT_EQ(BrevantGLevelManager::GameSpeed(), 0.0f);
    // The timer is sampled after the menu has opened, then 60 frames run; with the game speed at
    // zero it must not move.
    const float spawnTimer = lm->m_testSpawnTime;
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(lm->m_testSpawnTime, spawnTimer) << "no battle timer runs while paused";

    ASSERT_TRUE(TapButton("ExitButton"));
    Step();
    EXPECT_FALSE(BrevantGLevelManager::gameSpeedPaused);
    EXPECT_FLOAT_EQ(BrevantGLevelManager::GameSpeed(), BrevantGLevelManager::GAME_SPEED_NORMAL);
    EXPECT_TRUE(lm->IsPlaying());
}

TEST_F(PauseSettingsTest, RewardRowIsTheFinishWaveRewardTimesTheWavesWon) {
    BrevantGLevelManager* lm = LoadBattle();
    ASSERT_NE(lm, nullptr);
    // Fixed amounts, with zeros between them, make the products easy to check: three waves won
    // give {30, 0, 6, 0, 3}.
    lm->m_finishWaveRewards = {10, 0, 2, 0, 1};
    struct Case {
        int wave;
        std::vector<int> shown;
    };
    // The order matters: no wave hides the row, three must bring it back, and going down to one
    // shows that the amounts are worked out anew and not added to the last ones.
    for (const Case& c : {Case{0, {0, 0, 0, 0, 0}}, Case{3, {30, 0, 6, 0, 3}}, Case{1, {10, 0, 2, 0, 1}}}) {
        SCOPED_TRACE(c.wave);
        Progress::ResetWave();
        GoTo(0, c.wave);
        Open(*m_pause);
        BrevantGRewardListHelper& row = *m_pause->m_rewardList;
        EXPECT_EQ(row.GetRewardList(), c.shown);
        EXPECT_EQ(row.HaveReward(), c.wave > 0);
        EXPECT_EQ(row.GetEntity().ActiveSelf(), c.wave > 0);
        // Closing the menu makes the next round open it again, which is when the row is filled.
        ASSERT_TRUE(TapButton("ExitButton"));
    }
}

TEST_F(PauseSettingsTest, EndBattleWithoutRewardsEndsTheWaveAfterATenthOfASecond) {
    BrevantGLevelManager* lm = LoadBattle();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(StartWave(lm));
    Open(*m_pause);
    ASSERT_TRUE(TapButton("EndBattleButton"));
    EXPECT_FALSE(m_reward->IsEnabled()) << "nothing to pay, no reward menu";
    // The tap alone does not end the wave; the battle is still playing until the short delay has
    // run.
    EXPECT_TRUE(lm->IsPlaying());
    // At 60 frames a second this is 9 frames, just past the 6 that a tenth of a second takes.
    StepSeconds(0.15f);
    EXPECT_FALSE(m_pause->IsEnabled());
    EXPECT_TRUE(lm->IsBattleEnd());
    EXPECT_FALSE(m_reward->IsEnabled());
}

TEST_F(PauseSettingsTest, EndBattlePaysTheRowThroughTheRewardMenuThenEndsTheWaveLost) {
    BrevantGLevelManager* lm = LoadBattle();
    ASSERT_NE(lm, nullptr);
    lm->m_finishWaveRewards = {10, 0, 2, 0, 1};
    // Two waves won double the row: 20 coins, 4 CharSkin and 2 stars, the gains checked below.
    GoTo(0, 2);
    ASSERT_TRUE(StartWave(lm));
    Open(*m_pause);
    // Balances are taken before giving up, so the checks compare gains and do not depend on what
    // the player already held.
    const float coins = Held(Currency::Coin);
    const float parts = Held(Currency::CharSkin);
    const float stars = Held(Currency::Star);

    ASSERT_TRUE(TapButton("EndBattleButton"));
    ASSERT_TRUE(m_reward->IsEnabled());
    EXPECT_TRUE(m_pause->IsEnabled()) << "the pause menu stays beneath, the battle frozen";
    // Waiting 180 frames without a tap shows that the reward menu does not end the wave by itself:
    // it stays playing and paused until the reward is collected.
    StepSeconds(3.0f);
    EXPECT_TRUE(lm->IsPlaying());
    EXPECT_TRUE(BrevantGLevelManager::gameSpeedPaused);

    ASSERT_TRUE(TapButton("CollectButton"));
    // Collecting takes a while, so up to 600 frames are allowed for the menu to close; a negative
    // result fails the test.
    ASSERT_GE(StepUntil([this] { return !m_reward->IsEnabled(); }, 600), 0);
    EXPECT_FLOAT_EQ(Held(Currency::Coin) - coins, 20.0f);
    EXPECT_FLOAT_EQ(Held(Currency::CharSkin) - parts, 4.0f);
    EXPECT_FLOAT_EQ(Held(Currency::Star) - stars, 2.0f);
    // The order is payment first, end of the wave second: the currencies have arrived while the
    // battle still counts as playing, and the delayed end follows within the next 9 frames.
    EXPECT_TRUE(lm->IsPlaying());
    StepSeconds(0.15f);
    EXPECT_TRUE(lm->IsBattleEnd());
    EXPECT_FALSE(m_pause->IsEnabled());
    EXPECT_EQ(Progress::WaveIndex(), 0) << "giving up restarts the battle";
}

} // namespace
