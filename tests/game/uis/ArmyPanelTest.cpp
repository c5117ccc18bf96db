// The Dungeon tab's army view in the game's own scene, driven by taps: a fresh install's look,
// purchases with exactly the price, prices that cannot be paid shown in the disabled colour and
// untouchable, unit unlocks, the castle's health following base-health levels, and the battle's
// food rate following food production.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/uis/BrevantGFoodMeter.h"
#include "game/uis/BrevantGHUDMenu.h"
#include "game/uis/BrevantGUnlockEnemyNode.h"
#include "game/uis/BrevantGUpgradeCardHandler.h"
#include "game/uis/BrevantGUpgradeHandler.h"
#include "game/uis/UpgradeSceneFixture.h"

namespace {

using namespace upgrade_test;
using View = BrevantGDungeonTab::View;

// Helpers that find the army view and its unit nodes in the loaded home scene. They give null
// while the tab, the view or the node is missing.
class ArmyPanel : public UpgradeScene {
protected:
    static eng::Entity* Army() {
        BrevantGDungeonTab* dungeon = Dungeon();
        return dungeon && dungeon->m_armyView ? &dungeon->m_armyView->GetEntity() : nullptr;
    }
    // The nodes carry the unit's id at the end of their name: id 2 is looked up as
    // "UnlockEnemyNode2".
    static eng::Entity* UnitNode(int id) {
        eng::Entity* army = Army();
        return army ? army->FindDescendant("UnlockEnemyNode" + std::to_string(id)) : nullptr;
    }
    // The price comes from the unit's own prefab, so the tests follow the game data instead of
    // repeating its numbers. An unknown id gives -1, which no label can match.
    static int UnlockPrice(const BrevantGLevelManager& lm, int id) {
        const eng::Prefab* unit = lm.m_gameplayResources->GetEnemyByID(id, 0);
        return unit ? unit->Prototype<BrevantGEnemy>()->m_priceToUnlock : -1;
    }
};

// No coins are set here, so every price that is checked must be out of reach, while the labels
// still show what the first level costs.
TEST_F(ArmyPanel, AFreshInstallShowsTheFirstUnitOwnedTheOthersGreyAndTheFirstPrices) {
    BrevantGLevelManager* lm = LoadHome();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(OpenView(View::Army));
    EXPECT_EQ(Home()->CurrentPanel(), Dungeon());
    EXPECT_TRUE(Army()->ActiveInHierarchy());
    EXPECT_FALSE(Dungeon()->m_cardsView->GetEntity().ActiveInHierarchy());

    // Unit 0 is owned: its tick, no price, drawn in colour.
    const eng::Entity* first = UnitNode(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->FindDescendant("Tick")->ActiveInHierarchy());
    EXPECT_FALSE(LookOf(first, BrevantGUnlockEnemyNode::BUTTON_NAME).shown);
    EXPECT_FALSE(first->FindDescendant("Frame")->GetComponent<eng::Image>()->grey);
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        const eng::Entity* node = UnitNode(id);
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->FindDescendant("Tick")->ActiveInHierarchy());
        EXPECT_TRUE(node->FindDescendant("Frame")->GetComponent<eng::Image>()->grey);
        EXPECT_TRUE(node->FindDescendant("Icon")->GetComponent<eng::Image>()->grey);
        const PriceLook price = LookOf(node, BrevantGUnlockEnemyNode::BUTTON_NAME);
        EXPECT_TRUE(price.shown);
        // The label is the coin sprite's tag followed by the bare number: a price of 50 reads
        // "<sprite=0>50".
        EXPECT_EQ(price.text, "<sprite=0>" + std::to_string(UnlockPrice(*lm, id)));
        EXPECT_FALSE(price.touchable) << "no coins yet";
        EXPECT_FALSE(price.enabledColour);
    }

    const eng::Entity* food = Army()->FindDescendant("FoodProductionNode");
    const eng::Entity* health = Army()->FindDescendant("BaseHealthNode");
    EXPECT_EQ(TextOf(food, "Value"), "0.175<sprite=4>/s");
    EXPECT_EQ(LookOf(food, "FoodProductionButton").text, "<sprite=0>7");
    EXPECT_EQ(TextOf(health, "Value"), "100");
    EXPECT_EQ(LookOf(health, "BaseHealthButton").text, "<sprite=0>35");
    EXPECT_FALSE(LookOf(health, "BaseHealthButton").touchable);
}

// The first level costs 7 and the next one 10. Seven coins therefore buy one level exactly and
// leave 0, so the same button has to change to its disabled look at once.
TEST_F(ArmyPanel, SevenCoinsBuyOneFoodLevelAndTheNextPriceShowsRedAndUntouchable) {
    ASSERT_NE(LoadHome(), nullptr);
    SetCoins(7.0f);
    ASSERT_TRUE(OpenView(View::Army));
    const eng::Entity* food = Army()->FindDescendant("FoodProductionNode");
    const PriceLook before = LookOf(food, "FoodProductionButton");
    EXPECT_TRUE(before.touchable);
    EXPECT_TRUE(before.enabledColour) << "exactly the price is enough";

    // Taken before the tap. Only growth is asked for below, so a purchase may pulse more than
    // once.
    const int pulses = m_haptics->PulseCount(eng::HapticType::LightImpact);
    ASSERT_TRUE(Tap("FoodProductionButton"));
    EXPECT_EQ(Progress::GetGameCurrency(Currency::Coin), 0.0f);
    EXPECT_EQ(Progress::SpawnFoodLvl(), 1);
    EXPECT_EQ(TextOf(food, "Value"), "0.1965<sprite=4>/s");
    const PriceLook after = LookOf(food, "FoodProductionButton");
    EXPECT_EQ(after.text, "<sprite=0>10");
    EXPECT_FALSE(after.touchable);
    EXPECT_FALSE(after.enabledColour);
    EXPECT_GT(m_haptics->PulseCount(eng::HapticType::LightImpact), pulses) << "a bought level is felt";

    // A second tap on the untouchable button changes nothing.
    ASSERT_TRUE(Tap("FoodProductionButton"));
    // Tap also reports success for a button that cannot be touched, so the level is what proves
    // that nothing was bought.
    EXPECT_EQ(Progress::SpawnFoodLvl(), 1);
}

// Each level adds 10 to the base of 100: the first costs 35 and gives 110, the second costs 43 and
// gives 120.
TEST_F(ArmyPanel, BaseHealthLevelsRaiseTheCastlesHealthShownAndInBattle) {
    BrevantGLevelManager* lm = LoadHome();
    ASSERT_NE(lm, nullptr);
    // The sum of the first two prices, 78, so that the second purchase leaves exactly 0.
    SetCoins(35.0f + 43.0f);
    ASSERT_TRUE(OpenView(View::Army));
    const eng::Entity* health = Army()->FindDescendant("BaseHealthNode");
    ASSERT_TRUE(Tap("BaseHealthButton"));
    EXPECT_EQ(TextOf(health, "Value"), "110");
    EXPECT_EQ(LookOf(health, "BaseHealthButton").text, "<sprite=0>43");
    ASSERT_TRUE(Tap("BaseHealthButton"));
    EXPECT_EQ(Progress::HealthLvl(), 2);
    EXPECT_EQ(Progress::GetGameCurrency(Currency::Coin), 0.0f);
    EXPECT_EQ(TextOf(health, "Value"), "120");

    // Back on the Battle tab the castle stands with it.
    ASSERT_TRUE(OpenBattleTab());
    EXPECT_EQ(lm->m_playerCastle->FullHealth(), 120.0f);
    // Current health has to follow the new maximum; otherwise the castle would enter the battle
    // with 100 of 120.
    EXPECT_EQ(lm->m_playerCastle->Health(), 120.0f);
}

// One coin less than the price must do nothing, and the exact price must unlock. The panel stays
// open between the two, so it also has to notice the new balance by itself.
TEST_F(ArmyPanel, AUnitUnlocksForItsPriceAndNotForLess) {
    BrevantGLevelManager* lm = LoadHome();
    ASSERT_NE(lm, nullptr);
    const int price = UnlockPrice(*lm, 1);
    // Guards the test itself: with a price of 0 or the -1 of an unknown unit, "one coin less"
    // would have no meaning.
    ASSERT_GT(price, 0);
    SetCoins(static_cast<float>(price - 1));
    ASSERT_TRUE(OpenView(View::Army));
    const eng::Entity* node = UnitNode(1);
    ASSERT_NE(node, nullptr);
    // The button is not touchable: the tap changes nothing.
    const eng::Entity* button = node->FindDescendant(BrevantGUnlockEnemyNode::BUTTON_NAME);
    // Every unit node uses the same button name, so the tap goes to the centre of this node's
    // button. A search by name alone could hit another unit's.
    testing_support::TapAt(testing_support::ScreenCentreOf(*button));
    Step(3);
    EXPECT_FALSE(Progress::IsEnemyUnlocked(1));
    EXPECT_EQ(Progress::GetGameCurrency(Currency::Coin), static_cast<float>(price - 1));

    // Coins that arrive while the panel shows (a mission's reward) make the price touchable.
    SetCoins(static_cast<float>(price));
    // One frame for the panel to see the changed balance.
    Step();
    ASSERT_TRUE(LookOf(node, BrevantGUnlockEnemyNode::BUTTON_NAME).touchable);
    testing_support::TapAt(testing_support::ScreenCentreOf(*button));
    Step(3);
    EXPECT_TRUE(Progress::IsEnemyUnlocked(1));
    // Unit 0 was owned from the start, so the list grows from one entry to two.
    EXPECT_EQ(Progress::EnemyList(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(node->FindDescendant("Tick")->ActiveInHierarchy());
    // The bought button is switched off and not destroyed, so the pointer taken earlier can still
    // be asked.
    EXPECT_FALSE(button->ActiveInHierarchy());
    EXPECT_FALSE(node->FindDescendant("Frame")->GetComponent<eng::Image>()->grey);
}

// Follows one bought level from the army view into a running wave, where the meter has to fill at
// the new rate.
TEST_F(ArmyPanel, BoughtFoodProductionFillsTheBattlesFoodMeterFaster) {
    BrevantGLevelManager* lm = LoadHome();
    ASSERT_NE(lm, nullptr);
    SetCoins(7.0f);
    ASSERT_TRUE(OpenView(View::Army));
    ASSERT_TRUE(Tap("FoodProductionButton"));
    ASSERT_EQ(Progress::SpawnFoodLvl(), 1);

    ASSERT_TRUE(OpenBattleTab());
    ASSERT_TRUE(Tap("BattleButton"));
    ASSERT_TRUE(StartWave(lm));
    BrevantGHUDMenu* hud = Registry::Find<BrevantGHUDMenu>();
    ASSERT_NE(hud, nullptr);
    BrevantGFoodMeter* food = hud->m_foodMeter.Get();
    ASSERT_NE(food, nullptr);
    // A castle with a million health cannot fall during the measured second, which would end the
    // wave and stop the food.
    lm->m_playerCastle->m_healthDesc.SetAmount(1e6f, true);
    // The measured second starts from a reset meter, without the food gathered since the wave
    // began.
    food->ResetMe();
    const float before = food->GetFill();
    Step(60);
    // One second of battle time: the food per second of level 1 at the battle's speed.
    const float expected = Progress::FoodPerSecond() * BrevantGLevelManager::GameSpeed();
    EXPECT_NEAR(food->GetFill() - before, expected, 0.01f);
    // Level 1 gives 0.1965 a second against 0.175. At a speed of 1 that gap is 0.0215, more than
    // the tolerance of 0.01 above, so a meter still running at level 0 could not pass both checks.
    EXPECT_GT(expected, 0.175f * BrevantGLevelManager::GameSpeed() + 0.01f) << "faster than level 0";
}

} // namespace
