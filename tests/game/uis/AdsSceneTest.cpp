// Every video offer and the interstitial notice in the battle scene as the game builds it, over
// the desktop's simulated ad network in each of its modes, driven through taps only: the doubled
// reward, the shake without a video, a skipped video, the reroll by video, the speed-up and free
// food with the battle paused meanwhile, and the notice after a wave once 95 s have passed.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/ui/Text.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/ads/BrevantTAVIKKelsoAdsHandler.h"
#include "framework/ads/showingad/BrevantTAVIKShowingIAdPage.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/LevelManagerFixture.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGRerollButtonHandler.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/task/BrevantGMissionDesc.h"
#include "game/uis/BrevantG2RewardMenu.h"
#include "game/uis/BrevantGEndBattleMenu.h"
#include "game/uis/BrevantGEndWaveMenu.h"
#include "game/uis/BrevantGFoodMeter.h"
#include "game/uis/BrevantGHUDMenu.h"
#include "game/uis/BrevantGRewardNode.h"
#include "game/uis/BrevantGVideoAdsFood.h"
#include "helpers/BrevantHVideoAdButtonBehavior.h"
#include "support/DrawnUi.h"
#include "support/UiTaps.h"

namespace {

using namespace level_test;
using Registry = TAVIK::BrevantTAVIKUIHandler;
using Ads = TAVIK::BrevantTAVIKAdsHandler;
using Notice = TAVIK::BrevantTAVIKShowingIAdPage;
using Kelso = TAVIK::BrevantTAVIKKelsoAdsHandler;
using eng::SimulatedAdNetwork;
using Mode = SimulatedAdNetwork::Mode;

// Fixture for the tests below. A test that needs ads calls UseAds first and LoadGame after it,
// because LoadGame spends the frames in which the network loads its videos. The helpers find pages
// through the UI registry at the time of the call and hold no page themselves.
class AdsScene : public LevelManagerTest {
protected:
    // The base fixture goes first, since the UI and the stored progress build on the world it sets
    // up. Both tutorials count as seen, so no tutorial hand stands between a tap and its button.
    void SetUp() override {
        LevelManagerTest::SetUp();
        m_ui.Install();
        Progress::SetTUTShown();
        Progress::SetTUTSkillActivatedShown();
    }
    // Drawing stops before the base takes the world down. The network goes last, so nothing that
    // still runs during the teardown loses it early; m_net must not be used after that.
    void TearDown() override {
        m_ui.StopDrawing();
        LevelManagerTest::TearDown();
        m_ui.UninstallEvents();
        eng::Ads::SetNetwork(nullptr);
    }

    /// The simulated network in `mode`, as the desktop build installs it.
    SimulatedAdNetwork& UseAds(Mode mode) {
        SimulatedAdNetwork::Settings settings;
        settings.mode = mode;
        // VIDEO_PLACEMENT is the interstitial without a reward; the videos that pay run on
        // REWARDED_VIDEO_PLACEMENT. The tests tell the two apart by the format that is showing.
        settings.placements = {{Kelso::BANNER_PLACEMENT, SimulatedAdNetwork::AdFormat::Banner},
                               {Kelso::VIDEO_PLACEMENT, SimulatedAdNetwork::AdFormat::Interstitial},
                               {Kelso::REWARDED_VIDEO_PLACEMENT, SimulatedAdNetwork::AdFormat::Rewarded}};
        auto network = std::make_unique<SimulatedAdNetwork>(settings);
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards.
        m_net = network.get();
        eng::Ads::SetNetwork(std::move(network));
        return *m_net;
    }

    /// The battle scene with every hook it wires, on the board, the network given time to fill.
    static BrevantGLevelManager* LoadGame() {
        eng::SceneManager::LoadSceneNow(INGAME_SCENE);
        BrevantGLevelManager* lm = BrevantGLevelManager::I();
        // A scene without a level manager gives null, which each caller checks before it goes on.
        if (!lm) return nullptr;
        // The test content has to be in place before the first frame and before the board state,
        // so that the board is built from it.
        lm->m_gameplayResources->SetContent(TestContent());
        Step();
        lm->SetGameState(GameStatus::Board);
        // Two seconds at 60 frames a second.
        Step(60 * 2);
        return lm;
    }

    template <class T>
    static T* Page() {
        return Registry::Find<T>();
    }
    // True means that the page is registered and an active button of that name was found and
    // tapped at its place. It does not mean that the button took the tap: something lying above it
    // can swallow it, which the skipped-video test makes use of.
    template <class T>
    static bool TapOn(const std::string& button) {
        T* page = Page<T>();
        return page && testing_support::TapActiveBelow(&page->GetEntity(), button);
    }
    // A null page counts as a failed wait. StepUntil gives the number of frames it took, or a
    // negative number when the limit runs out, here 30 seconds by default.
    static bool WaitFor(const TAVIK::BrevantTAVIKPage* page, int frames = 60 * 30) {
        return page && StepUntil([page] { return page->IsEnabled(); }, frames) >= 0;
    }
    static Ads& Coordinator() { return *Ads::Instance(); }
    static bool VideoLoaded() { return Coordinator().IsRewardBasedVideoLoaded(); }
    /// Waits while a video plays and its result is on its way.
    static bool VideoOver() {
        // The coordinator holds this flag from the tap until the video's result has been handled,
        // so it covers a video that failed to show as well as one that played.
        return StepUntil([] { return !Coordinator().m_waittingForVideo; }, 60 * 10) >= 0;
    }
    // One entry per currency, at the index of its enum value. Shown uses the same index, so the
    // two can be compared entry by entry.
    static std::vector<float> Store() {
        std::vector<float> held;
        for (int c = 0; c < static_cast<int>(Currency::Count); ++c)
            held.push_back(Progress::GetGameCurrency(static_cast<Currency>(c)));
        return held;
    }
    // Adds up the amounts of the reward nodes that are showing. Two nodes of the same currency
    // share one sum: 5 and 10 coins give 15 at the index of Coin.
    static std::vector<int> Shown(const BrevantG2RewardMenu& menu) {
        std::vector<int> shown(static_cast<std::size_t>(Currency::Count), 0);
        for (const auto& ref : menu.m_nodes)
            if (ref && ref->IsShown()) shown[static_cast<std::size_t>(ref->m_currency)] += ref->GetAmount();
        return shown;
    }
    /// Opens the chest of wave 3 and waits until its reward menu has slid in.
    static BrevantG2RewardMenu* ChestReward(BrevantGLevelManager* lm) {
        // The chest depends on the wave the game stands at, so the caller must have called GoTo(0,
        // 2) before LoadGame; the wave index counts from zero.
        if (!StartWave(lm)) return nullptr;
        lm->EndGame(true);
        BrevantG2RewardMenu* reward = Page<BrevantG2RewardMenu>();
        if (!WaitFor(reward)) return nullptr;
        Step(60 * 3);
        return reward;
    }
    static bool ButtonShown(const BrevantG2RewardMenu& menu, const char* name) {
        // The search wants an entity that is not const, but the menu is just looked at here. A
        // button that exists but is switched off counts as not shown.
        return testing_support::FindActiveBelow(&const_cast<BrevantG2RewardMenu&>(menu).GetEntity(), name);
    }
    /// Makes today's mission one that counts watched videos.
    static void UseWatchAdsMission() {
        // Call this before the network and the scene are set up, as the test does: RunAll resets
        // static state, and the mission has to be saved before that.
        BrevantGMissionHandler::I();
        const BrevantGMissionDesc mission(MissionType::WatchAds, 1, 3);
        BrevantGMissionHandler::SaveMission(&mission);
        eng::StaticReset::RunAll();
    }
    // -1 stands for "no such mission", so that a missing mission cannot be mistaken for one with
    // no video counted yet.
    static int WatchAdsCount() {
        const BrevantGMissionDesc* m = BrevantGMissionHandler::I().GetCurrMission();
        return m && m->m_type == MissionType::WatchAds ? m->m_currAmount : -1;
    }

    testing_support::DrawnUi m_ui;
    // Not owned: eng::Ads holds the network. Null until UseAds has run.
    SimulatedAdNetwork* m_net = nullptr;
};

// The doubling is measured on the stored currencies, not on the menu's text. If the chest shows 10
// of a currency, the store must grow by 20.
TEST_F(AdsScene, AWatchedVideoDoublesTheChestAndCountsForTheMission) {
    UseWatchAdsMission();
    GoTo(0, 2);
    UseAds(Mode::Fill);
    BrevantGLevelManager* lm = LoadGame();
    ASSERT_NE(lm, nullptr);
    BrevantG2RewardMenu* reward = ChestReward(lm);
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(VideoLoaded());
    // Both snapshots come before the tap, since the claim changes the menu and the store.
    const std::vector<int> once = Shown(*reward);
    const std::vector<float> before = Store();

    ASSERT_TRUE(TapOn<BrevantG2RewardMenu>("CollectAdButton"));
    Step();
    EXPECT_EQ(m_net->ShowingFormat(), SimulatedAdNetwork::AdFormat::Rewarded) << "the video plays";
    EXPECT_TRUE(Coordinator().m_waittingForVideo);
    ASSERT_TRUE(VideoOver());
    const BrevantGHUDMenu* hud = Page<BrevantGHUDMenu>();
    // The claimed currency flies to the HUD and is credited on the way, so the store is complete
    // only when the menu has closed and the HUD has finished collecting. Reading it sooner could
    // miss a part.
    ASSERT_GE(StepUntil([reward, hud] { return !reward->IsEnabled() && !hud->IsCollecting(); }, 60 * 10), 0);
    const std::vector<float> after = Store();
    // Currencies the chest does not hold are checked too: their entry is 0, so the store must not
    // have moved for them.
    for (std::size_t c = 0; c < once.size(); ++c)
        EXPECT_FLOAT_EQ(after[c] - before[c], 2.0f * static_cast<float>(once[c])) << "currency " << c;
    // One video counts once; 2 would mean that its result was handled twice.
    EXPECT_EQ(WatchAdsCount(), 1);
}

TEST_F(AdsScene, WithoutAVideoTheBonusButtonShakesAndTheRewardStaysAsItWas) {
    UseAds(Mode::NoFill);
    BrevantGLevelManager* lm = LoadGame();
    ASSERT_NE(lm, nullptr);
    // The cast is not checked at run time. It holds because the tests run on the recording haptics
    // backend.
    auto* haptics = static_cast<eng::RecordingHaptics*>(&eng::Haptics::Backend());
    // With coins collected, a payout made by mistake would show in the balance compared at the
    // end.
    Progress::CollectedCoins = 7;
    BrevantGEndBattleMenu* menu = Page<BrevantGEndBattleMenu>();
    menu->ShowEndBattle(true);
    Step(60);
    ASSERT_FALSE(VideoLoaded()) << "the network has nothing to offer";
    const float coins = Progress::GetGameCurrency(Currency::Coin);
    // Earlier steps may have pulsed already, so the test looks at the growth by one and not at the
    // total.
    const int failures = haptics->PulseCount(eng::HapticType::Failure);

    ASSERT_TRUE(TapOn<BrevantGEndBattleMenu>("WatchAdsButton"));
    const auto* shake =
        testing_support::FindActiveBelow(&menu->GetEntity(), "WatchAdsButton")->GetComponent<BrevantHVideoAdButtonBehavior>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_EQ(haptics->PulseCount(eng::HapticType::Failure), failures + 1);
    // ShowingFormat is empty while no ad is on screen, which reads as false here.
    EXPECT_FALSE(m_net->ShowingFormat());
    // A second and a half, well past the end of the shake.
    Step(90);
    EXPECT_FALSE(shake->IsShaking()) << "a shake lasts a second";
    EXPECT_TRUE(menu->IsEnabled());
    EXPECT_FLOAT_EQ(Progress::GetGameCurrency(Currency::Coin), coins);
}

// Three ways to end without a reward, each in a world of its own, must leave the menu open with
// both buttons, the same amounts and an untouched store.
TEST_F(AdsScene, ASkippedVideoLeavesBothClaimButtonsAndTheRewardUnchanged) {
    // Skipped by the network's viewer, closed early with the overlay's own button, or never
    // shown because the network failed to show it.
    const struct {
        const char* what;
        Mode mode;
        // In Fill mode the video would play to its end and pay, so this case has to close it by
        // hand.
        bool tapClose;
        // False when the network fails to show the ad: no overlay appears, and the checks made
        // under a playing ad do not apply.
        bool plays;
    } cases[] = {{"skip mode", Mode::Skip, false, true},
                 {"closed early", Mode::Fill, true, true},
                 {"show failure", Mode::NoShow, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty world, so the set-up of the fixture is repeated here
        // before the network and the scene are built.
        Fresh();
        RegisterScenes();
        m_ui.Install();
        Progress::SetTUTShown();
        GoTo(0, 2);
        UseAds(c.mode);
        BrevantGLevelManager* lm = LoadGame();
        ASSERT_NE(lm, nullptr);
        BrevantG2RewardMenu* reward = ChestReward(lm);
        ASSERT_NE(reward, nullptr);
        const std::vector<int> once = Shown(*reward);
        const std::vector<float> before = Store();
        ASSERT_TRUE(TapOn<BrevantG2RewardMenu>("CollectAdButton"));
        EXPECT_TRUE(Coordinator().m_waittingForVideo);
        // A third of a second: enough for the overlay to open, and too short for the video to
        // finish.
        Step(20);
        if (c.plays) {
            ASSERT_EQ(m_net->ShowingFormat(), SimulatedAdNetwork::AdFormat::Rewarded);
            // The page below takes no tap while the ad plays.
            ASSERT_TRUE(TapOn<BrevantG2RewardMenu>("CollectButton"));
            EXPECT_TRUE(ButtonShown(*reward, "CollectButton")) << "no claim under the ad";
        } else {
            EXPECT_FALSE(m_net->ShowingFormat());
        }
        if (c.tapClose) {
            // The overlay is no page of the registry, so it is looked up in the scene by name, and
            // only while the ad is showing.
            eng::Entity* overlay = eng::Scene::Current().Find("SimulatedAdOverlay");
            ASSERT_TRUE(testing_support::TapActiveBelow(overlay, "AdCloseButton"));
        }
        ASSERT_TRUE(VideoOver());
        // One more second, in which a late payout or a closing menu would come to light.
        Step(60);
        EXPECT_TRUE(reward->IsEnabled());
        EXPECT_TRUE(ButtonShown(*reward, "CollectButton"));
        EXPECT_TRUE(ButtonShown(*reward, "CollectAdButton"));
        EXPECT_EQ(Shown(*reward), once);
        EXPECT_EQ(Store(), before);
        // Drawing has to stop before the next case clears the world with Fresh.
        m_ui.StopDrawing();
    }
}

TEST_F(AdsScene, ARerollByVideoBringsANewTray) {
    UseAds(Mode::Fill);
    BrevantGLevelManager* lm = LoadGame();
    ASSERT_NE(lm, nullptr);
    BrevantBoardHandler* board = BrevantBoardHandler::I();
    ASSERT_NE(board, nullptr);
    // Zero free rerolls, together with a balance without Stars, leaves the video as the way to a
    // new tray.
    board->m_rerollHandler->ResetMe(0);
    ASSERT_TRUE(board->m_rerollHandler->ShowsVideoOffer()) << "no free reroll and no Stars";
    std::vector<eng::Ref<BrevantGirdShape>> oldTray;
    // The references turn false once their shape is destroyed, which is how the test sees the old
    // tray go. Plain pointers would dangle and could not be asked.
    for (BrevantGirdShape* shape : board->m_shapeHandler->GetShapeList()) oldTray.emplace_back(shape);
    ASSERT_FALSE(oldTray.empty());
    ASSERT_TRUE(VideoLoaded());

    const eng::Entity* rerollButton = eng::Scene::Current().Find("RerollButton");
    ASSERT_NE(rerollButton, nullptr);
    // The button is found in the scene by name and tapped at its screen centre, because TapOn
    // needs a registered page to search below.
    testing_support::TapAt(testing_support::ScreenCentreOf(*rerollButton));
    Step();
    EXPECT_EQ(m_net->ShowingFormat(), SimulatedAdNetwork::AdFormat::Rewarded);
    for (const auto& ref : oldTray) EXPECT_TRUE(ref) << "nothing changes before the video ends";
    ASSERT_TRUE(VideoOver());
    Step(30);
    for (const auto& ref : oldTray) EXPECT_FALSE(ref) << "the old shapes are gone";
    EXPECT_FALSE(board->m_shapeHandler->GetShapeList().empty()) << "a new tray";
    // The video paid for the reroll: no Star was taken or given.
    EXPECT_FLOAT_EQ(Progress::GetGameCurrency(Currency::Star), 0.0f);
}

TEST_F(AdsScene, TheSpeedUpAndFreeFoodVideosPayWhileTheBattleWaits) {
    UseAds(Mode::Fill);
    BrevantGLevelManager* lm = LoadGame();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(StartWave(lm));
    BrevantGHUDMenu* hud = Page<BrevantGHUDMenu>();
    ASSERT_NE(hud, nullptr);
    Step(60 * 2);
    ASSERT_TRUE(VideoLoaded());
    EXPECT_FLOAT_EQ(BrevantGLevelManager::GameSpeed(), BrevantGLevelManager::GAME_SPEED_NORMAL);

    // Compared exactly after the video, which works because the paused battle adds no food of its
    // own meanwhile.
    const int food = hud->m_foodMeter->GetFoodCount();
    ASSERT_TRUE(TapOn<BrevantGHUDMenu>("ExtraFoodButton"));
    Step(30);
    EXPECT_FLOAT_EQ(BrevantGLevelManager::GameSpeed(), 0.0f) << "paused while the video plays";
    ASSERT_TRUE(VideoOver());
    Step();
    EXPECT_EQ(hud->m_foodMeter->GetFoodCount(), food + BrevantGVideoAdsFood::FOOD);
    EXPECT_FLOAT_EQ(BrevantGLevelManager::GameSpeed(), BrevantGLevelManager::GAME_SPEED_NORMAL);

    // The first video is used up, so the second offer has to wait until the network has loaded
    // another one.
    ASSERT_GE(StepUntil([] { return VideoLoaded(); }, 60 * 3), 0);
    ASSERT_TRUE(TapOn<BrevantGHUDMenu>("VideoAdsx2SpeedButton"));
    Step(30);
    EXPECT_FLOAT_EQ(BrevantGLevelManager::GameSpeed(), 0.0f);
    ASSERT_TRUE(VideoOver());
    Step();
    EXPECT_TRUE(hud->IsSpeedUpRunning());
    // Once the video is over, the game goes on at the fast speed and not at the normal one it had
    // before.
    EXPECT_FLOAT_EQ(BrevantGLevelManager::GameSpeed(), BrevantGLevelManager::GAME_SPEED_FAST);
}

TEST_F(AdsScene, AnInterstitialNoticeFollowsAWaveOnlyOnceNinetyFiveSecondsHavePassed) {
    const struct {
        // Seconds on the ad clock before the wave starts. 30 lies well below the limit of 95, and
        // 96 just above it.
        int clock;
        bool notice;
    } cases[] = {{30, false}, {96, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        Fresh();
        RegisterScenes();
        m_ui.Install();
        Progress::SetTUTShown();
        UseAds(Mode::Fill);
        BrevantGLevelManager* lm = LoadGame();
        ASSERT_NE(lm, nullptr);
        ASSERT_GE(StepUntil([&c] { return Ads::GameClock() >= c.clock; }, 60 * 120), 0);
        ASSERT_TRUE(StartWave(lm));
        // The wave is won at once, so the clock has hardly moved on from the case's value when the
        // notice is decided.
        lm->EndGame(true);
        ASSERT_TRUE(WaitFor(Page<BrevantGEndWaveMenu>()));
        Step(40);
        ASSERT_TRUE(TapOn<BrevantGEndWaveMenu>("ContinueButton"));
        bool noticed = false, adShown = false;
        std::string title;
        // The notice and the ad are both gone by the time the board is back, so the condition
        // looks at them in every frame and remembers what it saw.
        const int frames = StepUntil(
            [&] {
                if (Notice::IsShowing()) {
                    noticed = true;
                    title = Notice::I()->m_showAdsText->text;
                }
                // Once true it stays true, although the ad closes again before the loop ends.
                adShown = adShown || m_net->ShowingFormat() == SimulatedAdNetwork::AdFormat::Interstitial;
                return lm->IsGameBoardState();
            },
            60 * 10);
        ASSERT_GE(frames, 0);
        EXPECT_EQ(noticed, c.notice);
        EXPECT_EQ(adShown, c.notice);
        if (c.notice) {
            EXPECT_EQ(title, "Ad Break!");
            // The frames run from the tap on Continue to the board, so at least a second must have
            // passed in between.
            EXPECT_GE(frames, 60) << "the next wave waited for the countdown";
        }
        m_ui.StopDrawing();
    }
}

} // namespace
