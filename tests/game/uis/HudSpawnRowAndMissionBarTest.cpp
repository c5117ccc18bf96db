// The spawn row and the mission bar inside the battle HUD, wired as the game wires them: built
// into the HUD's holders before the page wakes, the HUD's spawn and collect hooks pointed at
// them, and the row set up at every battle start. Taps go through the real input queue.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/uis/BrevantGEnemySpawnNode.h"
#include "game/uis/BrevantGEnemySpawnNodeHandler.h"
#include "game/uis/BrevantGFoodMeter.h"
#include "game/uis/BrevantGHUDMenu.h"
#include "game/uis/BrevantGMissionBar.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/HudSceneFixture.h"

namespace {

using namespace hud_test;
using Missions = BrevantGMissionHandler;

class HudWidgets : public HudScene {
protected:
    /// The battle scene (first frame run) with the game's own HUD, spawn row and mission bar,
    /// wired as the game does.
    LM* Open() {
        // A returning player: no tutorial holds the HUD's buttons.
        Progress::SetTUTShown();
        Progress::SetTUTSkillActivatedShown();
        LM* lm = Load();
        if (!lm) return nullptr;
        BuildHud();
        m_row = m_hud->GetEntity().GetComponentInChildren<BrevantGEnemySpawnNodeHandler>(true);
        m_bar = m_hud->GetEntity().GetComponentInChildren<BrevantGMissionBar>(true);
        WireHud(*lm);
        Step();
        return lm;
    }

    static bool InsideScreen(const eng::Entity& e) {
        glm::vec3 corners[4];
        e.GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
        return corners[0].x >= 0.0f && corners[0].y >= 0.0f && corners[2].x <= 540.0f &&
               corners[2].y <= 960.0f;
    }

    BrevantGEnemySpawnNodeHandler* m_row = nullptr;
    BrevantGMissionBar* m_bar = nullptr;
};

TEST_F(HudWidgets, ACardOfTheHudsRowBuysAUnitWithTheHudsFood) {
    LM* lm = Open();
    ASSERT_NE(lm, nullptr);
    ToPlay(lm);
    lm->m_playerCastle->m_healthDesc.SetAmount(1e6f, true);
    ASSERT_EQ(m_row->ActiveNodeCount(), 1) << "the battle start gave the row its cards";
    BrevantGEnemySpawnNode& card = *m_row->m_spawnNodes.front().Get();
    ASSERT_TRUE(card.GetEntity().ActiveInHierarchy());
    EXPECT_TRUE(InsideScreen(card.GetButton()->GetEntity()));

    BrevantGFoodMeter& food = *m_hud->m_foodMeter.Get();
    const int price = card.GetRequireFood();
    food.ResetMe();
    food.AddFoodCount(price + 2);
    Step(30);
    ASSERT_TRUE(card.CanSpawn());
    const int before = lm->m_playerEnemyHolder->ChildCount();
    Tap(ScreenPoint(card.GetButton()->GetEntity()));
    EXPECT_EQ(lm->m_playerEnemyHolder->ChildCount(), before + 1);
    EXPECT_EQ(food.GetFoodCount(), 2);
    Step(30);
    Tap(ScreenPoint(card.GetButton()->GetEntity()));
    EXPECT_EQ(lm->m_playerEnemyHolder->ChildCount(), before + 1) << "2 food does not buy another";
}

TEST_F(HudWidgets, TheHudsMissionBarPaysAFinishedMissionOnceIntoItsTopBar) {
    LM* lm = Open();
    ASSERT_NE(lm, nullptr);
    ToPlay(lm);
    ASSERT_TRUE(m_bar->GetEntity().ActiveInHierarchy());
    EXPECT_TRUE(InsideScreen(m_bar->m_button->GetEntity()));
    EXPECT_EQ(m_bar->m_titleText->text, "Daily task 1/5");
    Missions::AddAmount(MissionType::KillEnemy, 6);
    Step(30);
    ASSERT_TRUE(m_bar->m_button->interactable);

    const float diamonds = Progress::GetGameCurrency(Currency::Diamond);
    TapOn(BrevantGMissionBar::BUTTON_NAME);
    TapOn(BrevantGMissionBar::BUTTON_NAME);
    for (int i = 0; i < 600 && (m_bar->IsCollecting() || m_hud->IsCollecting()); ++i) Step();
    EXPECT_FALSE(m_bar->IsCollecting());
    EXPECT_EQ(Progress::GetGameCurrency(Currency::Diamond), diamonds + 25.0f);
    EXPECT_EQ(Missions::I().GetMissionCount(), 2);
    EXPECT_EQ(m_bar->m_titleText->text, "Daily task 2/5");
}

} // namespace
