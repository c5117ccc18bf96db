// The daily-mission bar on a page, as the battle HUD and the home menu hold it: it shows the
// current mission and its progress, its collect button takes touches only once the mission is
// finished, and a collection (tapped through the real input queue, twice in a row) pays 25
// diamonds once, then brings the next mission of the day in or hides the bar when the day is done.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/PageTestScene.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGMissionBar.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGUiKit.h"

namespace {

using namespace Brevant;
using Missions = BrevantGMissionHandler;
using Progress = BrevantGPlayerAmountManager;

/// A page that holds the bar and a top bar and routes the collect button by its name, as the
/// HUD and the home menu do; arriving currency is credited to the store.
class MissionHostPage : public TAVIK::BrevantTAVIKPage {
public:
    eng::Ref<BrevantGMissionBar> m_bar;
    eng::Ref<BrevantGTopBarHandler> m_topBar;

    void OnButtonClicked(eng::Button* button) override {
        TAVIK::BrevantTAVIKPage::OnButtonClicked(button);
        if (IsName(button, BrevantGMissionBar::BUTTON_NAME) && m_bar) m_bar->CollectEx(m_topBar.Get());
    }
};

class MissionBar : public page_test::PageSceneTest {
protected:
    void SetUp() override {
        PageSceneTest::SetUp();
        eng::Prefs::OpenInMemory();
    }

    /// The page with the bar under the top of the screen, enabled and faded in.
    void Open() {
        MakeHandler();
        eng::Entity* registry = MakeRegistry();
        eng::Entity& root = BrevantGUiKit::PageRoot(*registry, "MissionHost", 5);
        m_topBar = &BrevantGTopBarHandler::Build(root, {Currency::Diamond}, false);
        m_topBar->SetCallBack([this](int amount, Currency currency) {
            ++m_arrivals;
            Progress::AddGameCurrency(static_cast<float>(amount), currency);
        });
        eng::Entity& holder = BrevantGUiKit::Node(root, "MissionBarHolder");
        BrevantGUiKit::Rect(holder, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -120.0f}, {500.0f, 80.0f});
        m_bar = &BrevantGMissionBar::Build(holder);
        m_page = &root.AddComponent<MissionHostPage>();
        m_page->m_bar = m_bar;
        m_page->m_topBar = m_topBar;
        root.SetActive(true); // wakes with the registry, and hides itself as every page does
        registry->SetActive(true);
        TAVIK::BrevantTAVIKUIHandler::I()->GotoMenu(m_page, true);
        Step(60); // fade and the bar's pop are over
    }

    /// Reports the current mission's kind `amount` times.
    static void Progress(int amount) {
        const BrevantGMissionDesc* m = Missions::I().GetCurrMission();
        ASSERT_NE(m, nullptr);
        Missions::AddAmount(m->m_type, amount);
    }
    static void Finish() {
        const BrevantGMissionDesc* m = Missions::I().GetCurrMission();
        ASSERT_NE(m, nullptr);
        Progress(m->m_targetAmount - m->m_currAmount);
    }

    void TapCollect() {
        const glm::vec3 p = m_bar->m_button->GetTransform().Position();
        Tap({p.x, p.y});
    }
    /// Steps until the collection is over (a few seconds at most).
    void WaitCollected() {
        for (int i = 0; i < 600 && (m_bar->IsCollecting() || m_topBar->IsCollecting()); ++i) Step();
        ASSERT_FALSE(m_bar->IsCollecting());
    }
    static float Diamonds() { return Progress::GetGameCurrency(Currency::Diamond); }
    bool Shown() const { return m_bar->GetEntity().ActiveInHierarchy(); }

    MissionHostPage* m_page = nullptr;
    BrevantGMissionBar* m_bar = nullptr;
    BrevantGTopBarHandler* m_topBar = nullptr;
    int m_arrivals = 0;
};

TEST_F(MissionBar, ShowsTheMissionAndItsProgressAndCannotBeCollectedWhileUnfinished) {
    Open();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(m_bar->m_titleText->text, "Daily task 1/5");
    EXPECT_EQ(m_bar->m_missionDescText->text, "Kill enemy 0/6");
    EXPECT_EQ(m_bar->m_rewardText->text, "<sprite=1> 25");
    EXPECT_FALSE(m_bar->m_button->interactable);
    EXPECT_EQ(m_bar->m_button->GetEntity().Name(), "MissionRewardButton");

    Progress(3);
    EXPECT_EQ(m_bar->m_missionDescText->text, "Kill enemy 3/6");
    EXPECT_EQ(m_bar->m_bar->color, m_bar->m_barCol);
    TapCollect();
    Step(120);
    EXPECT_EQ(Diamonds(), 0.0f);
    EXPECT_EQ(m_arrivals, 0);
    EXPECT_EQ(Missions::I().GetMissionCount(), 1);
    // Asked directly, an unfinished mission pays nothing either.
    m_bar->CollectEx(m_topBar);
    EXPECT_FALSE(m_bar->IsCollecting());
    EXPECT_EQ(Diamonds(), 0.0f);
}

TEST_F(MissionBar, ADoubleTapOnAFinishedMissionPaysTwentyFiveDiamondsOnce) {
    Open();
    Progress(8);
    EXPECT_EQ(m_bar->m_missionDescText->text, "Kill enemy 8/6") << "counting goes on past the target";
    EXPECT_TRUE(m_bar->m_button->interactable);
    EXPECT_EQ(m_bar->m_bar->color, m_bar->m_barFinishedCol);

    TapCollect();
    TapCollect();
    EXPECT_TRUE(m_bar->IsCollecting());
    m_bar->CollectEx(m_topBar); // and once more from code while it runs
    // The burst is followed by the bar shrinking away before the next mission comes in.
    Step(60);
    EXPECT_TRUE(m_bar->IsCollecting());
    EXPECT_LT(m_bar->GetTransform().LocalScale().x, 0.9f);
    EXPECT_EQ(Missions::I().GetMissionCount(), 1);
    WaitCollected();
    EXPECT_EQ(Diamonds(), 25.0f);
    EXPECT_EQ(Missions::I().GetMissionCount(), 2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(m_bar->m_titleText->text, "Daily task 2/5");
    EXPECT_FALSE(m_bar->m_button->interactable) << "the new mission starts from zero";
    EXPECT_EQ(m_bar->m_bar->color, m_bar->m_barCol);

    Step(60);
    TapCollect();
    Step(120);
    EXPECT_EQ(Diamonds(), 25.0f);
}

TEST_F(MissionBar, CollectingTheFifthMissionHidesTheBarForTheDay) {
    Open();
    for (int i = 1; i <= Missions::MAX_MISSION_PER_DAY; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(m_bar->m_titleText->text, "Daily task " + std::to_string(i) + "/5");
        Finish();
        Step(60); // the bar's entrance is over, it stands where the tap lands
        TapCollect();
        WaitCollected();
        EXPECT_EQ(Diamonds(), 25.0f * static_cast<float>(i));
    }
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Missions::I().IsReachMax());
    m_bar->ShowMissionBar();
    EXPECT_FALSE(Shown()) << "the page showing it again keeps it hidden";
}

TEST_F(MissionBar, ACollectionCutShortStillMovesOnWithoutPayingAgain) {
    Open();
    Finish();
    TapCollect();
    ASSERT_TRUE(m_bar->IsCollecting());
    // The page closes before the bar has shrunk away.
    m_page->Show(false);
    EXPECT_FALSE(m_bar->IsCollecting());
    EXPECT_EQ(Missions::I().GetMissionCount(), 2);
    TAVIK::BrevantTAVIKUIHandler::I()->GotoMenu(m_page, true);
    m_bar->ShowMissionBar();
    Step(60);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(m_bar->m_titleText->text, "Daily task 2/5");
    EXPECT_FALSE(m_bar->m_button->interactable);
    TapCollect();
    Step(120);
    EXPECT_EQ(Diamonds(), 25.0f);
}

TEST_F(MissionBar, CollectingWithoutATopBarIsRefused) {
    Open();
    Finish();
    eng::LogCapture log;
    m_bar->CollectEx(nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No top bar"));
    EXPECT_FALSE(m_bar->IsCollecting());
    EXPECT_TRUE(m_bar->m_button->interactable) << "the reward is still there to collect";
    EXPECT_EQ(Diamonds(), 0.0f);
}

} // namespace
