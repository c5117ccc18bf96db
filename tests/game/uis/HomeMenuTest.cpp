// The home screen driven by taps: it always opens on the Battle tab, switches panels from the
// bottom bar (a tap on the selected tab changes nothing), lays the bar out in equal cells at
// every screen shape, routes the settings and mission buttons before the visible panel, keeps
// the can-buy dots current as currencies change, and credits flown currencies once on arrival.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PrefabLibrary.h"
#include "engine/ui/Image.h"
#include "framework/popup/BrevantTAVIKUIPopUp.h"
#include "game/art/BrevantGHomeArt.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/uis/BrevantGMissionBar.h"
#include "game/uis/BrevantGPopUpLayout.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGUpgradeNotifi.h"
#include "game/uis/HomeSceneFixture.h"
#include "support/DrawnBounds.h"

namespace {

using namespace home_test;
using Missions = BrevantGMissionHandler;

// Builds the real home screen in a world of its own, taps its buttons by name and checks what the
// page, its tabs and the player's currencies did. Where a test needs to see the calls a panel
// receives, it swaps in a recording panel before opening the page, so that the opening refresh is
// counted too. Currency changes travel through a shared dirty flag: the page clears it when it
// takes the change up, and the dots then ask the panels whether something can be bought. Flown
// rewards take many frames, so those tests step until nothing is in flight.
class HomeMenuTest : public HomeSceneTest {
protected:
    // A tab without a panel counts as not shown. The page is passed in because a static helper has
    // no access to the fixture's own pointer.
    static bool PanelShown(Tab tab, const BrevantGHomeMenu& home) {
        const BrevantGTab* panel = home.GetTabPanel(tab);
        return panel && panel->GetEntity().ActiveSelf();
    }
    // Needs the button and its dot to exist before it asks whether the dot is showing; a missing
    // one gives false.
    bool DotShown(Tab tab) const {
        const BrevantGTabButton* button = TabButton(tab);
        return button && button->m_notifi && button->m_notifi->IsShowing();
    }
    static float Coins() { return Progress::GetGameCurrency(Currency::Coin); }
};

TEST_F(HomeMenuTest, OpensOnTheBattleTabAtOnceEvenAfterLeavingItOnShop) {
    Open();
    EXPECT_EQ(Current(), Tab::Battle);
    EXPECT_FLOAT_EQ(m_home->TransitionFactor(), 1.0f) << "shown without a fade";

    ASSERT_TRUE(TapTab(Tab::Shop));
    EXPECT_EQ(Current(), Tab::Shop);
    // The selected tab is also kept in a static member shared by all the tab buttons, so it has to
    // agree with the visible panel.
    EXPECT_EQ(BrevantGTabButton::selectTab, Tab::Shop);
    // Checks the whole bar, not just Shop, so a panel left visible behind the new one would be
    // noticed.
    for (Tab tab : BrevantGHomeMenu::BAR_TABS) EXPECT_EQ(PanelShown(tab, *m_home), tab == Tab::Shop);

    m_home->Enable(false);
    StepSeconds(1.0f);
    // Makes sure the page has really gone, so that the next opening is a full one and not a return
    // to a page still closing.
    ASSERT_FALSE(m_home->GetEntity().ActiveSelf());
    Open();
    EXPECT_EQ(Current(), Tab::Battle);
    // The bar's selected button is stored apart from the visible panel, and both must be back on
    // Battle.
    EXPECT_EQ(m_home->m_currButtonTab.Get(), TabButton(Tab::Battle));
    for (Tab tab : BrevantGHomeMenu::BAR_TABS) EXPECT_EQ(PanelShown(tab, *m_home), tab == Tab::Battle);
    EXPECT_FLOAT_EQ(m_home->TransitionFactor(), 1.0f);
}

TEST_F(HomeMenuTest, EveryTabButtonShowsItsPanelAndTheSelectedOneChangesNothing) {
    RecordingTab* battle = Record(Tab::Battle);
    RecordingTab* card = Record(Tab::Card);
    ASSERT_TRUE(battle && card);
    Open();
    // Opening already refreshes the panel, so the count is taken afterwards and the tap below is
    // measured against it.
    const int battleUpdates = battle->statusUpdates;
    EXPECT_GE(battleUpdates, 1) << "opening refreshes the Battle panel";

    ASSERT_TRUE(TapTab(Tab::Battle));
    EXPECT_EQ(battle->statusUpdates, battleUpdates);
    EXPECT_TRUE(battle->clicks.empty()) << "a tab button is never the panel's click";

    // Battle is selected at the start and comes last here, so each tap in the list is a real
    // change of tab.
    for (Tab tab : {Tab::Upgrade, Tab::Card, Tab::Shop, Tab::Dungeon, Tab::Battle}) {
        SCOPED_TRACE(BrevantGTab::TabName(tab));
        ASSERT_TRUE(TapTab(tab));
        EXPECT_EQ(Current(), tab);
        EXPECT_TRUE(PanelShown(tab, *m_home));
    }
    ASSERT_TRUE(TapTab(Tab::Card));
    ASSERT_TRUE(TapTab(Tab::Card));
    ASSERT_TRUE(TapTab(Tab::Card));
    // Card was chosen once in the loop and once by the first of the three taps, which makes 2; the
    // other two taps hit a tab already selected.
    EXPECT_EQ(card->statusUpdates, 2) << "once per time the tab was chosen, not per tap";
}

TEST_F(HomeMenuTest, TabButtonsShowTheSelectedAndTheLockedLook) {
    Open();
    ASSERT_TRUE(TapTab(Tab::Shop));
    // Gives the change of look time to finish, so the end values can be compared.
    StepSeconds(0.5f);
    const BrevantGTabButton* shop = TabButton(Tab::Shop);
    const BrevantGTabButton* battle = TabButton(Tab::Battle);
    const BrevantGTabButton* dungeon = TabButton(Tab::Dungeon);
    ASSERT_TRUE(shop && battle && dungeon);

    EXPECT_FLOAT_EQ(shop->m_transitionFactor, 1.0f);
    EXPECT_EQ(shop->m_frame->color, shop->m_selectCol);
    // The raise is applied to the frame inside the button, not to the button's own rectangle,
    // which keeps its cell in the bar.
    EXPECT_NEAR(shop->m_frame->GetEntity().GetComponent<eng::RectTransform>()->AnchoredPosition().y,
                BrevantGTabButton::SELECT_RAISE, 1e-3f);
    EXPECT_NEAR(shop->m_frame->GetTransform().LocalScale().x, 1.15f, 1e-4f);
    EXPECT_EQ(shop->m_frame->ActiveSprite(), shop->m_selectFrameSpr);
    // Siblings are drawn in order, so the last index, child count minus one, puts the grown tile
    // on top.
    EXPECT_EQ(shop->GetEntity().SiblingIndex(), shop->GetEntity().Parent()->ChildCount() - 1)
        << "the selected tile draws over its neighbours";

    EXPECT_FLOAT_EQ(battle->m_transitionFactor, 0.0f);
    EXPECT_EQ(battle->m_frame->color, battle->m_normalCol);
    EXPECT_NEAR(battle->m_frame->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // An unselected tile has no override, so it falls back to its ordinary sprite.
    EXPECT_EQ(battle->m_frame->overrideSprite, nullptr);

    // Right after a change the look is on its way, not there at once.
    ASSERT_TRUE(TapTab(Tab::Battle));
    // No extra frame is stepped after the tap: the factor must already have left 0 but not yet
    // have reached 1.
    EXPECT_GT(battle->m_transitionFactor, 0.0f);
    EXPECT_LT(battle->m_transitionFactor, 1.0f);

    // Every tab is open; a tab marked locked shows the lock on a grey tile.
    EXPECT_FALSE(dungeon->m_isLocked);
    EXPECT_FALSE(dungeon->m_frame->grey);
    EXPECT_NE(dungeon->m_icon->sprite, dungeon->m_lockedIcon);
    // The same button as the one read above, fetched again without const because the lock flag is
    // written.
    BrevantGTabButton* locked = TabButton(Tab::Dungeon);
    locked->m_isLocked = true;
    // The flag is set directly on the field, so the look is refreshed by hand here.
    locked->UpdateStatus();
    EXPECT_TRUE(locked->m_frame->grey);
    EXPECT_EQ(locked->m_icon->sprite, locked->m_lockedIcon);
    // Locking one tile must not touch its neighbours, so Shop is checked as well.
    EXPECT_FALSE(shop->m_frame->grey);
    EXPECT_NE(shop->m_icon->sprite, shop->m_lockedIcon);
}

TEST_F(HomeMenuTest, TabButtonsShareTheBarInEqualCellsAtEveryScreenShape) {
    struct Case {
        int width, height;
        // In canvas units, not pixels: 1080 x 1920 is drawn at twice the size and gives 540, while
        // 960 x 540 gives 960 x 960 / 540, about 1706.7.
        float barWidth;
    };
    // The canvas keeps 960 units of height on wide screens and 540 of width on tall ones.
    const Case cases[] = {{1000, 960, 1000.0f}, {540, 960, 540.0f}, {1080, 1920, 540.0f}, {960, 540, 960.0f * 960.0f / 540.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each shape starts from an empty world, and building the home screen sets the screen size
        // first and then replaces the page pointers used below.
        Fresh();
        BuildHome(c.width, c.height);
        Open();
        // The expected cells are worked out from this width, so a wrong bar ends the test before
        // five misleading failures.
        ASSERT_NEAR(m_home->m_bottomBar->Size().x, c.barWidth, 0.01f);
        const float cell = c.barWidth / 5.0f;
        const glm::vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
        for (int i = 0; i < 5; ++i) {
            const BrevantGTabButton* button = m_home->m_tabs[static_cast<std::size_t>(i)].Get();
            ASSERT_NE(button, nullptr);
            SCOPED_TRACE(BrevantGTab::TabName(button->m_tab));
            EXPECT_NEAR(button->m_rectTM->Size().x, cell, 0.01f);
            // Positions count from the middle of the bar. With a width of 1000 the cell is 200, so
            // the first centre is 200 x 0.5 - 500 = -400 and the last 200 x 4.5 - 500 = 400.
            EXPECT_NEAR(button->m_rectTM->AnchoredPosition().x, cell * (static_cast<float>(i) + 0.5f) - c.barWidth * 0.5f, 0.01f);
            const glm::vec2 at = ScreenCentre(button->m_frame->GetEntity());
            // This check is in screen pixels, unlike the cell sizes above, so it also covers the
            // scaling from canvas to screen.
            EXPECT_TRUE(at.x > 0.0f && at.x < screen.x && at.y > 0.0f && at.y < screen.y);
        }
        for (const char* name : {"SettingsButton", "MissionBarHolder", "TopBar"}) {
            SCOPED_TRACE(name);
            const eng::Entity* e = FindActive(name);
            ASSERT_NE(e, nullptr);
            const glm::vec2 at = ScreenCentre(*e);
            EXPECT_TRUE(at.x > 0.0f && at.x < screen.x && at.y > 0.0f && at.y < screen.y);
        }
        // The grown tiles at both ends of the bar stay on screen, and so does everything else.
        for (Tab end : {Tab::Shop, Tab::Dungeon}) {
            ASSERT_TRUE(TapTab(end));
            // The tile must have grown to its full size, since that is when it reaches furthest
            // past the edge of its cell.
            StepSeconds(0.5f);
            const testing_support::DrawnBounds drawn = testing_support::DrawnBounds::Measure();
            // Without this, a frame in which nothing was drawn could pass as lying inside the
            // screen.
            ASSERT_GT(drawn.vertices, 0u);
            EXPECT_TRUE(drawn.Inside(screen)) << BrevantGTab::TabName(end);
        }
    }
    // The five-on-a-thousand layout exactly.
    Fresh();
    // A width of 1000 splits into five cells of 200, whole numbers that a float holds exactly, so
    // the positions can be compared without a tolerance.
    BuildHome(1000, 960);
    Open();
    std::vector<float> xs;
    // The tabs are stored in bar order from left to right, so the collected positions must come
    // out rising.
    for (const auto& ref : m_home->m_tabs) xs.push_back(ref->m_rectTM->AnchoredPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{-400.0f, -200.0f, 0.0f, 200.0f, 400.0f}));
    for (const auto& ref : m_home->m_tabs) EXPECT_FLOAT_EQ(ref->m_rectTM->Size().x, 200.0f);
}

TEST_F(HomeMenuTest, TurningTheScreenLaysTheBarAndThePanelsOutAgain) {
    Open();
    // Only the screen size changes; the page is not rebuilt, so it has to notice the new shape by
    // itself during the next frames.
    eng::Screen::SetSize(1000, 960);
    Step(2);
    EXPECT_FLOAT_EQ(m_home->m_bottomBar->Size().x, 1000.0f);
    // Shop sits in the fifth cell: 200 x 4.5 - 500 = 400.
    EXPECT_FLOAT_EQ(TabButton(Tab::Shop)->m_rectTM->AnchoredPosition().x, 400.0f);
    EXPECT_FLOAT_EQ(m_home->GetTabPanel(Tab::Battle)->m_rectTM->Size().x, 1000.0f);
    // The new tab is still where a tap lands.
    ASSERT_TRUE(TapTab(Tab::Shop));
    EXPECT_EQ(Current(), Tab::Shop);
    // Shop's panel was hidden while the screen turned, so this shows that a panel not visible at
    // the time also gets the new width.
    EXPECT_FLOAT_EQ(m_home->GetTabPanel(Tab::Shop)->m_rectTM->Size().x, 1000.0f);
}

TEST_F(HomeMenuTest, SettingsButtonOpensTheSettings) {
    Open();
    ASSERT_FALSE(m_settings->IsEnabled());
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_TRUE(m_settings->IsEnabled());
    StepSeconds(0.5f);
    ASSERT_TRUE(Tap("ExitButton"));
    EXPECT_FALSE(m_settings->IsEnabled());
    // Neither opening nor leaving the settings may count as a choice of tab.
    EXPECT_EQ(Current(), Tab::Battle);
}

TEST_F(HomeMenuTest, PanelButtonsGoToTheVisiblePanelButTheMissionButtonToTheMissionBar) {
    RecordingTab* battle = Record(Tab::Battle);
    ASSERT_NE(battle, nullptr);
    // A button of the panel's own, wired as the page wires every button.
    eng::Button& own = BrevantGUiKit::Button(battle->GetEntity(), "PlayButton", "UI/ButtonGreen", {0.0f, 0.0f},
                                             {160.0f, 60.0f}, "Play");
    // Registers the button with the page, which is what makes its clicks arrive there and be
    // passed on to the visible panel.
    m_home->AddButton(&own);
    Open();
    StepSeconds(0.5f); // the mission bar's entrance is over

    ASSERT_TRUE(Tap("PlayButton"));
    // Comparing the whole list shows both the name and that one tap gave one click.
    EXPECT_EQ(battle->clicks, std::vector<std::string>{"PlayButton"});

    const BrevantGMissionDesc* mission = Missions::I().GetCurrMission();
    ASSERT_NE(mission, nullptr);
    // Adds the full target amount, so the current mission is complete and its button has a reward
    // to hand out.
    Missions::AddAmount(mission->m_type, mission->m_targetAmount);
    // Taken after the mission is complete but before the tap, so only the reward can change it
    // from here on.
    const float diamonds = Progress::GetGameCurrency(Currency::Diamond);
    ASSERT_TRUE(Tap(BrevantGMissionBar::BUTTON_NAME));
    EXPECT_TRUE(m_home->m_missionBar->IsCollecting());
    ASSERT_TRUE(Tap(BrevantGMissionBar::BUTTON_NAME)); // a second tap while it flies
    EXPECT_EQ(battle->clicks.size(), 1u) << "the panel never sees the mission button";
    EXPECT_EQ(Progress::GetGameCurrency(Currency::Diamond), diamonds) << "credited on arrival, not on the tap";

    // The reward is still on its way while either bar reports collecting, so both must be
    // finished. The limit of 600 frames, ten seconds, keeps a flight that never lands from hanging
    // the test.
    for (int i = 0; i < 600 && (m_home->m_missionBar->IsCollecting() || m_home->m_topBarHanler->IsCollecting()); ++i)
        Step();
    EXPECT_FALSE(m_home->m_missionBar->IsCollecting());
    // One reward despite two taps: the tap made during the flight must not start another.
    EXPECT_EQ(Progress::GetGameCurrency(Currency::Diamond), diamonds + BrevantGMissionBar::EX_REWARD);
    StepSeconds(1.0f);
    // One more second would bring a late second credit to light.
    EXPECT_EQ(Progress::GetGameCurrency(Currency::Diamond), diamonds + BrevantGMissionBar::EX_REWARD);
}

TEST_F(HomeMenuTest, FlownCurrencyIsCreditedOnArrivalOnlyAndNothingForNoCurrency) {
    Open();
    BrevantGTopBarHandler& topBar = *m_home->m_topBarHanler;
    // The flight starts at the middle of the 540 x 960 screen; a null result would mean that none
    // was started.
    ASSERT_NE(topBar.CollectCurrency(Currency::Coin, 40, {270.0f, 480.0f}), nullptr);
    EXPECT_EQ(Coins(), 0.0f);
    for (int i = 0; i < 600 && topBar.IsCollecting(); ++i) Step();
    EXPECT_EQ(Coins(), 40.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(Coins(), 40.0f);

    // Calls the credit step directly with no valid currency, which must leave every balance alone.
    m_home->OnCurrencyAdded(5, Currency::Invalid);
    // Index 0 is the coin, which keeps the 40 from the flight above; the other currencies must
    // still be at 0.
    for (int c = 0; c < static_cast<int>(Currency::Count); ++c)
        EXPECT_EQ(Progress::GetGameCurrency(static_cast<Currency>(c)), c == 0 ? 40.0f : 0.0f);
}

TEST_F(HomeMenuTest, DotsFollowCurrencyChangesAlsoThoseMadeWhileClosed) {
    RecordingTab* upgrade = Record(Tab::Upgrade);
    ASSERT_NE(upgrade, nullptr);
    // Ties the offer to the balance, so the dot has to change exactly when the coins cross 100.
    upgrade->canBuy = [] { return Coins() >= 100.0f; };
    Open();
    EXPECT_FALSE(DotShown(Tab::Upgrade));
    EXPECT_FALSE(Progress::_isCurrencyDirty) << "an open page takes the change up at once";

    // Changed while open: seen on the next frame, no tab switch needed.
    Progress::AddGameCurrency(100.0f, Currency::Coin);
    Step();
    EXPECT_TRUE(DotShown(Tab::Upgrade));
    EXPECT_FALSE(Progress::_isCurrencyDirty);
    // Watches half a second of the dot's pulsing; its scale may swing around 1 by no more than the
    // pulse size, apart from rounding.
    for (int i = 0; i < 30; ++i) {
        Step();
        const float s = TabButton(Tab::Upgrade)->m_notifi->m_holder->GetTransform().LocalScale().x;
        EXPECT_GE(s, 1.0f - BrevantGUpgradeNotifi::PULSE - 1e-4f);
        EXPECT_LE(s, 1.0f + BrevantGUpgradeNotifi::PULSE + 1e-4f);
    }

    // Changed while closed: the flag waits for the page.
    m_home->Enable(false);
    StepSeconds(1.0f);
    // Leaves 100 - 50 = 50 coins, below the price, so the dot is out of date until the page opens
    // again.
    Progress::RemoveGameCurrency(50.0f, Currency::Coin);
    Step(10);
    EXPECT_TRUE(Progress::_isCurrencyDirty);
    Open();
    EXPECT_FALSE(Progress::_isCurrencyDirty);
    EXPECT_FALSE(DotShown(Tab::Upgrade));

    // While settings lie over the page it takes no touches, and the change waits for it.
    ASSERT_TRUE(Tap("SettingsButton"));
    // Makes 50 + 60 = 110 coins, enough for the offer again, but the page below the settings must
    // not react yet.
    Progress::AddGameCurrency(60.0f, Currency::Coin);
    Step(10);
    EXPECT_TRUE(Progress::_isCurrencyDirty);
    StepSeconds(0.5f);
    ASSERT_TRUE(Tap("ExitButton"));
    // Closing the settings is enough for the page to take up the waiting change; no tab switch or
    // further step is made.
    EXPECT_FALSE(Progress::_isCurrencyDirty);
    EXPECT_TRUE(DotShown(Tab::Upgrade));
}

TEST_F(HomeMenuTest, TapsWaitWhileTheNoticeShowsItsWaitingIcon) {
    // The notice's layout is registered before the popup is first asked for, and the last line of
    // the test takes the template out again.
    BrevantGPopUpLayout::Register();
    Open();
    TAVIK::BrevantTAVIKUIPopUp* popup = TAVIK::BrevantTAVIKUIPopUp::I();
    ASSERT_NE(popup, nullptr);
    popup->ShowWaitingIcon();
    Step();
    // The results of these two taps are not checked, because what counts is that neither the tab
    // nor the settings react.
    TapTab(Tab::Shop);
    Tap("SettingsButton");
    EXPECT_EQ(Current(), Tab::Battle);
    EXPECT_FALSE(m_settings->IsEnabled());

    popup->HideWaitingIcon();
    Step();
    // The same tap works once the icon is gone, so it was the waiting icon that held the first one
    // back.
    ASSERT_TRUE(TapTab(Tab::Shop));
    EXPECT_EQ(Current(), Tab::Shop);
    eng::PrefabLibrary::Remove(TAVIK::BrevantTAVIKUIPopUp::TEMPLATE);
}

TEST_F(HomeMenuTest, TheBattleTabRestoresThePlayerCastlesHealth) {
    BrevantGLevelManager* lm = LoadLevel();
    ASSERT_NE(lm, nullptr);
    // No call to open the page is made here: the level's own home signal does it through the
    // handler set up while loading.
    ASSERT_TRUE(m_home->IsEnabled()) << "the level opens the home screen";
    BrevantGCastle* castle = lm->m_playerCastle.Get();
    ASSERT_NE(castle, nullptr);
    // The very first tap after the level opened the page lands on it.
    ASSERT_TRUE(TapTab(Tab::Upgrade));
    // The test has to leave Battle first, since a tap on the tab already selected would change
    // nothing and restore nothing.
    ASSERT_EQ(Current(), Tab::Upgrade);
    // Brings the castle down to 1 health, so the restored value can be told apart from the damaged
    // one.
    castle->m_healthDesc.SetAmount(1.0f, true);
    ASSERT_TRUE(TapTab(Tab::Battle));
    // The health must equal the player's current health value, not just be higher than before.
    EXPECT_EQ(castle->m_healthDesc.m_amount, static_cast<float>(Progress::Health()));
}

} // namespace
