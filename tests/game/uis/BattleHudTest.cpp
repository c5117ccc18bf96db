// The battle HUD in the battle scene: skill buttons and their wave cooldowns, the skill
// tutorial, the pause button and the back key, the food meter and the free-food offer, the
// stored x2 speed-up and the game speed it drives, the level manager's signals, and currency
// that flies into the top bar.

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "game/uis/BrevantGFoodMeter.h"
#include "game/uis/BrevantGIngameTUTHandler.h"
#include "game/uis/BrevantGPauseMenu.h"
#include "game/uis/BrevantGSkillButtonHandler.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGVideoAdsFood.h"
#include "game/uis/HudSceneFixture.h"
#include "helpers/BrevantHVideoAdButtonBehavior.h"

namespace {

using namespace hud_test;

// The names under which the buttons stand in the HUD. Any other skill gives an empty name.
const char* ButtonName(Skill s) {
    switch (s) {
    case Skill::Attack: return "AttackSkillButton";
    case Skill::Shield: return "ShieldSkillButton";
    case Skill::HP: return "HPSkillButton";
    default: return "";
    }
}

// A missing text object reads "(none)", so it cannot pass for a label that is there but empty.
std::string Text(const eng::Ref<eng::Text>& text) { return text ? text->text : std::string("(none)"); }

// Built with the handler's own format, so a change of the label's wording does not break the
// tests.
std::string CounterText(int waves) { return eng::Format(BrevantGSkillButtonHandler::COUNTER_TEXT, waves); }

// Tests of the whole battle call LoadBattle and ToPlay; tests of the HUD alone call BuildHud and
// send it signals by hand. Progress and stored settings have to be written before either call,
// because the HUD reads them while it is being set up.
class BattleHud : public HudScene {
protected:
    /// A returning player who has seen both tutorials.
    static void ReturningPlayer() {
        Progress::SetTUTShown();
        Progress::SetTUTSkillActivatedShown();
    }

    /// Ends the wave in place and starts the next one, as the closing sequence does.
    static void NextWaveAndPlay(LM* lm) {
        // The wave number moves on first and play starts after it, so the cooldowns have counted
        // down by the time the buttons can be tapped. The half second lets the HUD bring its parts
        // back.
        lm->NextWave();
        lm->SetGameState(GameStatus::Play);
        Step(30);
    }

    // The underscore keeps the name apart from the type Skill, which the parameter needs.
    BrevantGSkillButtonHandler* Skill_(Skill s) const { return m_hud->GetSkillButtonHandler(s); }

    /// The game starts again: a fresh world over the same store, on a clock that went on.
    static void Restart() {
        // The time is read before the reset and handed back after it. Otherwise the stored start
        // of a speed-up would be measured against a clock that had lost its place.
        const std::int64_t now = eng::Clock::NowUnixMs();
        eng::Engine::Reset();
        eng::Clock::UseVirtual(now);
    }
};

// ---- Skills -------------------------------------------------------------------------------------

TEST_F(BattleHud, OnlyUnlockedSkillsTakeATap) {
    ReturningPlayer();
    // Attack and HP are learnt and Shield is left out, so the loop meets a locked button between
    // two usable ones.
    Progress::SetSkillLvl(Skill::Attack, 1);
    Progress::SetSkillLvl(Skill::HP, 2);
    LM* lm = LoadBattle();
    ASSERT_NE(lm, nullptr);
    ToPlay(lm);
    ASSERT_TRUE(Shown(m_hud->m_skillButtonsHoldder));

    struct Case {
        Skill skill;
        bool unlocked;
    };
    for (const Case& c : {Case{Skill::Attack, true}, Case{Skill::Shield, false}, Case{Skill::HP, true}}) {
        SCOPED_TRACE(ButtonName(c.skill));
        BrevantGSkillButtonHandler* b = Skill_(c.skill);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Shown(b->m_locked), !c.unlocked) << "the lock shows exactly while the skill is not learnt";
        EXPECT_EQ(b->IsLocked(), !c.unlocked);
        EXPECT_EQ(Text(b->m_text), "");
        // White draws the icon as it is; half-transparent black turns it into a dark shape while
        // the skill cannot be used.
        EXPECT_EQ(b->m_icon->color, c.unlocked ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));

        TapOn(ButtonName(c.skill));
        EXPECT_EQ(lm->IsSkillActivated(c.skill), c.unlocked);
        // A tap on a learnt skill starts its cooldown at 3. On a locked one nothing may start, so
        // the counter stays 0 and the label empty.
        EXPECT_EQ(b->m_counter, c.unlocked ? BrevantGSkillButtonHandler::COOLDOWN_WAVES : 0);
        EXPECT_EQ(Text(b->m_text), c.unlocked ? CounterText(3) : "");
    }
}

// The skill is used in wave 1, where the button shows 3. Wave 2 shows 2, wave 3 shows 1, and in
// wave 4 it can be used again.
TEST_F(BattleHud, UsedSkillWaitsThreeWavesCountingDown) {
    ReturningPlayer();
    Progress::SetSkillLvl(Skill::Attack, 1);
    LM* lm = LoadBattle();
    ToPlay(lm);
    BrevantGSkillButtonHandler* attack = Skill_(Skill::Attack);
    TapOn("AttackSkillButton");
    ASSERT_TRUE(lm->IsSkillActivated(Skill::Attack));

    // The rest of wave 1 shows 3; a second tap reaches nothing.
    EXPECT_TRUE(attack->IsLocked());
    TapOn("AttackSkillButton");
    // Still the full count: the second tap neither restarted nor shortened the wait.
    EXPECT_EQ(attack->m_counter, 3);
    EXPECT_EQ(Text(attack->m_text), CounterText(3));
    EXPECT_EQ(attack->m_icon->color, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));

    struct Wave {
        int wave;
        const char* text; // empty: usable again
    };
    for (const Wave& w : {Wave{2, "2"}, Wave{3, "1"}, Wave{4, ""}}) {
        SCOPED_TRACE(w.wave);
        NextWaveAndPlay(lm);
        EXPECT_FALSE(lm->IsSkillActivated(Skill::Attack)) << "a skill lasts for its own wave only";
        const bool usable = std::string(w.text).empty();
        EXPECT_EQ(attack->IsLocked(), !usable);
        // std::stoi throws on an empty string, so the text is converted only for the waves in
        // which a number is due.
        EXPECT_EQ(Text(attack->m_text), usable ? std::string() : CounterText(std::stoi(w.text)));
        // Tapped in each wave on purpose. Were a tap during the wait to count, the counter would
        // start over and the next wave would show the wrong number.
        TapOn("AttackSkillButton");
        EXPECT_EQ(lm->IsSkillActivated(Skill::Attack), usable);
    }
    EXPECT_EQ(Text(attack->m_text), CounterText(3)) << "used again in wave 4";
}

TEST_F(BattleHud, CooldownsStartOverWithANewBattleScene) {
    ReturningPlayer();
    Progress::SetSkillLvl(Skill::Attack, 1);
    LM* lm = LoadBattle();
    ToPlay(lm);
    TapOn("AttackSkillButton");
    ASSERT_EQ(Skill_(Skill::Attack)->m_counter, 3);

    // The HUD outlives the scene (its registry persists); the new level manager brings fresh
    // cooldowns.
    lm = Load();
    ASSERT_NE(lm, nullptr);
    // The HUD is the one from the first battle, so it has to be joined to the new level manager
    // before play starts.
    WireHud(*lm);
    Step();
    ToPlay(lm);
    EXPECT_EQ(Skill_(Skill::Attack)->m_counter, 0);
    EXPECT_FALSE(Skill_(Skill::Attack)->IsLocked());
}

// Only the first tutorial is marked as seen, so the one for skills is still due. Attack is not
// learnt, which makes Shield the first usable skill although HP is usable too.
TEST_F(BattleHud, SkillTutorialPointsAtTheFirstUsableSkillOnce) {
    Progress::SetTUTShown();
    Progress::SetSkillLvl(Skill::Shield, 1);
    Progress::SetSkillLvl(Skill::HP, 1);
    LM* lm = LoadBattle();
    ToPlay(lm);
    BrevantGIngameTUTHandler* tut = BrevantGIngameTUTHandler::OfLevel(lm);
    ASSERT_NE(tut, nullptr);
    EXPECT_EQ(tut->GetClickButton(), &Skill_(Skill::Shield)->GetEntity())
        << "Attack is locked, Shield is first";
    EXPECT_TRUE(tut->MustClickButton());
    EXPECT_FLOAT_EQ(tut->m_handRect->GetTransform().LocalEulerAngles().z, 90.0f);
    // Stored as soon as the hand appears, not when the skill is tapped.
    EXPECT_TRUE(Progress::IsTUTSkillActivatedShown());

    TapOn("PauseButton");
    EXPECT_EQ(m_pauseCalls, 0) << "the hand lets only its skill through";
    // HP is learnt and would work at any other time; here the hand holds the tap back. Then the
    // skill it points at goes through and the hand lets go.
    TapOn("HPSkillButton");
    EXPECT_FALSE(lm->IsSkillActivated(Skill::HP));
    TapOn("ShieldSkillButton");
    EXPECT_TRUE(lm->IsSkillActivated(Skill::Shield));
    EXPECT_EQ(tut->GetClickButton(), nullptr);

    // Shown once: the next wave starts without the hand.
    NextWaveAndPlay(lm);
    EXPECT_FALSE(tut->IsHandShowing());
}

// Without a learnt skill there is nothing to point at. The tutorial must not be used up by this
// wave, so its flag has to stay unset.
TEST_F(BattleHud, NoSkillTutorialWhileNoSkillIsUsable) {
    Progress::SetTUTShown();
    LM* lm = LoadBattle();
    ToPlay(lm);
    EXPECT_FALSE(BrevantGIngameTUTHandler::OfLevel(lm)->IsHandShowing());
    EXPECT_FALSE(Progress::IsTUTSkillActivatedShown()) << "kept for when a skill is learnt";
}

// ---- Pause --------------------------------------------------------------------------------------

TEST_F(BattleHud, PauseButtonAndBackKeyOpenThePauseOnBoardAndInBattle) {
    ReturningPlayer();
    LM* lm = LoadBattle();
    auto* pause = TAVIK::BrevantTAVIKUIHandler::I()->GetMenu<BrevantGPauseMenu>();
    ASSERT_NE(pause, nullptr);
    // Closes the pause page with its own button and waits until it has gone, so the next tap
    // reaches the HUD again.
    const auto tapResume = [this, pause] {
        Tap(ScreenPoint(*pause->GetEntity().FindDescendant("ExitButton")));
        Step(40);
    };

    lm->SetGameState(GameStatus::Board);
    Step(30);
    TapOn("PauseButton");
    EXPECT_EQ(m_pauseCalls, 1);
    EXPECT_TRUE(pause->IsEnabled());
    Step(30);
    // The back key does two things: with the page open it closes it, and without it it asks for
    // the pause. Only the second raises m_pauseCalls, which therefore goes from 1 to 2 over the
    // two presses.
    PressBack();
    EXPECT_FALSE(pause->IsEnabled()) << "the back key resumes";
    Step(40);
    PressBack();
    EXPECT_EQ(m_pauseCalls, 2);
    EXPECT_TRUE(pause->IsEnabled());
    Step(30);
    tapResume();
    EXPECT_FALSE(pause->IsEnabled());

    lm->SetGameState(GameStatus::Play);
    Step(30);
    TapOn("PauseButton");
    EXPECT_EQ(m_pauseCalls, 3);
    Step(30);
    // On the board only the page was checked; in a running wave the game speed has to stop as
    // well, and to start again after the resume.
    EXPECT_TRUE(BrevantGLevelManager::gameSpeedPaused) << "the battle waits under the pause menu";
    // The pause menu's backdrop covers the HUD: its button takes no second tap.
    TapOn("PauseButton");
    EXPECT_EQ(m_pauseCalls, 3);
    tapResume();
    EXPECT_FALSE(BrevantGLevelManager::gameSpeedPaused);

    // Not while the first-play tutorial runs.
    lm->m_isTUTShowing = true;
    TapOn("PauseButton");
    PressBack();
    EXPECT_EQ(m_pauseCalls, 3);
    // Taken back so that the next refusal can come only from the ended wave and not from the
    // tutorial.
    lm->m_isTUTShowing = false;

    // Once the wave has ended there is nothing to pause.
    lm->EndGame(true);
    // The HUD is still up, so the taps below are refused because of the wave's state and not
    // because the button has gone.
    ASSERT_TRUE(m_hud->IsEnabled());
    TapOn("PauseButton");
    PressBack();
    EXPECT_EQ(m_pauseCalls, 3);
}

TEST_F(BattleHud, PauseWithoutALinkedPageIsLoggedAndHarmless) {
    BrevantGHUDMenu& hud = BuildHud();
    // Removes the handler that BuildHud linked, so the tap finds an empty one and has to report it
    // instead of calling it.
    hud.m_onPause = nullptr;
    hud.Enable(true);
    Step(30);
    // Capturing starts after the set-up, so the warning must come from the tap.
    eng::LogCapture log;
    TapOn("PauseButton");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No pause page"));
}

// ---- Food ---------------------------------------------------------------------------------------

TEST_F(BattleHud, FoodMeterFillsAtTheStoredFoodRateInGameTime) {
    // Two food levels in fresh worlds show that the rate comes from the stored level and is not
    // fixed.
    for (const int lvl : {0, 6}) {
        SCOPED_TRACE(lvl);
        Fresh();
        ReturningPlayer();
        // Stored before the battle loads, so that the meter works with this level from its first
        // frame.
        Progress::SetSpawnFoodLvl(lvl);
        LM* lm = LoadBattle();
        lm->SetGameState(GameStatus::Board);
        BrevantGFoodMeter* meter = m_hud->m_foodMeter.Get();
        Step(60);
        EXPECT_EQ(meter->GetFoodCount(), 0) << "no food on the board";
        EXPECT_EQ(meter->GetFill(), 0.0f);

        lm->SetGameState(GameStatus::Play);
        // Food per frame, and from it the frames until the first whole food. At level 0 the rate
        // is 0.175 a second; with a game speed of 1 that would take 60 / 0.175 = 342.9, so 343
        // frames.
        const float perFrame = Progress::FoodPerSecond() * LM::GAME_SPEED_NORMAL / 60.0f;
        const int expected = static_cast<int>(std::ceil(1.0f / perFrame));
        int frames = 0;
        // The limit ends the loop if the meter does not fill; the comparison below then fails
        // instead of the test hanging.
        while (meter->GetFoodCount() == 0 && frames < 2000) {
            Step();
            ++frames;
        }
        // One frame of play either way, because the sum of many small floats may reach 1 a frame
        // early or late.
        EXPECT_NEAR(frames, expected, 1);
        EXPECT_EQ(Text(meter->m_foodCountText), "<sprite=4> 1");
        // The label grows at the moment the food arrives and must be back at its normal size a
        // second later.
        EXPECT_GT(meter->m_foodCountText->GetTransform().LocalScale().x, 1.1f) << "a new food pops";
        Step(60);
        EXPECT_NEAR(meter->m_foodCountText->GetTransform().LocalScale().x, 1.0f, 1e-3f);

        // A paused battle makes no food.
        auto* pause = TAVIK::BrevantTAVIKUIHandler::I()->GetMenu<BrevantGPauseMenu>();
        pause->Enable(true);
        // One frame for the pause to take hold before the fill is read. After that it must not
        // move at all, so the values are compared exactly.
        Step();
        const float fill = meter->GetFill();
        Step(120);
        EXPECT_EQ(meter->GetFill(), fill);
        pause->Enable(false);
    }
}

// Taking 5 from 3 would give -2; the count and its label stop at 0.
TEST_F(BattleHud, FoodCountNeverDropsBelowNone) {
    BuildHud();
    BrevantGFoodMeter* meter = m_hud->m_foodMeter.Get();
    meter->AddFoodCount(3);
    meter->RemoveFoodCount(5);
    EXPECT_EQ(meter->GetFoodCount(), 0);
    EXPECT_EQ(Text(meter->m_foodCountText), "<sprite=4> 0");
    // The count is already 0 here, so by itself it could not tell a refusal from a drop cut off at
    // 0. The warning shows that the negative amount was turned down.
    eng::LogCapture log;
    meter->AddFoodCount(-4);
    EXPECT_EQ(meter->GetFoodCount(), 0);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Refused"));
}

// No video is loaded in this test. The offer stays visible with its loading text, but its button
// takes no tap.
TEST_F(BattleHud, FreeFoodIsNotOfferedWithoutAVideo) {
    ReturningPlayer();
    LM* lm = LoadBattle();
    ToPlay(lm);
    BrevantGVideoAdsFood* offer = m_hud->m_freeFoodHandler.Get();
    ASSERT_TRUE(offer->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(Text(offer->m_text), BrevantGVideoAdsFood::LOADING_TEXT);
    EXPECT_FALSE(offer->m_button->IsInteractable());

    const int food = m_hud->m_foodMeter->GetFoodCount();
    TapOn("ExtraFoodButton");
    EXPECT_EQ(m_hud->m_foodMeter->GetFoodCount(), food);
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::Failure), 0)
        << "a button that is not offered does not shake";

    // A watched video pays its food; one cut short pays nothing.
    m_hud->OnFoodRewarded(false);
    EXPECT_EQ(m_hud->m_foodMeter->GetFoodCount(), food);
    m_hud->OnFoodRewarded(true);
    // The result handler is called directly, so the payment is checked without an ad network.
    EXPECT_EQ(m_hud->m_foodMeter->GetFoodCount(), food + BrevantGVideoAdsFood::FOOD);
}

// ---- Speed-up -----------------------------------------------------------------------------------

TEST_F(BattleHud, SpeedUpRunsFiveStoredMinutesAtTheFastSpeed) {
    // The countdown compares a stored start with the clock. A virtual clock moves with the stepped
    // frames, which makes texts such as "4m 59s" predictable.
    eng::Clock::UseVirtual(eng::Clock::NowUnixMs());
    ReturningPlayer();
    LM* lm = LoadBattle();
    lm->SetGameState(GameStatus::Board);
    Step(30);

    // A first run: the stored start lies an hour back, so the offer is up.
    EXPECT_FALSE(m_hud->IsSpeedUpRunning());
    EXPECT_TRUE(Shown(m_hud->m_speedUpAdsHolder));
    EXPECT_FALSE(Shown(m_hud->m_speedUpTimeHolder));
    EXPECT_FLOAT_EQ(LM::GameSpeed(), LM::GAME_SPEED_NORMAL);

    // No video yet: the button shakes with a failure pulse, nothing starts.
    auto* shake = Find("VideoAdsx2SpeedButton")->GetComponent<BrevantHVideoAdButtonBehavior>();
    TapOn("VideoAdsx2SpeedButton");
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::Failure), 1);
    EXPECT_FALSE(m_hud->IsSpeedUpRunning());
    // Just over a second, after which the shake has to be over.
    Step(70);
    EXPECT_FALSE(shake->IsShaking());

    // A watched video: the countdown starts in full and is stored.
    m_hud->OnRewarded(0, true);
    Step();
    EXPECT_TRUE(m_hud->IsSpeedUpRunning());
    EXPECT_FALSE(Shown(m_hud->m_speedUpAdsHolder));
    EXPECT_TRUE(Shown(m_hud->m_speedUpTimeHolder));
    // One frame after the start slightly less than 300 seconds are left. The display rounds down
    // to 299, which is 4 minutes and 59 seconds.
    EXPECT_EQ(Text(m_hud->m_speedUpTimeText), "4m 59s");
    EXPECT_FLOAT_EQ(LM::GameSpeed(), LM::GAME_SPEED_FAST);
    EXPECT_FALSE(eng::Prefs::GetString(BrevantGHUDMenu::SPEED_UP_KEY, "").empty());

    // While it runs the button does nothing.
    TapOn("VideoAdsx2SpeedButton");
    EXPECT_FALSE(shake->IsShaking());
    // Still the one pulse from before: the tap is ignored, not answered as a missing video.
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::Failure), 1);
}

// Part one runs 10 seconds, restarts and reads the time left. Part two stores a start close to its
// end and follows the countdown to zero.
TEST_F(BattleHud, SpeedUpSurvivesARestartAndEndsAtZero) {
    eng::Clock::UseVirtual(eng::Clock::NowUnixMs());
    ReturningPlayer();
    {
        // The reference lives in its own block because Restart destroys the HUD it refers to.
        BrevantGHUDMenu& hud = BuildHud();
        hud.OnRewarded(0, true);
        Step(60 * 10);
    }
    // A new run of the game reads the stored start (its clock goes on where the last run left it).
    Restart();
    {
        BrevantGHUDMenu& hud = BuildHud();
        // Checked before the page is enabled or a frame has run, so the answer must come from the
        // stored start.
        EXPECT_TRUE(hud.IsSpeedUpRunning());
        hud.Enable(true);
        Step();
        // 300 seconds less the 10 played and one frame leaves just under 290, shown as 289
        // seconds.
        EXPECT_EQ(Text(hud.m_speedUpTimeText), "4m 49s");
    }

    // Two seconds before the end, in the battle: fast until the display would pass zero.
    Restart();
    const auto left = std::chrono::seconds(2);
    // Puts the start 298 seconds back, so that 2 of the 300 seconds are left.
    const auto start = eng::Clock::Now().AddMilliseconds(
        -std::chrono::duration_cast<std::chrono::milliseconds>(BrevantGHUDMenu::SPEED_UP_DURATION - left)
             .count());
    // Written before the battle loads, because the HUD reads the stored start as it is built.
    eng::Prefs::SetString(BrevantGHUDMenu::SPEED_UP_KEY, start.ToString());
    LM* lm = LoadBattle();
    lm->SetGameState(GameStatus::Board);
    std::vector<std::string> shown;
    int frames = 0;
    while (m_hud->IsSpeedUpRunning() && frames < 600) {
        EXPECT_FLOAT_EQ(LM::GameSpeed(), LM::GAME_SPEED_FAST);
        Step();
        ++frames;
        // Adds a text only when it differs from the last one, so the list holds the sequence the
        // player sees and not one entry per frame.
        if (Shown(m_hud->m_speedUpTimeHolder) &&
            (shown.empty() || shown.back() != Text(m_hud->m_speedUpTimeText)))
            shown.push_back(Text(m_hud->m_speedUpTimeText));
    }
    EXPECT_NEAR(frames, 120, 2);
    // "0m 2s" does not appear, since the first frame already leaves less than two seconds. "0m 0s"
    // stands for the whole last second.
    EXPECT_EQ(shown, (std::vector<std::string>{"0m 1s", "0m 0s"}));
    Step();
    EXPECT_TRUE(Shown(m_hud->m_speedUpAdsHolder)) << "the offer is back";
    EXPECT_FALSE(Shown(m_hud->m_speedUpTimeHolder));
    EXPECT_FLOAT_EQ(LM::GameSpeed(), LM::GAME_SPEED_NORMAL);
}

// A start of "now" has the full five minutes ahead of it, so the speed-up runs. This differs from
// a store without a start, which counts as an hour back and shows the offer.
TEST_F(BattleHud, UnreadableStoredSpeedUpStartsFromNow) {
    eng::Prefs::SetString(BrevantGHUDMenu::SPEED_UP_KEY, "yesterday-ish");
    eng::LogCapture log; // the HUD reads the stored start as it is built
    BrevantGHUDMenu& hud = BuildHud();
    EXPECT_TRUE(hud.IsSpeedUpRunning()) << "a damaged start counts from now, as the countdown does";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "unreadable"));
}

// ---- Signals ------------------------------------------------------------------------------------

TEST_F(BattleHud, TheBattleShowsAndHidesItsParts) {
    struct Case {
        const char* what;
        bool tutShown;
    };
    for (const Case& c : {Case{"first play", false}, Case{"returning player", true}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.tutShown) ReturningPlayer();
        LM* lm = LoadBattle();
        // On a first play the game reaches the board without help; the assertion two lines down
        // checks it for both cases.
        if (c.tutShown) lm->SetGameState(GameStatus::Board);
        Step(30);
        ASSERT_TRUE(lm->IsGameBoardState());
        EXPECT_TRUE(m_hud->IsEnabled());
        EXPECT_TRUE(Shown(m_hud->m_missionBarHolder));
        EXPECT_FALSE(Shown(m_hud->m_skillButtonsHoldder));
        EXPECT_FALSE(Shown(m_hud->m_battleBar));
        EXPECT_EQ(Shown(m_hud->m_speedUpButton), c.tutShown) << "the speed-up waits for the tutorial's end";
        // The rest follows a returning player through play, a won wave and the next one.
        if (!c.tutShown) continue;

        lm->SetGameState(GameStatus::Play);
        Step();
        EXPECT_TRUE(Shown(m_hud->m_skillButtonsHoldder));
        EXPECT_TRUE(Shown(m_hud->m_battleBar));
        EXPECT_TRUE(Shown(m_hud->m_speedUpButton));
        EXPECT_NE(m_hud->SpawnRowHolder(), nullptr);
        EXPECT_TRUE(m_hud->SpawnRowHolder()->ActiveInHierarchy());

        BrevantGWaveMeter* meter = m_hud->m_topBar->m_waveMeter.Get();
        // Set to a value other than 0, so that the reset by NextWave can be seen.
        m_hud->SetWavePercentage(0.6f);
        EXPECT_FLOAT_EQ(meter->GetPercentage(), 0.6f);
        lm->EndGame(true);
        EXPECT_FALSE(Shown(m_hud->m_skillButtonsHoldder)) << "a won wave puts the skills away";
        EXPECT_FALSE(Shown(m_hud->m_battleBar));
        lm->NextWave();
        EXPECT_FLOAT_EQ(meter->GetPercentage(), 0.0f) << "the next wave's meter starts empty";
        EXPECT_FALSE(Shown(m_hud->m_skillButtonsHoldder));
    }
}

// The signals go to the HUD directly, without a battle behind it.
TEST_F(BattleHud, SignalsOfTheTutorialAndThePages) {
    BrevantGHUDMenu& hud = BuildHud();
    hud.OnSignal(BrevantGBattleSignal::HudEnable);
    EXPECT_TRUE(hud.IsEnabled());
    // The start of the game brings up the battle bar, and the cases below go on from that state.
    hud.OnSignal(BrevantGBattleSignal::HudOnGameStart);
    ASSERT_TRUE(Shown(hud.m_battleBar));

    struct Case {
        BrevantGBattleSignal signal;
        bool freeFood, missionBar;
    };
    // The order matters, since all cases share one HUD and each expects what the earlier ones
    // left. The free food comes back with the second signal and stays; the mission bar goes with
    // the third and does not return.
    for (const Case& c : {Case{BrevantGBattleSignal::HudHideFreeFood, false, true},
                          Case{BrevantGBattleSignal::HudShowFreeFood, true, true},
                          Case{BrevantGBattleSignal::HudHideMissionBar, true, false},
                          Case{BrevantGBattleSignal::OverlayActivate, true, false},
                          Case{BrevantGBattleSignal::HomeEnable, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.signal));
        hud.OnSignal(c.signal);
        EXPECT_EQ(hud.m_freeFoodHandler->GetEntity().ActiveInHierarchy(), c.freeFood);
        EXPECT_EQ(Shown(hud.m_missionBarHolder), c.missionBar);
        EXPECT_TRUE(hud.IsEnabled()) << "other pages' signals leave the HUD alone";
    }
    hud.OnSignal(BrevantGBattleSignal::HudDisable);
    EXPECT_FALSE(hud.IsEnabled());
}

// ---- Currency -----------------------------------------------------------------------------------

TEST_F(BattleHud, FlownCurrencyIsCreditedOnceAndCoinsFlyToTheCoinCounter) {
    ReturningPlayer();
    LM* lm = LoadBattle();
    ToPlay(lm);
    const float coins = Progress::GetGameCurrency(Currency::Coin);
    m_hud->CollectCurrency(Currency::Coin, 40, {270.0f, 600.0f});
    int frames = 0;
    // The amount is credited while it flies, so the balance is compared only after collecting has
    // ended. The limit keeps a flight that does not end from hanging the test.
    while (m_hud->IsCollecting() && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_FLOAT_EQ(Progress::GetGameCurrency(Currency::Coin), coins + 40.0f);
    // Half a second more, in which a second credit for the same coins would show.
    Step(30);
    EXPECT_FLOAT_EQ(Progress::GetGameCurrency(Currency::Coin), coins + 40.0f) << "nothing is paid twice";

    // Coin pickups of the battle head for the Coin counter's marker (as the camera stood when
    // the HUD placed them; it follows the hero a little after).
    const eng::Entity* marker = m_hud->m_coinMarker.Get();
    ASSERT_NE(marker, nullptr);
    const glm::vec3 holder = lm->m_coinRewardHolder->GetTransform().Position();
    // The holder stands in the world and the marker on the screen, so the holder is projected
    // through the main camera before the two are compared.
    const glm::vec3 onScreen = eng::Camera::Main()->WorldToScreenPoint(holder);
    EXPECT_NEAR(onScreen.x, marker->GetTransform().Position().x, 3.0f);
    EXPECT_NEAR(onScreen.y, marker->GetTransform().Position().y, 3.0f);
}

// An unknown currency has no counter to fly to, so the amount has to be turned down with a
// warning.
TEST_F(BattleHud, CurrencyOfNoKnownKindIsRefused) {
    BrevantGHUDMenu& hud = BuildHud();
    eng::LogCapture log;
    hud.OnCollectCurrency(5, Currency::Invalid);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no known currency"));
}

} // namespace
