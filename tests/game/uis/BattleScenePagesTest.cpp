// The battle scene exactly as the game builds it, with the game's own page registry and every
// hook the scene wires: the menus the closing sequences open, the rewards they pay into the
// store, and the pause menu, all driven by taps and the back key through the real input queue.

#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantGChestFlag.h"
#include "game/battle/LevelManagerFixture.h"
#include "game/uis/BrevantG2RewardMenu.h"
#include "game/uis/BrevantGEndBattleLoseMenu.h"
#include "game/uis/BrevantGEndBattleWinMenu.h"
#include "game/uis/BrevantGEndWaveMenu.h"
#include "game/uis/BrevantGHUDMenu.h"
#include "game/uis/BrevantGPauseMenu.h"
#include "game/uis/BrevantGRewardNode.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGWaveMeter.h"
#include "support/DrawnUi.h"
#include "support/UiTaps.h"

namespace {

using namespace level_test;
using Registry = TAVIK::BrevantTAVIKUIHandler;

class BattleScenePages : public LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        m_ui.Install();
        Progress::SetTUTShown();
        Progress::SetTUTSkillActivatedShown();
    }
    void TearDown() override {
        m_ui.StopDrawing();
        LevelManagerTest::TearDown();
        m_ui.UninstallEvents();
    }

    /// The battle scene with nothing of the test wired in, on the board.
    static BrevantGLevelManager* LoadGame() {
        eng::SceneManager::LoadSceneNow(INGAME_SCENE);
        return OnTheBoard();
    }

    /// The battle scene just loaded, on the board.
    static BrevantGLevelManager* OnTheBoard() {
        BrevantGLevelManager* lm = BrevantGLevelManager::I();
        if (!lm) return nullptr;
        lm->m_gameplayResources->SetContent(TestContent());
        Step();
        lm->SetGameState(GameStatus::Board);
        Step(30);
        return lm;
    }

    template <class T>
    static T* Page() {
        Registry* registry = Registry::I();
        return registry ? registry->GetMenu<T>() : nullptr;
    }

    /// Taps the centre of the button of that name on the page, once the page has faded in.
    template <class T>
    static bool TapOn(const std::string& button) {
        T* page = Page<T>();
        return page && testing_support::TapActiveBelow(&page->GetEntity(), button);
    }

    static bool WaitFor(const TAVIK::BrevantTAVIKPage* page, int frames = 60 * 30) {
        return page && StepUntil([page] { return page->IsEnabled(); }, frames) >= 0;
    }

    static std::vector<float> Store() {
        std::vector<float> held;
        for (int c = 0; c < static_cast<int>(Currency::Count); ++c)
            held.push_back(Progress::GetGameCurrency(static_cast<Currency>(c)));
        return held;
    }

    /// What the reward menu shows, indexed by currency.
    static std::vector<int> Shown(const BrevantG2RewardMenu& menu) {
        std::vector<int> shown(static_cast<std::size_t>(Currency::Count), 0);
        for (const auto& ref : menu.m_nodes)
            if (ref && ref->IsShown()) shown[static_cast<std::size_t>(ref->m_currency)] += ref->GetAmount();
        return shown;
    }

    /// Claims the open reward menu with its plain button, once it has slid in, and waits until
    /// the menu closed and nothing flies any more.
    static bool Claim() {
        BrevantG2RewardMenu* menu = Page<BrevantG2RewardMenu>();
        Step(60 * 3);
        if (!TapOn<BrevantG2RewardMenu>("CollectButton")) return false;
        const BrevantGHUDMenu* hud = Page<BrevantGHUDMenu>();
        return StepUntil([menu, hud] { return !menu->IsEnabled() && !(hud && hud->IsCollecting()); },
                         60 * 10) >= 0;
    }

    /// The radius raycast handlers the event system asks (other raycasters left out).
    static std::vector<TAVIK::BrevantTAVIKRadiusRaycastHandler*> Handlers() {
        std::vector<TAVIK::BrevantTAVIKRadiusRaycastHandler*> out;
        for (eng::BaseRaycaster* r : eng::EventSystem::Raycasters())
            if (auto* h = dynamic_cast<TAVIK::BrevantTAVIKRadiusRaycastHandler*>(r)) out.push_back(h);
        return out;
    }

    /// Loses the wave and taps Replay on the lost menu; true once the scene was loaded again.
    static bool LoseAndReplay(BrevantGLevelManager* lm) {
        if (!StartWave(lm)) return false;
        lm->EndGame(false);
        if (!WaitFor(Page<BrevantGEndBattleLoseMenu>())) return false;
        Step(40);
        const eng::Ref<BrevantGLevelManager> old(lm);
        if (!TapOn<BrevantGEndBattleLoseMenu>("ReplayButton")) return false;
        return StepUntil([old] { return !old && BrevantGLevelManager::I(); }, 60 * 10) >= 0;
    }

    /// The HUD wave meter's label.
    static std::string WaveText() {
        const BrevantGHUDMenu* hud = Page<BrevantGHUDMenu>();
        const BrevantGTopBarHandler* bar = hud ? hud->m_topBar.Get() : nullptr;
        const BrevantGWaveMeter* meter = bar ? bar->m_waveMeter.Get() : nullptr;
        return meter && meter->m_waveText ? meter->m_waveText->text : std::string("(no meter)");
    }

    testing_support::DrawnUi m_ui;
};

TEST_F(BattleScenePages, WonWaveShowsTheWaveMenuAndItsStarsReachTheStore) {
    BrevantGLevelManager* lm = LoadGame();
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(WaveText(), "Wave 1/9");
    ASSERT_TRUE(StartWave(lm));
    Step(120); // the tray's leftover cells have flown in as stars
    const float stars = Progress::GetGameCurrency(Currency::Star);
    lm->EndGame(true);
    ASSERT_TRUE(WaitFor(Page<BrevantGEndWaveMenu>()));
    Step(40);
    ASSERT_TRUE(TapOn<BrevantGEndWaveMenu>("ContinueButton"));
    ASSERT_GE(StepUntil([lm] { return lm->IsGameBoardState(); }, 60 * 10), 0);
    EXPECT_FLOAT_EQ(Progress::GetGameCurrency(Currency::Star) - stars, 20.0f);
    EXPECT_EQ(WaveText(), "Wave 2/9") << "the meter counts the next wave";
    Step(120);
    EXPECT_FLOAT_EQ(Progress::GetGameCurrency(Currency::Star) - stars, 20.0f) << "and never again";
}

TEST_F(BattleScenePages, ChestWaveShowsItsRewardAndTheChestIsSpentOnlyByTheClaim) {
    GoTo(0, 2);
    BrevantGLevelManager* lm = LoadGame();
    ASSERT_NE(lm, nullptr);
    const std::vector<int> chest = lm->m_wave1Rewards;
    ASSERT_TRUE(StartWave(lm));
    lm->EndGame(true);
    BrevantG2RewardMenu* reward = Page<BrevantG2RewardMenu>();
    ASSERT_TRUE(WaitFor(reward));
    EXPECT_FALSE(Progress::IsChestWaveCollected(0, 2)) << "not before the claim";
    std::vector<int> expected(static_cast<std::size_t>(Currency::Count), 0);
    for (std::size_t c = 0; c < chest.size() && c < expected.size(); ++c) expected[c] = std::max(chest[c], 0);
    EXPECT_EQ(Shown(*reward), expected);

    const std::vector<float> before = Store();
    ASSERT_TRUE(Claim());
    const std::vector<float> after = Store();
    for (std::size_t c = 0; c < expected.size(); ++c)
        EXPECT_FLOAT_EQ(after[c] - before[c], static_cast<float>(expected[c])) << "currency " << c;
    ASSERT_GE(StepUntil([] { return Progress::IsChestWaveCollected(0, 2); }, 60 * 5), 0);
}

TEST_F(BattleScenePages, LastWaveShowsTheWinMenuThenPaysTheBattleRewardOnce) {
    GoTo(0, 8);
    BrevantGLevelManager* lm = LoadGame();
    ASSERT_NE(lm, nullptr);
    std::vector<int> expected(static_cast<std::size_t>(Currency::Count), 0);
    for (std::size_t c = 0; c < expected.size() && c < lm->m_finalRewards.size(); ++c)
        expected[c] = lm->m_finalRewards[c] + 9 * lm->m_finishWaveRewards[c];
    ASSERT_GT(std::accumulate(expected.begin(), expected.end(), 0), 0);
    ASSERT_TRUE(StartWave(lm));
    lm->EndGame(true);
    ASSERT_TRUE(WaitFor(Page<BrevantGEndBattleWinMenu>()));
    BrevantG2RewardMenu* reward = Page<BrevantG2RewardMenu>();
    ASSERT_TRUE(WaitFor(reward, 60 * 3));
    EXPECT_EQ(Shown(*reward), expected);

    const std::vector<float> before = Store();
    const eng::Ref<BrevantGLevelManager> old(lm);
    ASSERT_TRUE(Claim());
    // The battle scene is loaded again; what was claimed is in the store, once.
    ASSERT_GE(StepUntil([old] { return !old && BrevantGLevelManager::I(); }, 60 * 10), 0);
    Step(60);
    const std::vector<float> after = Store();
    for (std::size_t c = 0; c < expected.size(); ++c)
        EXPECT_FLOAT_EQ(after[c] - before[c], static_cast<float>(expected[c])) << "currency " << c;
    EXPECT_EQ(Progress::LastBattleIndex(), 1) << "the next battle is open";
}

TEST_F(BattleScenePages, LostWaveShowsTheLostMenuAndReplayLoadsTheBattleAgain) {
    GoTo(0, 1);
    BrevantGLevelManager* lm = LoadGame();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(LoseAndReplay(lm));
    EXPECT_EQ(Progress::WaveIndex(), 0) << "a lost wave starts the battle over";
}

TEST_F(BattleScenePages, TheRegistrysOneTouchHandlerTakesTapsAcrossSceneLoads) {
    // Replay loads the battle scene again, twice; the registry's handler stays the only radius
    // handler the event system asks and the second Replay tap still gets through it.
    using Handler = TAVIK::BrevantTAVIKRadiusRaycastHandler;
    GoTo(0, 1);
    BrevantGLevelManager* lm = LoadGame();
    ASSERT_NE(lm, nullptr);
    ASSERT_NE(Registry::I(), nullptr);
    const eng::Ref<Handler> handler(Registry::I()->GetEntity().GetComponent<Handler>());
    ASSERT_TRUE(handler) << "the registry carries the handler";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Handler::I(), handler.Get());
        EXPECT_EQ(Handlers(), std::vector<Handler*>{handler.Get()});
        ASSERT_TRUE(LoseAndReplay(lm));
        lm = OnTheBoard();
        ASSERT_NE(lm, nullptr);
    }
    ASSERT_TRUE(handler);
    EXPECT_EQ(Handler::I(), handler.Get());
    EXPECT_EQ(Handlers(), std::vector<Handler*>{handler.Get()});
}

TEST_F(BattleScenePages, EscapeInBattleOpensThePauseMenuAndASecondEscapeClosesIt) {
    BrevantGLevelManager* lm = LoadGame();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(StartWave(lm));
    Step(30);
    BrevantGPauseMenu* pause = Page<BrevantGPauseMenu>();
    ASSERT_NE(pause, nullptr);
    eng::Input::QueueBackKey();
    Step(30);
    EXPECT_TRUE(pause->IsEnabled());
    EXPECT_TRUE(BrevantGLevelManager::gameSpeedPaused);
    eng::Input::QueueBackKey();
    Step(30);
    EXPECT_FALSE(pause->IsEnabled());
    EXPECT_FALSE(BrevantGLevelManager::gameSpeedPaused);
}

} // namespace
