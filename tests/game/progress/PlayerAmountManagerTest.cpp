// The player's progress store: stored keys and defaults, the lazy caches, the battle position,
// level values and prices, unit unlocks and currencies with their mission report.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/ProgressFixture.h"

namespace {

using Brevant::BrevantGMissionDesc;
using Brevant::BrevantGMissionHandler;
using Brevant::CardType;
using Brevant::CharSkin;
using Brevant::Currency;
using Brevant::MissionType;
using Brevant::Skill;
using PA = Brevant::BrevantGPlayerAmountManager;

// Checks the static progress store and its link to the mission handler, mainly through tables of
// cases. A value is read from the preferences on first use and then served from memory, while
// setters update memory and write the preference at once. A test that writes a preference directly
// must therefore do so before the first read or call ForgetCache afterwards, which stands for a
// new run. Stored values outside their range are corrected on reading, and prices and bonuses are
// computed from the levels. Spending coins also reports to the current mission, so the tests of
// that first plant a SpendCoins mission.
class PlayerAmountTest : public testing_support::ProgressTest {
protected:
    // Going back to the real clock happens here and not at the end of a test, because an ASSERT
    // can leave a test early and the virtual clock would then reach the tests after it.
    void TearDown() override {
        eng::Clock::UseReal();
        ProgressTest::TearDown();
    }

    // Makes today's current mission a SpendCoins mission with nothing counted yet.
    static void StartSpendCoinsMission() {
        eng::Clock::UseVirtual(1714564800000); // 2024-05-01, midday
        // The stored date has to equal the virtual today. Otherwise the handler would open a new
        // day at start-up and replace the planted mission.
        eng::Prefs::SetString(BrevantGMissionHandler::LAST_DATE, eng::Clock::Now().DateString());
        eng::Prefs::SetInt(BrevantGMissionHandler::ACTIVE_DAY, 1);
        eng::Prefs::SetInt(BrevantGMissionHandler::MISSION_COUNT, 1);
        const BrevantGMissionDesc mission(MissionType::SpendCoins, 1, 1000, 0);
        BrevantGMissionHandler::SaveMission(&mission);
        eng::StaticReset::RunAll(); // a later run of the same day reads the mission
        const BrevantGMissionDesc* current = BrevantGMissionHandler::I().GetCurrMission();
        ASSERT_NE(current, nullptr);
        ASSERT_EQ(current->m_type, MissionType::SpendCoins);
    }
    // Returns -1 when there is no mission, which cannot be mistaken for a count. A failed ASSERT
    // in StartSpendCoinsMission leaves that helper but not the calling test, so this can be
    // reached without a mission.
    static int SpendCoinsCounted() {
        const BrevantGMissionDesc* current = BrevantGMissionHandler::I().GetCurrMission();
        return current != nullptr ? current->m_currAmount : -1;
    }

    // Places the player on (battle, wave) with `last` unlocked, through the store itself.
    static void PlaceAt(int battle, int wave, int last) {
        eng::Prefs::SetInt(PA::CURR_BATTLE, battle);
        eng::Prefs::SetInt(PA::CURR_WAVE, wave);
        eng::Prefs::SetInt(PA::LAST_BATTLE, last);
        // The cache is dropped last: values read by an earlier case would otherwise hide the three
        // just written.
        PA::ForgetCache();
    }
};

TEST_F(PlayerAmountTest, FreshInstallReadsDefaultsAndOnlyTheUnitListIsWritten) {
    EXPECT_FALSE(PA::IsTUTShown());
    EXPECT_FALSE(PA::IsTUTUpgradeShown());
    EXPECT_FALSE(PA::IsTUTUpgradeCardShown());
    EXPECT_FALSE(PA::IsTUTSkillActivatedShown());
    EXPECT_EQ(PA::MapIndex(), 0);
    EXPECT_EQ(PA::CurrBattleIndex(), 0);
    EXPECT_EQ(PA::WaveIndex(), 0);
    EXPECT_EQ(PA::LastBattleIndex(), 0);
    EXPECT_EQ(PA::SpawnFoodLvl(), 0);
    EXPECT_EQ(PA::HealthLvl(), 0);
    EXPECT_EQ(PA::Health(), 100);
    EXPECT_EQ(PA::GetSkinLevels(), (std::array<int, 6>{}));
    EXPECT_EQ(PA::GetSkillLevels(), (std::array<int, 6>{}));
    for (int c = 0; c < static_cast<int>(Currency::Count); ++c)
        EXPECT_EQ(PA::GetGameCurrency(static_cast<Currency>(c)), 0.0f) << c;
    EXPECT_FALSE(PA::IsChestWave());
    EXPECT_EQ(PA::CollectedCoins, 0);
    EXPECT_TRUE(PA::_isCurrencyDirty);

    // Reads store nothing, except that every player starts with unit type 0.
    EXPECT_TRUE(eng::Prefs::Keys().empty());
    // This read is the one that writes, so it has to come after the check that the store is still
    // empty.
    EXPECT_EQ(PA::EnemyList(), std::vector<int>{0});
    EXPECT_EQ(eng::Prefs::Keys(), std::vector<std::string>{"fernwick_tavik_battle_enemy_list_0"});
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_battle_enemy_list_0", -1), 0);
}

// The keys are spelled out as literals because they name progress already stored on a player's
// device: under a changed key the old value would no longer be found. The food level's key does
// not share the prefix of the others.
TEST_F(PlayerAmountTest, EveryWriteLandsUnderItsExactKey) {
    struct Case {
        const char* what;
        void (*write)();
        const char* key;
        int value;
    };
    const Case cases[] = {
        {"tutorial", [] { PA::SetTUTShown(); }, "fernwick_tavik_TUT_SHOWN", 1},
        {"upgrade tutorial", [] { PA::SetTUTUpgradeShown(); }, "fernwick_tavik_tut_upgrade_shown", 1},
        {"card tutorial", [] { PA::SetTUTUpgradeCardShown(); }, "fernwick_tavik_tut_upgrade_card_shown", 1},
        {"skill tutorial", [] { PA::SetTUTSkillActivatedShown(); }, "fernwick_tavik_tut_skill_activated", 1},
        {"unlock", [] { PA::UnlockNextBattle(); }, "fernwick_tavik_battle_last_battle", 1},
        {"wave", [] { PA::NextWave(); }, "fernwick_tavik_battle_curr_wave", 1},
        {"chest", [] { PA::SetChestWaveCollected(0, 2); }, "fernwick_tavik_battle_chest_collect_battle_0_2",
         1},
        {"food", [] { PA::SetSpawnFoodLvl(4); }, "wbattle_spawn_food_lvl", 4},
        {"health", [] { PA::SetHealthLvl(2); }, "fernwick_tavik_battle_health_lvl", 2},
        {"skin", [] { PA::SetSkinLvl(CharSkin::Weapon, 3); }, "fernwick_tavik_battle_skin_lvl_Weapon", 3},
        {"skin Necklate", [] { PA::IncreaseSkinLvl(CharSkin::Necklate); },
         "fernwick_tavik_battle_skin_lvl_Necklate", 1},
        {"skill", [] { PA::SetSkillLvl(Skill::CountDown, 2); }, "fernwick_tavik_battle_skill_lvl_CountDown",
         2},
        {"skill HP", [] { PA::IncreaseSkillLvl(Skill::HP); }, "fernwick_tavik_battle_skill_lvl_HP", 1},
        {"second unit", [] { PA::UnlockEnemy(7); }, "fernwick_tavik_battle_enemy_list_1", 7},
    };
    // The cases share one store with no reset between them, so an increase starts from what the
    // rows above left. The last row puts unit 7 in slot 1 because loading the list has already put
    // unit 0 in slot 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        EXPECT_EQ(eng::Prefs::GetInt(c.key, -100), c.value);
    }

    struct CurrencyCase {
        Currency currency;
        int index;
        const char* key;
    };
    const CurrencyCase currencies[] = {
        {Currency::Coin, 0, "fernwick_tavik_battle_currency_Coin_0_number"},
        {Currency::Diamond, 0, "fernwick_tavik_battle_currency_Diamond_0_number"},
        {Currency::CharSkin, 0, "fernwick_tavik_battle_currency_CharSkin_0_number"},
        {Currency::Skill, 0, "fernwick_tavik_battle_currency_Skill_0_number"},
        {Currency::Star, 2, "fernwick_tavik_battle_currency_Star_2_number"},
    };
    for (const CurrencyCase& c : currencies) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PA::CurrencyFormat(c.currency, c.index), c.key);
        PA::SetGameCurrency(12.5f, c.currency, c.index);
        EXPECT_EQ(eng::Prefs::GetFloat(c.key, -1.0f), 12.5f);
    }

    // Choosing a battle writes both the battle and the restarted wave.
    PA::SetCurrBattleIndex(1);
    // Battle 1 can be chosen because the unlock row above raised the highest battle to 1.
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_battle_curr_battle", -1), 1);
    // The wave row left 1 under this key, so 0 shows that choosing a battle really writes the
    // wave.
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_battle_curr_wave", -1), 0);
}

TEST_F(PlayerAmountTest, StoredValuesLoadOnFirstReadAndLaterDirectWritesAreNotSeen) {
    struct Case {
        const char* key;
        int (*read)();
        int stored;
        int later;
    };
    const Case cases[] = {
        {PA::TUT_SHOWN, [] { return int{PA::IsTUTShown()}; }, 1, 0},
        {PA::TUT_UPGRADE_SHOWN, [] { return int{PA::IsTUTUpgradeShown()}; }, 1, 0},
        {PA::TUT_UPGRADE_CARD_SHOWN, [] { return int{PA::IsTUTUpgradeCardShown()}; }, 1, 0},
        {PA::TUT_SKILL_ACTIVATED, [] { return int{PA::IsTUTSkillActivatedShown()}; }, 1, 0},
        {PA::CURR_MAP, [] { return PA::MapIndex(); }, 2, 0},
        {PA::CURR_BATTLE, [] { return PA::CurrBattleIndex(); }, 2, 4},
        {PA::CURR_WAVE, [] { return PA::WaveIndex(); }, 6, 1},
        {PA::LAST_BATTLE, [] { return PA::LastBattleIndex(); }, 3, 5},
        {PA::FOOD_LVL, [] { return PA::SpawnFoodLvl(); }, 9, 1},
        {PA::HEALTH_LVL, [] { return PA::HealthLvl(); }, 4, 1},
        {"fernwick_tavik_battle_skin_lvl_Boot", [] { return PA::GetSkinLvl(CharSkin::Boot); }, 3, 4},
        {"fernwick_tavik_battle_skill_lvl_Reroll", [] { return PA::GetSkillLvl(Skill::Reroll); }, 2, 1},
    };
    // Each row writes a value, reads it, changes the store behind the cache and reads again.
    // Getting the first value twice shows that the second read did not go back to the store.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        eng::Prefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.stored);
        eng::Prefs::SetInt(c.key, c.later);
        EXPECT_EQ(c.read(), c.stored);
    }

    // The six skin (and skill) levels load together: a slot not asked for yet is cached as well.
    eng::Prefs::SetInt("fernwick_tavik_battle_skin_lvl_Hat", 5);
    eng::Prefs::SetInt("fernwick_tavik_battle_skill_lvl_Attack", 5);
    // Reading Boot in the table loaded the six skin slots while Hat was still unset, so the 5
    // written since is not seen. Reading Reroll did the same for Attack.
    EXPECT_EQ(PA::GetSkinLvl(CharSkin::Hat), 0);
    EXPECT_EQ(PA::GetSkillLvl(Skill::Attack), 0);

    const std::string coinKey = PA::CurrencyFormat(Currency::Coin);
    eng::Prefs::SetFloat(coinKey, 40.0f);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Coin), 40.0f);
    eng::Prefs::SetFloat(coinKey, 99.0f);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Coin), 40.0f);

    eng::Prefs::SetInt("fernwick_tavik_battle_enemy_list_0", 2);
    EXPECT_EQ(PA::EnemyList(), std::vector<int>{2});
    eng::Prefs::SetInt("fernwick_tavik_battle_enemy_list_1", 1);
    EXPECT_EQ(PA::EnemyList(), std::vector<int>{2});

    // A new process run sees what the store holds now.
    PA::ForgetCache();
    EXPECT_EQ(PA::CurrBattleIndex(), 4);
    EXPECT_EQ(PA::GetSkinLvl(CharSkin::Hat), 5);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Coin), 99.0f);
    EXPECT_EQ(PA::EnemyList(), (std::vector<int>{2, 1}));
}

TEST_F(PlayerAmountTest, HighestUnlockedBattleDefaultsToTheCurrentBattle) {
    eng::Prefs::SetInt(PA::CURR_BATTLE, 3);
    // A store that holds just the current battle must not lock the player out of it: with battle 3
    // stored and no highest battle, 3 counts as unlocked.
    EXPECT_EQ(PA::LastBattleIndex(), 3);
    EXPECT_FALSE(eng::Prefs::HasKey(PA::LAST_BATTLE)); // a default is not written back
}

TEST_F(PlayerAmountTest, NextWaveAdvancesWithinAndAcrossBattles) {
    struct Case {
        const char* what;
        int battle, wave, last;
        int wantBattle, wantWave, wantLast;
    };
    // Battles run from 0 to 4 and waves from 0 to 8. The highest battle can reach 5, which means
    // that battle 4 is cleared too. At battle 2, wave 8, highest 2, one step gives battle 3, wave
    // 0, highest 3. With the highest already at 3, battle 1 moves on to 2 without unlocking
    // anything. After battle 4 the player stays there, back at wave 0.
    const Case cases[] = {
        {"inside a battle", 1, 3, 3, 1, 4, 3},
        {"to the last wave", 0, 7, 0, 0, 8, 0},
        {"last wave of the newest battle unlocks the next", 2, 8, 2, 3, 0, 3},
        {"last wave of an older battle", 1, 8, 3, 2, 0, 3},
        {"last wave of the last battle finishes the game", 4, 8, 4, 4, 0, 5},
        {"replaying the finished last battle", 4, 8, 5, 4, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceAt(c.battle, c.wave, c.last);
        PA::NextWave();
        EXPECT_EQ(PA::CurrBattleIndex(), c.wantBattle);
        EXPECT_EQ(PA::WaveIndex(), c.wantWave);
        EXPECT_EQ(PA::LastBattleIndex(), c.wantLast);
        // Written through: a new run reads the same position.
        EXPECT_EQ(eng::Prefs::GetInt(PA::CURR_BATTLE, -1), c.wantBattle);
        EXPECT_EQ(eng::Prefs::GetInt(PA::CURR_WAVE, -1), c.wantWave);
        EXPECT_EQ(eng::Prefs::GetInt(PA::LAST_BATTLE, -1), c.wantLast);
    }
    // Everything is finished: there is no battle 5 to choose.
    EXPECT_FALSE(PA::CanSetCurrentBattle(5));
}

TEST_F(PlayerAmountTest, NextBattleWritesAllThreeKeysOnAFreshStore) {
    PA::NextBattle();
    EXPECT_EQ(eng::Prefs::GetInt(PA::CURR_BATTLE, -1), 1);
    // On a fresh store the wave already reads as 0, so the default of -1 shows that NextBattle
    // writes it anyway.
    EXPECT_EQ(eng::Prefs::GetInt(PA::CURR_WAVE, -1), 0);
    EXPECT_EQ(eng::Prefs::GetInt(PA::LAST_BATTLE, -1), 1);
}

TEST_F(PlayerAmountTest, ResetWaveRestartsTheBattle) {
    PlaceAt(2, 5, 3);
    PA::ResetWave();
    EXPECT_EQ(PA::WaveIndex(), 0);
    EXPECT_EQ(PA::CurrBattleIndex(), 2);
    EXPECT_EQ(PA::LastBattleIndex(), 3);
    EXPECT_EQ(eng::Prefs::GetInt(PA::CURR_WAVE, -1), 0);
}

TEST_F(PlayerAmountTest, OnlyUnlockedBattlesCanBeChosen) {
    PlaceAt(1, 4, 2);
    struct Case {
        int battle;
        bool allowed;
    };
    const Case cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battle);
        EXPECT_EQ(PA::CanSetCurrentBattle(c.battle), c.allowed);
        // Each pass goes back to wave 1 of battle 1. An accepted choice then restarts the wave at
        // 0, while a refused one leaves battle 1 and wave 1 as they were.
        PA::SetCurrBattleIndex(1);
        PA::NextWave(); // wave 1 of battle 1
        PA::SetCurrBattleIndex(c.battle);
        EXPECT_EQ(PA::CurrBattleIndex(), c.allowed ? c.battle : 1);
        EXPECT_EQ(PA::WaveIndex(), c.allowed ? 0 : 1);
        EXPECT_EQ(eng::Prefs::GetInt(PA::CURR_BATTLE, -1), c.allowed ? c.battle : 1);
    }
}

TEST_F(PlayerAmountTest, UnlockingBattlesStopsWhenEveryBattleIsFinished) {
    // Eight calls exceed the five steps from 0 to 5, so the last three must change nothing.
    for (int i = 0; i < 8; ++i) PA::UnlockNextBattle();
    EXPECT_EQ(PA::LastBattleIndex(), 5);
    EXPECT_EQ(eng::Prefs::GetInt(PA::LAST_BATTLE, -1), 5);
    EXPECT_TRUE(PA::CanSetCurrentBattle(4));
}

TEST_F(PlayerAmountTest, ChestWavesAndCollectedChests) {
    // Every chest key of battle 1 holds 0 (to win), except wave 5 which is collected.
    for (int w = 0; w < PA::MAX_WAVE; ++w) eng::Prefs::SetInt(PA::ChestKey(1, w), 0);
    eng::Prefs::SetInt(PA::ChestKey(1, 5), 1);
    eng::Prefs::SetInt(PA::ChestKey(1, 4), 1); // stored on a wave without a chest: no effect
    for (int w = 0; w < PA::MAX_WAVE; ++w) {
        SCOPED_TRACE(w);
        PlaceAt(1, w, 3);
        // IsChestWaveIndex looks at the position alone and is true for waves 2 and 5. IsChestWave
        // also needs the chest to be still uncollected, which rules out wave 5 here.
        EXPECT_EQ(PA::IsChestWaveIndex(), w == 2 || w == 5);
        EXPECT_EQ(PA::IsChestWave(), w == 2);
    }

    PA::SetChestWaveCollected(1, 2);
    PlaceAt(1, 2, 3);
    EXPECT_FALSE(PA::IsChestWave());
    EXPECT_TRUE(PA::IsChestWaveCollected(1, 2));
    EXPECT_FALSE(PA::IsChestWaveCollected(2, 2));
    EXPECT_FALSE(PA::IsChestWaveCollected(1, 3));

    // Wave 8 stands for clearing a battle: true exactly below the highest unlocked battle,
    // whatever its key holds.
    eng::Prefs::SetInt(PA::ChestKey(3, 8), 1);
    // The highest battle is still 3 from the last PlaceAt, so battles 0 to 2 count as cleared.
    // Battle 3 does not, although its key holds 1.
    for (int b = 0; b <= 4; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(PA::IsChestWaveCollected(b, 8), b < 3);
    }
}

TEST_F(PlayerAmountTest, FoodAndBaseHealthValuesAndPrices) {
    struct Case {
        int lvl;
        const char* foodPerSecond;
        int foodPrice;
        int healthPrice;
    };
    // Both prices grow in a straight line: 3 per food level from 7, and 8 per health level from
    // 35. At level 4 that is 4 * 3 + 7 = 19 and 4 * 8 + 35 = 67.
    const Case cases[] = {
        {0, "0.175", 7, 35},
        {2, "0.218", 13, 51},
        {4, "0.261", 19, 67},
        {10, "0.39", 37, 115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lvl);
        PA::SetSpawnFoodLvl(c.lvl);
        PA::SetHealthLvl(c.lvl);
        EXPECT_EQ(eng::ShortFloat(PA::FoodPerSecond()), c.foodPerSecond);
        EXPECT_EQ(PA::FoodPerSecond(), static_cast<float>(c.lvl) * 0.0215f + 0.175f);
        EXPECT_EQ(PA::SpawnFoodPrice(), c.foodPrice);
        EXPECT_EQ(PA::HealthPrice(), c.healthPrice);
        EXPECT_EQ(PA::Health(), 100 + 10 * c.lvl); // each base-health level adds 10
    }
    // On top of the levels' 100 the castle's health follows the skins' HP percentage.
    PA::SetSkinLvl(CharSkin::Hat, 2);  // 7
    PA::SetSkinLvl(CharSkin::Boot, 1); // 5
    // The last case left the health level at 10, which gives 200. Hat at 2 and Boot at 1 add 7 + 5
    // = 12 percent, taken of the base 100 and not of the 200, which would give 224.
    EXPECT_EQ(PA::Health(), 212);
}

TEST_F(PlayerAmountTest, SkinCardTypesStepsValuesAndPrices) {
    const CardType types[] = {CardType::Damage, CardType::Shield, CardType::Damage,
                              CardType::Health, CardType::Shield, CardType::Health};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(PA::GetCardType(static_cast<CharSkin>(s)), types[s]) << s;
    EXPECT_EQ(PA::GetCardType(CharSkin::Invalid), CardType::Health);
    EXPECT_EQ(PA::GetCardType(CharSkin::Count), CardType::Health);

    struct Case {
        CharSkin skin;
        int lvl;
        CardType asked;
        int step, value, price;
    };
    // The first level is worth 5 and later ones 2 each: Weapon at level 3 gives 5 + 2 + 2 = 9. The
    // step is what the next level would add, so it is 5 at level 0 and 2 after that. The price is
    // 150 + 75 * level, 375 at level 3. Asking for a different card type gives 0, while Invalid
    // asks for the value whatever the type.
    const Case cases[] = {
        {CharSkin::Weapon, 0, CardType::Damage, 5, 0, 150},
        {CharSkin::Weapon, 1, CardType::Damage, 2, 5, 225},
        {CharSkin::Weapon, 3, CardType::Damage, 2, 9, 375},
        {CharSkin::Weapon, 3, CardType::Health, 2, 0, 375},
        {CharSkin::Weapon, 3, CardType::Invalid, 2, 9, 375},
        {CharSkin::Glove, 2, CardType::Shield, 2, 7, 300},
        {CharSkin::Glove, 2, CardType::Damage, 2, 0, 300},
        {CharSkin::Boot, 4, CardType::Health, 2, 11, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::Format("{0} level {1} asked {2}", c.skin, c.lvl, c.asked));
        PA::SetSkinLvl(c.skin, c.lvl);
        EXPECT_EQ(PA::GetSkinLvl(c.skin), c.lvl);
        EXPECT_EQ(PA::GetSkinUpgradeStepValue(c.skin), c.step);
        EXPECT_EQ(PA::GetSkinValue(c.skin, c.asked), c.value);
        EXPECT_EQ(PA::GetSkinPrice(c.skin), c.price);
    }
}

TEST_F(PlayerAmountTest, SkinPercentagesAddUpPerCardType) {
    PA::SetSkinLvl(CharSkin::Weapon, 3);   // Damage 9
    PA::SetSkinLvl(CharSkin::Necklate, 1); // Damage 5
    PA::SetSkinLvl(CharSkin::Glove, 2);    // Shield 7
    PA::SetSkinLvl(CharSkin::Hat, 0);      // nothing
    PA::IncreaseSkinLvl(CharSkin::Boot);   // Health 5
    EXPECT_EQ(PA::AttackExtraPercentage(), 14);
    EXPECT_EQ(PA::ShieldExtraPercentage(), 7);
    EXPECT_EQ(PA::HPExtraPercentage(), 5);
    // The factor is the percentage divided by 100. 0.14 has no exact binary form, hence the
    // tolerant comparison.
    EXPECT_FLOAT_EQ(PA::AttackExtraPercentageFactor(), 0.14f);
    EXPECT_FLOAT_EQ(PA::ShieldExtraPercentageFactor(), 0.07f);
    EXPECT_FLOAT_EQ(PA::HPExtraPercentageFactor(), 0.05f);
    // The slots follow the numbering of CharSkin: Weapon, Glove, Necklate, Hat, Shield, Boot.
    EXPECT_EQ(PA::GetSkinLevels(), (std::array<int, 6>{3, 2, 1, 0, 0, 1}));
}

TEST_F(PlayerAmountTest, SkillStepsValuesAndPrices) {
    struct Case {
        Skill skill;
        int lvl;
        int step, value, price;
        float factor;
    };
    // The steps differ by skill: Board and Reroll gain 1 per level, CountDown 5 and then 1, and
    // Shield, Attack and HP 5 and then 2. CountDown at level 3 is thus 5 + 1 + 1 = 7 and Attack 5
    // + 2 + 2 = 9. The price is 250 + 150 * level, 700 at level 3.
    const Case cases[] = {
        {Skill::Board, 0, 1, 0, 250, 0.0f},      {Skill::Board, 2, 1, 2, 550, 0.02f},
        {Skill::Reroll, 3, 1, 3, 700, 0.03f},    {Skill::CountDown, 0, 5, 0, 250, 0.0f},
        {Skill::CountDown, 1, 1, 5, 400, 0.05f}, {Skill::CountDown, 3, 1, 7, 700, 0.07f},
        {Skill::Shield, 1, 2, 5, 400, 0.05f},    {Skill::Attack, 0, 5, 0, 250, 0.0f},
        {Skill::Attack, 3, 2, 9, 700, 0.09f},    {Skill::HP, 2, 2, 7, 550, 0.07f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::Format("{0} level {1}", c.skill, c.lvl));
        PA::SetSkillLvl(c.skill, c.lvl);
        EXPECT_EQ(PA::IsSkillUnlocked(c.skill), c.lvl > 0);
        EXPECT_EQ(PA::GetSkillUpgradeStepValue(c.skill), c.step);
        EXPECT_EQ(PA::GetSkillValue(c.skill), c.value);
        EXPECT_FLOAT_EQ(PA::GetSkillValueFactor(c.skill), c.factor);
        EXPECT_EQ(PA::GetSkillPrice(c.skill), c.price);
    }
    PA::IncreaseSkillLvl(Skill::HP);
    EXPECT_EQ(PA::GetSkillLvl(Skill::HP), 3);
    // What remains is the level from the last row of each skill, with HP raised from 2 to 3 just
    // above.
    EXPECT_EQ(PA::GetSkillLevels(), (std::array<int, 6>{2, 3, 3, 1, 3, 3}));
}

TEST_F(PlayerAmountTest, UpgradesChargeCoinsOnlyWhenTheyReachThePrice) {
    StartSpendCoinsMission();
    struct Case {
        const char* what;
        bool (*upgrade)();
        int (*level)();
        int price; // at level 0
    };
    const Case cases[] = {
        {"food", [] { return PA::UpgradeSpawnFood(); }, [] { return PA::SpawnFoodLvl(); }, 7},
        {"base health", [] { return PA::UpgradeBaseHealth(); }, [] { return PA::HealthLvl(); }, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mission's total carries over between the cases, 7 after food and 42 after base
        // health, so the checks compare against the amount at the start of the case.
        const int counted = SpendCoinsCounted();

        // Half a coin short: nothing moves, nothing is reported, the counters need no refresh.
        PA::SetGameCurrency(static_cast<float>(c.price) - 0.5f, Currency::Coin);
        // Setting the coins marks the counters dirty by itself, so the flag is cleared afterwards.
        // Otherwise the check below would see the test's own write.
        PA::_isCurrencyDirty = false;
        EXPECT_FALSE(c.upgrade());
        EXPECT_EQ(PA::GetGameCurrency(Currency::Coin), static_cast<float>(c.price) - 0.5f);
        EXPECT_EQ(c.level(), 0);
        EXPECT_EQ(SpendCoinsCounted(), counted);
        EXPECT_FALSE(PA::_isCurrencyDirty);

        // Exactly the price: paid, level raised and written, spending reported.
        PA::SetGameCurrency(static_cast<float>(c.price), Currency::Coin);
        PA::_isCurrencyDirty = false;
        EXPECT_TRUE(c.upgrade());
        EXPECT_EQ(PA::GetGameCurrency(Currency::Coin), 0.0f);
        EXPECT_EQ(c.level(), 1);
        EXPECT_EQ(SpendCoinsCounted(), counted + c.price);
        EXPECT_TRUE(PA::_isCurrencyDirty);
    }
    EXPECT_EQ(eng::Prefs::GetInt(PA::FOOD_LVL, -1), 1);
    EXPECT_EQ(eng::Prefs::GetInt(PA::HEALTH_LVL, -1), 1);
}

TEST_F(PlayerAmountTest, RemovingCoinsReportsTheFullRequestToTheMission) {
    StartSpendCoinsMission();
    PA::SetGameCurrency(30.0f, Currency::Coin);
    // Fifty are asked for with 30 in hand: the balance stops at 0, yet the mission counts 50 and
    // not the 30 that were there.
    PA::RemoveGameCurrency(50.0f, Currency::Coin);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Coin), 0.0f);
    EXPECT_EQ(eng::Prefs::GetFloat(PA::CurrencyFormat(Currency::Coin), -1.0f), 0.0f);
    EXPECT_EQ(SpendCoinsCounted(), 50);

    // Fractions are cut off; other currencies never count as spent coins.
    PA::SetGameCurrency(100.0f, Currency::Coin);
    // The balance loses the full 12.9 but the mission gets the whole number 12, hence 50 + 12 =
    // 62.
    PA::RemoveGameCurrency(12.9f, Currency::Coin);
    EXPECT_FLOAT_EQ(PA::GetGameCurrency(Currency::Coin), 87.1f);
    EXPECT_EQ(SpendCoinsCounted(), 62);
    PA::SetGameCurrency(100.0f, Currency::Diamond);
    PA::RemoveGameCurrency(40.0f, Currency::Diamond);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Diamond), 60.0f);
    EXPECT_EQ(SpendCoinsCounted(), 62);
}

TEST_F(PlayerAmountTest, CurrencyWritesClampAtZeroAndMarkTheCountersDirty) {
    struct Case {
        const char* what;
        void (*write)();
        float want;
    };
    // The rows act on one running amount: 0, 20, 25.5, 25, 0, 0. These amounts are exact in a
    // float, so they can be compared with EXPECT_EQ.
    const Case cases[] = {
        {"set negative", [] { PA::SetGameCurrency(-3.0f, Currency::Diamond); }, 0.0f},
        {"set", [] { PA::SetGameCurrency(20.0f, Currency::Diamond); }, 20.0f},
        {"add", [] { PA::AddGameCurrency(5.5f, Currency::Diamond); }, 25.5f},
        {"remove", [] { PA::RemoveGameCurrency(0.5f, Currency::Diamond); }, 25.0f},
        {"remove too much", [] { PA::RemoveGameCurrency(80.0f, Currency::Diamond); }, 0.0f},
        {"add negative", [] { PA::AddGameCurrency(-1.0f, Currency::Diamond); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the flag in each pass exposes a write that fails to set it, even where the
        // amount itself does not change, as in the last row.
        PA::_isCurrencyDirty = false;
        c.write();
        EXPECT_TRUE(PA::_isCurrencyDirty);
        EXPECT_EQ(PA::GetGameCurrency(Currency::Diamond), c.want);
        EXPECT_EQ(eng::Prefs::GetFloat(PA::CurrencyFormat(Currency::Diamond), -1.0f), c.want);
    }
    // Reading leaves the flag alone; indices are separate amounts.
    PA::_isCurrencyDirty = false;
    PA::SetGameCurrency(0.0f, Currency::Star, 0);
    PA::_isCurrencyDirty = false;
    PA::AddGameCurrency(4.0f, Currency::Star, 1);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Star, 0), 0.0f);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Star, 1), 4.0f);
    PA::_isCurrencyDirty = false;
    // This is the first read of Coin in the test, so the amount has to be loaded, and even that
    // must not mark the counters dirty.
    PA::GetGameCurrency(Currency::Coin);
    EXPECT_FALSE(PA::_isCurrencyDirty);
}

TEST_F(PlayerAmountTest, UnitListKeepsUnlockOrderAndHoldsThree) {
    EXPECT_EQ(PA::EnemyList(), std::vector<int>{0});
    PA::UnlockEnemy(2);
    PA::UnlockEnemy(-1); // not a unit
    PA::UnlockEnemy(1);
    PA::UnlockEnemy(5); // a fourth is ignored
    EXPECT_EQ(PA::EnemyList(), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(PA::IsEnemyUnlocked(2));
    EXPECT_FALSE(PA::IsEnemyUnlocked(5));
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_battle_enemy_list_1", -1), 2);
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_battle_enemy_list_2", -1), 1);
    EXPECT_FALSE(eng::Prefs::HasKey("fernwick_tavik_battle_enemy_list_3"));

    // Dropping the cache makes the list load from its slots, which shows that the three units and
    // their order were really stored.
    PA::ForgetCache();
    EXPECT_EQ(PA::EnemyList(), (std::vector<int>{0, 2, 1}));
}

TEST_F(PlayerAmountTest, UnlockingBeforeTheListIsReadKeepsStoredUnits) {
    eng::Prefs::SetInt("fernwick_tavik_battle_enemy_list_0", 1);
    // The unlock is the first use of the list here, so it must load the stored units before adding
    // one. Starting from an empty list would put unit 2 over unit 1 in slot 0.
    PA::UnlockEnemy(2);
    EXPECT_EQ(PA::EnemyList(), (std::vector<int>{1, 2}));
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_battle_enemy_list_0", -1), 1);
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_battle_enemy_list_1", -1), 2);

    // A gap left in a hand-edited store is filled instead of overwriting the unit after it.
    eng::Prefs::DeleteAll();
    eng::Prefs::SetInt("fernwick_tavik_battle_enemy_list_1", 2);
    PA::ForgetCache();
    PA::UnlockEnemy(1);
    // With slot 0 missing and unit 2 in slot 1, the list loads as just 2, without the usual unit
    // 0. The new unit 1 takes the free slot 0 in the store, yet comes second in memory because it
    // was unlocked later.
    EXPECT_EQ(PA::EnemyList(), (std::vector<int>{2, 1}));
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_battle_enemy_list_0", -1), 1);
    EXPECT_EQ(eng::Prefs::GetInt("fernwick_tavik_battle_enemy_list_1", -1), 2);
}

TEST_F(PlayerAmountTest, BadArgumentsAndDamagedValuesGiveSafeDefaults) {
    eng::LogCapture capture;
    EXPECT_EQ(PA::GetSkinLvl(CharSkin::Count), 0);
    PA::SetSkinLvl(CharSkin::Invalid, 3);
    PA::IncreaseSkillLvl(Skill::Count);
    EXPECT_EQ(PA::GetSkillValue(Skill::Invalid), 0);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Invalid), 0.0f);
    PA::SetGameCurrency(5.0f, Currency::Count);
    EXPECT_TRUE(eng::Prefs::Keys().empty());
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "does not exist"));

    // Hand-edited values: negative levels and amounts read as 0, positions are brought into range.
    eng::Prefs::SetInt("fernwick_tavik_battle_skin_lvl_Glove", -4);
    // The calls above were turned away before loading any level or amount, so the caches are still
    // unfilled and these direct writes are seen without ForgetCache.
    eng::Prefs::SetInt(PA::FOOD_LVL, -2);
    eng::Prefs::SetFloat(PA::CurrencyFormat(Currency::Coin), -30.0f);
    eng::Prefs::SetInt(PA::CURR_BATTLE, 9);
    eng::Prefs::SetInt(PA::CURR_WAVE, 9);
    eng::Prefs::SetInt(PA::LAST_BATTLE, -3);
    capture.Clear();
    EXPECT_EQ(PA::GetSkinLvl(CharSkin::Glove), 0);
    EXPECT_EQ(PA::GetSkinPrice(CharSkin::Glove), 150);
    EXPECT_EQ(PA::SpawnFoodLvl(), 0);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Coin), 0.0f);
    EXPECT_EQ(PA::CurrBattleIndex(), 4);
    EXPECT_EQ(PA::WaveIndex(), 8);
    // Each position is brought into range by itself: the highest battle becomes 0 although the
    // current battle reads as 4.
    EXPECT_EQ(PA::LastBattleIndex(), 0);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "skin_lvl_Glove = -4 is outside 0..5"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "is not a valid amount"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "outside"));

    // Amounts that are no numbers are refused and change nothing.
    PA::SetGameCurrency(10.0f, Currency::Coin);
    // Comparisons with NaN are false, so a plain check for an amount below zero would let it
    // through and the balance would be lost. Removing infinity would likewise empty it.
    PA::AddGameCurrency(std::numeric_limits<float>::quiet_NaN(), Currency::Coin);
    PA::RemoveGameCurrency(std::numeric_limits<float>::infinity(), Currency::Coin);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Coin), 10.0f);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "refusing"));

    // A level set past the top is kept at the top, and raising it there changes nothing.
    capture.Clear();
    // Keeping the largest int as it came would make the increase that follows overflow, so the
    // setter holds the level at 5.
    PA::SetSkillLvl(Skill::Board, std::numeric_limits<int>::max());
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "outside 0..5, using 5"));
    PA::IncreaseSkillLvl(Skill::Board);
    EXPECT_EQ(PA::GetSkillLvl(Skill::Board), PA::MAX_SKILL_LVL);
    // At the top level the price still follows the formula: 250 + 150 * 5 = 1000.
    EXPECT_EQ(PA::GetSkillPrice(Skill::Board), 1000);
}

// Every stored level reads within its meaningful range, whatever the file holds, with one warning
// per key: a huge Board level must not build a huge board, a huge Reroll level must not give
// endless free rerolls, and the values derived from them stay small.
TEST_F(PlayerAmountTest, StoredLevelsReadWithinTheirRangeWithOneWarningEach) {
    constexpr int kHuge = std::numeric_limits<int>::max();
    struct Case {
        std::string key;
        int stored;
        int (*read)();
        int expected;
    };
    // The expected results follow from the corrected level: CountDown at 5 is 5 + 4 * 1 = 9 and
    // the Boot price is 150 + 75 * 5 = 525. The highest battle stops at 5 and not at 4, because 5
    // means that every battle is finished.
    const std::vector<Case> cases = {
        {"fernwick_tavik_battle_skill_lvl_Board", 1000000, [] { return PA::GetSkillLvl(Skill::Board); }, 5},
        {"fernwick_tavik_battle_skill_lvl_Board", kHuge, [] { return PA::GetSkillValue(Skill::Board); }, 5},
        {"fernwick_tavik_battle_skill_lvl_Reroll", kHuge, [] { return PA::GetSkillValue(Skill::Reroll); }, 5},
        {"fernwick_tavik_battle_skill_lvl_CountDown", kHuge, [] { return PA::GetSkillValue(Skill::CountDown); },
         9},
        {"fernwick_tavik_battle_skill_lvl_HP", -7, [] { return PA::GetSkillLvl(Skill::HP); }, 0},
        {"fernwick_tavik_battle_skin_lvl_Weapon", 6, [] { return PA::GetSkinLvl(CharSkin::Weapon); }, 5},
        {"fernwick_tavik_battle_skin_lvl_Boot", kHuge, [] { return PA::GetSkinPrice(CharSkin::Boot); }, 525},
        {PA::FOOD_LVL, kHuge, [] { return PA::SpawnFoodLvl(); }, PA::MAX_UPGRADE_LVL},
        {PA::HEALTH_LVL, 10001, [] { return PA::HealthPrice(); }, PA::MAX_UPGRADE_LVL * 8 + 35},
        {PA::CURR_BATTLE, kHuge, [] { return PA::CurrBattleIndex(); }, 4},
        {PA::CURR_WAVE, -1000, [] { return PA::WaveIndex(); }, 0},
        {PA::LAST_BATTLE, 6, [] { return PA::LastBattleIndex(); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.stored));
        // Skill levels load as a group, and so do skin levels, so a bad key left by the row above
        // could add its own warning to the one expected here.
        eng::Prefs::DeleteAll();
        eng::Prefs::SetInt(c.key, c.stored);
        PA::ForgetCache();
        eng::LogCapture capture;
        EXPECT_EQ(c.read(), c.expected);
        // The second read checks that the cache holds the corrected value: going back to the store
        // would log again, and the count below would be 2.
        EXPECT_EQ(c.read(), c.expected) << "read again";
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, eng::LogLevel::Warning);
        EXPECT_NE(capture.Lines()[0].text.find(c.key), std::string::npos) << capture.Lines()[0].text;
    }

    // Levels inside their range read silently.
    eng::Prefs::DeleteAll();
    eng::Prefs::SetInt("fernwick_tavik_battle_skill_lvl_Board", 5);
    eng::Prefs::SetInt("fernwick_tavik_battle_skin_lvl_Hat", 5);
    eng::Prefs::SetInt(PA::FOOD_LVL, PA::MAX_UPGRADE_LVL);
    PA::ForgetCache();
    eng::LogCapture quiet;
    EXPECT_EQ(PA::GetSkillLvl(Skill::Board), 5);
    EXPECT_EQ(PA::GetSkinLvl(CharSkin::Hat), 5);
    EXPECT_EQ(PA::SpawnFoodLvl(), PA::MAX_UPGRADE_LVL);
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(PlayerAmountTest, LevelsStopAtTheTopAndTheTopCannotBeBought) {
    PA::SetSkinLvl(CharSkin::Shield, PA::MAX_SKIN_LVL);
    PA::IncreaseSkinLvl(CharSkin::Shield);
    EXPECT_EQ(PA::GetSkinLvl(CharSkin::Shield), PA::MAX_SKIN_LVL);
    PA::SetSkillLvl(Skill::Reroll, PA::MAX_SKILL_LVL);
    PA::IncreaseSkillLvl(Skill::Reroll);
    EXPECT_EQ(PA::GetSkillLvl(Skill::Reroll), PA::MAX_SKILL_LVL);

    PA::SetSpawnFoodLvl(PA::MAX_UPGRADE_LVL);
    PA::SetHealthLvl(PA::MAX_UPGRADE_LVL);
    // With a billion coins the price cannot be what stops the upgrades, so the refusals below come
    // from the level alone.
    PA::SetGameCurrency(1.0e9f, Currency::Coin);
    EXPECT_FALSE(PA::UpgradeSpawnFood());
    EXPECT_FALSE(PA::UpgradeBaseHealth());
    EXPECT_EQ(PA::GetGameCurrency(Currency::Coin), 1.0e9f) << "nothing is charged at the top";
    EXPECT_EQ(PA::SpawnFoodLvl(), PA::MAX_UPGRADE_LVL);
}

} // namespace
