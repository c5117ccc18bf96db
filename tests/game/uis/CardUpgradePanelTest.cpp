// The Dungeon tab's card view in the game's own scene, driven by taps: a fresh unit's look, the
// price and bonus of every level up to the top (where the button goes), a purchase with exactly
// the price, picking cards and units (a locked unit's tab takes no taps), and a bought card level
// reaching that unit's soldiers in battle.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/EnemyCardHelper.h"
#include "game/progress/CardSaveDataHandler.h"
#include "game/uis/BrevantGCardUpgradeNode.h"
#include "game/uis/BrevantGEnemySpawnNode.h"
#include "game/uis/BrevantGEnemySpawnNodeHandler.h"
#include "game/uis/BrevantGEnemyTab.h"
#include "game/uis/BrevantGFoodMeter.h"
#include "game/uis/BrevantGHUDMenu.h"
#include "game/uis/BrevantGUpgradeCardHandler.h"
#include "game/uis/BrevantGUpgradeHandler.h"
#include "game/uis/UpgradeSceneFixture.h"

namespace {

using namespace upgrade_test;
using View = BrevantGDungeonTab::View;
using Cards = BrevantGUpgradeCardHandler;

// Helpers for reading the card view of the loaded scene. They find it anew on each call, and all
// but CardsView itself use the result without a null check, so LoadHome has to succeed first.
// Prices, texts and meters come back as copies of the moment: after a tap they must be read again.
class CardUpgradePanel : public UpgradeScene {
protected:
    static Cards* CardsView() {
        BrevantGDungeonTab* dungeon = Dungeon();
        return dungeon ? dungeon->m_cardsView.Get() : nullptr;
    }
    static eng::Entity* Info() { return CardsView()->GetEntity().FindDescendant("CardInfo"); }
    static PriceLook Button() { return LookOf(&CardsView()->GetEntity(), Cards::UPGRADE_BUTTON_NAME); }
    // The text has the form "level/5". Axis 0 is health and axis 1 damage, numbered as in the
    // names of the card nodes.
    static std::string Meter(int axis) {
        const eng::Entity* node = CardsView()->GetEntity().FindDescendant(
            BrevantGCardUpgradeNode::NAME_PREFIX + std::to_string(axis));
        return TextOf(node, "LvlText");
    }
    // Never reset in these tests, so they note the total before a tap and compare it afterwards.
    int Pulses(eng::HapticType type) const { return m_haptics->PulseCount(type); }
};

TEST_F(CardUpgradePanel, AFreshUnitShowsEveryAxisAtZeroAndTheFirstPriceUnaffordable) {
    ASSERT_NE(LoadHome(), nullptr);
    ASSERT_TRUE(OpenView(View::Cards));
    ASSERT_TRUE(CardsView()->GetEntity().ActiveInHierarchy());
    EXPECT_FALSE(Dungeon()->m_armyView->GetEntity().ActiveInHierarchy());

    // Static, so one selection is shared by all the unit tabs instead of being kept in each.
    EXPECT_EQ(BrevantGEnemyTab::selectID, 0);
    const BrevantGCardUpgradeNode* current = CardsView()->m_currCard.Get();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->m_cardType, CardType::Health) << "the first card is selected";
    EXPECT_EQ(current->m_frame->ActiveSprite(), current->m_barCardSelectedSpr);
    for (int axis = 0; axis < 4; ++axis) EXPECT_EQ(Meter(axis), "0/5") << axis;
    EXPECT_EQ(TextOf(Info(), "Title"), "Health Boost [0/5]");
    EXPECT_EQ(TextOf(Info(), "Desc"), "+0%");
    EXPECT_EQ(
        TextOf(Info(), "AllInfo"),
        "Health: <size=110%>+0%</size> | Damage: <size=110%>+0%</size> | Shield: <size=110%>+0%</size> | "
        "Speed: <size=110%>+0%</size>");

    // No diamonds: the diamond price in the disabled colour, untouchable.
    const PriceLook price = Button();
    EXPECT_TRUE(price.shown);
    EXPECT_EQ(price.text, "<sprite=1>20");
    EXPECT_FALSE(price.touchable);
    EXPECT_FALSE(price.enabledColour);

    // Units not unlocked yet: grey tabs with a lock that take no taps.
    for (const auto& ref : CardsView()->m_tabs) {
        const BrevantGEnemyTab* tab = ref.Get();
        SCOPED_TRACE(tab->m_id);
        // Unit 0 is the one unlocked from the start.
        const bool locked = tab->m_id != 0;
        EXPECT_EQ(tab->m_isLocked, locked);
        EXPECT_EQ(tab->m_button->interactable, !locked);
        EXPECT_EQ(tab->m_frame->grey, locked);
        EXPECT_EQ(tab->m_lockedIcon->ActiveSelf(), locked);
    }
    // Reads the list directly, because GetOrCreate would add the very record whose absence is
    // being checked.
    EXPECT_TRUE(CardSaveDataHandler::I().Cards().empty()) << "looking stores nothing";
}

TEST_F(CardUpgradePanel, EveryLevelHasItsPriceAndBonusAndTheTopLevelHidesTheButton) {
    ASSERT_NE(LoadHome(), nullptr);
    // Exactly the five prices 20, 65, 110, 155 and 200.
    SetDiamonds(550.0f);
    ASSERT_TRUE(OpenView(View::Cards));
    struct Level {
        int price;
        const char* bonusAfter;
    };
    // Each price is 45 above the last, 20 + 45 × level. The bonus starts at 3.5 % and gains 1.25
    // per level, so level 5 gives 3.5 + 4 × 1.25 = 8.5 %.
    const Level levels[] = {{20, "+3.5%"}, {65, "+4.75%"}, {110, "+6%"}, {155, "+7.25%"}, {200, "+8.5%"}};
    for (int lvl = 0; lvl < 5; ++lvl) {
        SCOPED_TRACE(lvl);
        // Read before the tap: the button shows the price of the level about to be bought, 20
        // while the meter is still at 0/5.
        EXPECT_EQ(Button().text, "<sprite=1>" + std::to_string(levels[lvl].price));
        EXPECT_TRUE(Button().touchable);
        const int medium = Pulses(eng::HapticType::MediumImpact);
        ASSERT_TRUE(Tap(Cards::UPGRADE_BUTTON_NAME));
        EXPECT_EQ(Pulses(eng::HapticType::MediumImpact), medium + 1);
        EXPECT_EQ(CardSaveDataHandler::I().GetOrCreate(0).healthLvl, lvl + 1);
        EXPECT_EQ(TextOf(Info(), "Desc"), levels[lvl].bonusAfter);
        EXPECT_EQ(Meter(0), std::to_string(lvl + 1) + "/5");
    }
    // The five prices add up to the 550 given at the start, so a wrong charge at any level would
    // either leave a rest or stop a later purchase.
    EXPECT_EQ(Progress::GetGameCurrency(Currency::Diamond), 0.0f);
    EXPECT_EQ(TextOf(Info(), "Title"), "Health Boost [5/5]");
    EXPECT_FALSE(Button().shown) << "nothing more to buy at the top level";
    // Searching backwards from position 0 can match only at the start, which makes this a "begins
    // with" test; the rest of the line is not compared.
    EXPECT_EQ(
        TextOf(Info(), "AllInfo").rfind("Health: <size=110%>+8.5%</size> | Damage: <size=110%>+0%</size>", 0),
        0u);
    EXPECT_EQ(Meter(1), "0/5") << "the other axes stay";
}

TEST_F(CardUpgradePanel, ExactlyThePriceBuysALevelAndTheNextPriceShowsUnaffordable) {
    ASSERT_NE(LoadHome(), nullptr);
    SetDiamonds(20.0f);
    ASSERT_TRUE(OpenView(View::Cards));
    // Holding just as much as the price is enough; the limit itself counts as affordable.
    ASSERT_TRUE(Button().enabledColour);
    ASSERT_TRUE(Tap(Cards::UPGRADE_BUTTON_NAME));
    EXPECT_EQ(Progress::GetGameCurrency(Currency::Diamond), 0.0f);
    EXPECT_EQ(CardSaveDataHandler::I().GetOrCreate(0).healthLvl, 1);
    // A fresh look after the purchase: with 0 diamonds left, the next price of 65 is out of reach.
    const PriceLook next = Button();
    EXPECT_EQ(next.text, "<sprite=1>65");
    EXPECT_FALSE(next.touchable);
    EXPECT_FALSE(next.enabledColour);
}

TEST_F(CardUpgradePanel, TapsPickCardsAndUnlockedUnitsAndRepeatsChangeNothing) {
    ASSERT_NE(LoadHome(), nullptr);
    SetDiamonds(100.0f);
    ASSERT_TRUE(OpenView(View::Cards));
    const std::string damage = BrevantGCardUpgradeNode::NAME_PREFIX + std::to_string(1);

    int light = Pulses(eng::HapticType::LightImpact);
    ASSERT_TRUE(Tap(damage));
    EXPECT_EQ(CardsView()->m_currCard->m_cardType, CardType::Damage);
    EXPECT_EQ(TextOf(Info(), "Title"), "Damage Boost [0/5]");
    EXPECT_EQ(Button().text, "<sprite=1>25");
    // The repeated card and the already selected unit 0 are tapped next, and the total has to stay
    // at this value.
    EXPECT_EQ(Pulses(eng::HapticType::LightImpact), light + 1);
    ASSERT_TRUE(Tap(damage));
    ASSERT_TRUE(Tap(std::string(BrevantGEnemyTab::NAME_PREFIX) + "0"));
    EXPECT_EQ(Pulses(eng::HapticType::LightImpact), light + 1) << "picking what is picked gives no pulse";

    // A locked unit's tab takes no tap.
    ASSERT_TRUE(Tap(std::string(BrevantGEnemyTab::NAME_PREFIX) + "1"));
    // Tap returned true although the tab is locked, so its result does not tell whether a button
    // reacted; the unchanged selection does.
    EXPECT_EQ(BrevantGEnemyTab::selectID, 0);

    // Unlocked (bought on the army view), its tab shows its cards.
    Progress::UnlockEnemy(1);
    // The unlock was written straight to the progress, so the test leaves the card view and comes
    // back to have its tabs shown anew.
    ASSERT_TRUE(OpenView(View::Army));
    ASSERT_TRUE(OpenView(View::Cards));
    // Noted again, since the taps that switched views may have added pulses of their own.
    light = Pulses(eng::HapticType::LightImpact);
    ASSERT_TRUE(Tap(std::string(BrevantGEnemyTab::NAME_PREFIX) + "1"));
    EXPECT_EQ(BrevantGEnemyTab::selectID, 1);
    EXPECT_EQ(Pulses(eng::HapticType::LightImpact), light + 1);
    // The card nodes are shared by the units: picking a tab points all of them at the new unit and
    // keeps the picked axis, damage.
    for (const auto& ref : CardsView()->m_cardNodes) EXPECT_EQ(ref->m_id, 1);
    ASSERT_TRUE(Tap(Cards::UPGRADE_BUTTON_NAME));
    EXPECT_EQ(CardSaveDataHandler::I().GetOrCreate(1).damageLvl, 1) << "the picked card of the picked unit";
    // Unit 0 may have no record yet, in which case this creates one; either way its damage level
    // must be 0.
    EXPECT_EQ(CardSaveDataHandler::I().GetOrCreate(0).damageLvl, 0);
}

TEST_F(CardUpgradePanel, ABoughtHealthLevelSpawnsThatUnitsSoldiersWithMoreHealth) {
    BrevantGLevelManager* lm = LoadHome();
    ASSERT_NE(lm, nullptr);
    // The price of the first health level and nothing more.
    SetDiamonds(20.0f);
    ASSERT_TRUE(OpenView(View::Cards));
    ASSERT_TRUE(Tap(Cards::UPGRADE_BUTTON_NAME));
    ASSERT_EQ(CardSaveDataHandler::I().GetOrCreate(0).healthLvl, 1);

    ASSERT_TRUE(OpenBattleTab());
    ASSERT_TRUE(Tap("BattleButton"));
    ASSERT_TRUE(StartWave(lm));
    // So much health that the castle stands while the frames below run, and the battle cannot end
    // before the soldier is checked.
    lm->m_playerCastle->m_healthDesc.SetAmount(1e6f, true);
    BrevantGHUDMenu* hud = Registry::Find<BrevantGHUDMenu>();
    ASSERT_NE(hud, nullptr);
    auto* row = hud->GetEntity().GetComponentInChildren<BrevantGEnemySpawnNodeHandler>(true);
    ASSERT_TRUE(row && !row->m_spawnNodes.empty());
    BrevantGEnemySpawnNode& card = *row->m_spawnNodes.front().Get();
    // Exactly the food this card asks for, so that it becomes ready to spawn.
    hud->m_foodMeter->AddFoodCount(card.GetRequireFood());
    Step(30);
    ASSERT_TRUE(card.CanSpawn());
    // Also the index of the newcomer: with n soldiers present, the next one is added at the end as
    // child n.
    const int before = lm->m_playerEnemyHolder->ChildCount();
    testing_support::TapAt(testing_support::ScreenCentreOf(card.GetButton()->GetEntity()));
    ASSERT_EQ(lm->m_playerEnemyHolder->ChildCount(), before + 1);

    const BrevantGEnemy* soldier = lm->m_playerEnemyHolder->Child(before)->GetComponent<BrevantGEnemy>();
    ASSERT_NE(soldier, nullptr);
    ASSERT_EQ(soldier->m_info.m_id, 0);
    // Taken from the soldier's own data and level, so the card bonus is the one difference left: a
    // base of 20 would become 20.7.
    const float base = soldier->m_info.GetHP(soldier->m_info.m_lvlID);
    EXPECT_FLOAT_EQ(soldier->FullHealth(), base * 1.035f) << "level 1 adds 3.5 %";
    EXPECT_FLOAT_EQ(soldier->Health(), soldier->FullHealth());
    EXPECT_EQ(soldier->m_cardDamageFactor, 1.0f) << "the other axes are still at level 0";
}

// The factor table and what it gives a soldier, level by level and axis by axis.
TEST_F(CardUpgradePanel, CardFactorsFollowTheLevelsOfEachAxis) {
    // GetOrCreate hands out the stored record itself, so the upgrades below land in the save data
    // without a scene or any diamonds. The numbers beside them are the resulting bonuses in
    // percent.
    CardSaveData& card = CardSaveDataHandler::I().GetOrCreate(2);
    card.UpgradeLvlByType(CardType::Damage);                             // 3.5
    for (int i = 0; i < 2; ++i) card.UpgradeLvlByType(CardType::Shield); // 4.75
    for (int i = 0; i < 5; ++i) card.UpgradeLvlByType(CardType::Speed);  // 8.5
    // Factors are read from a table, so it is refreshed after the last level change and before the
    // first lookup.
    EnemyCardHelper::Refresh();
    EXPECT_FLOAT_EQ(EnemyCardHelper::GetFactor(2, CardType::Health), 1.0f);
    EXPECT_FLOAT_EQ(EnemyCardHelper::GetFactor(2, CardType::Damage), 1.035f);
    // Shield is the one axis that lowers its factor: 1 - 0.0475 = 0.9525, so a hit of 100 takes
    // 95.25.
    EXPECT_FLOAT_EQ(EnemyCardHelper::GetFactor(2, CardType::Shield), 1.0f - 0.0475f) << "less damage taken";
    EXPECT_FLOAT_EQ(EnemyCardHelper::GetFactor(2, CardType::Speed), 1.085f);
    EXPECT_FLOAT_EQ(EnemyCardHelper::GetFactor(0, CardType::Speed), 1.0f) << "a unit without a record";
    // An unknown unit, like the invalid axis below, gets the neutral factor 1, which leaves a
    // value unchanged when multiplied.
    EXPECT_FLOAT_EQ(EnemyCardHelper::GetFactor(3, CardType::Speed), 1.0f) << "outside the table";
    EXPECT_FLOAT_EQ(EnemyCardHelper::GetFactor(2, CardType::Invalid), 1.0f);
}

} // namespace

namespace {

// A card fired from the board spawns its soldier with every axis of its unit type applied.
TEST_F(CardUpgradePanel, ASoldierFiredFromTheBoardCarriesAllFourAxes) {
    // The levels are stored before the scene is loaded and the test never calls Refresh, so the
    // game has to bring them into the factors by itself.
    CardSaveData& card = CardSaveDataHandler::I().GetOrCreate(0);
    for (int i = 0; i < 2; ++i) card.UpgradeLvlByType(CardType::Health); // 4.75
    card.UpgradeLvlByType(CardType::Damage);                             // 3.5
    card.UpgradeLvlByType(CardType::Shield);                             // 3.5
    for (int i = 0; i < 3; ++i) card.UpgradeLvlByType(CardType::Speed);  // 6
    BrevantGLevelManager* lm = LoadHome();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(Tap("BattleButton"));
    ASSERT_TRUE(StartWave(lm));
    lm->m_playerCastle->m_healthDesc.SetAmount(1e6f, true);

    eng::Entity* holder = eng::Entity::Create("FiredCard");
    auto& fired = holder->AddComponent<BrevantShapeInfo>();
    // A copy of the catalog's entry, so the fired card has its own data. Unit 0 must exist there,
    // since the result is dereferenced directly.
    fired.m_info = *lm->m_gameplayResources->GetShapeInfoByID(ShapeInfoType::Enemy, 0);
    const int before = lm->m_playerEnemyHolder->ChildCount();
    // Fires the card directly, without the taps and the food that the spawn row needs.
    lm->ExcuteCard(&fired);
    ASSERT_EQ(lm->m_playerEnemyHolder->ChildCount(), before + 1);
    BrevantGEnemy* soldier = lm->m_playerEnemyHolder->Child(before)->GetComponent<BrevantGEnemy>();
    ASSERT_NE(soldier, nullptr);

    const ShapeInfoData& info = soldier->m_info;
    // Every axis has a bonus of its own here except damage and shield, which share 3.5 %; those
    // two are told apart by dealing damage in one check and taking it in the other.
    EXPECT_FLOAT_EQ(soldier->FullHealth(), info.GetHP(info.m_lvlID) * 1.0475f);
    EXPECT_FLOAT_EQ(soldier->GetDamage(), info.GetAmount(info.m_lvlID, 0.0f) * 1.035f);
    // 1.06 is the speed axis at level 3: 3.5 + 2 × 1.25 = 6 %. It comes on top of the 1.1 that
    // applies without any card.
    EXPECT_FLOAT_EQ(soldier->GetSpeed(), BrevantGLevelManager::GameSpeed() * 1.1f * 1.06f);
    const float full = soldier->Health();
    soldier->TakeDamage(10.0f);
    // Measured as health lost, not as a factor: of the 10 points, 10 × 0.965 = 9.65 get through.
    EXPECT_FLOAT_EQ(full - soldier->Health(), 10.0f * (1.0f - 0.035f)) << "the shield axis takes its share";
    // The test created this entity itself, so it also removes it.
    eng::Destroy(holder);
}

} // namespace
