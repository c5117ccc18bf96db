#pragma once
// The player's progress: tutorial flags, battle position, upgrade levels, unlocked units and
// currencies. A static store over eng::Prefs; every value is read once and then served from memory
// (the battle loop and the menus ask every frame), and every write goes to the store at once.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/StaticReset.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

class BrevantGPlayerAmountManager {
public:
    BrevantGPlayerAmountManager() = delete;

    // Bits of the battle skills held for one wave, under the store's names.
    static constexpr std::uint32_t flag_skill_shield = SKILL_BIT_SHIELD;
    static constexpr std::uint32_t flag_skill_attack = SKILL_BIT_ATTACK;
    static constexpr std::uint32_t flag_skill_hp = SKILL_BIT_HP;

    /// Waves per battle (0..8).
    static constexpr int MAX_WAVE = 9;
    /// Index of the last battle; five battles are offered.
    static constexpr int LAST_BATTLE_INDEX = 4;
    /// At most this many unit types can be unlocked.
    static constexpr int MAX_ENEMY_LIST = 3;
    /// The player castle's health before upgrades, and what each base-health level adds.
    static constexpr int BASE_HEALTH = 100;
    static constexpr int HEALTH_PER_LVL = 10;
    /// Skin slots and skills.
    static constexpr int SKIN_COUNT = static_cast<int>(CharSkin::Count);
    static constexpr int SKILL_COUNT = static_cast<int>(Skill::Count);
    /// Highest skin level (each slot has six looks, levels 0..5).
    static constexpr int MAX_SKIN_LVL = 5;
    /// Highest skill level.
    static constexpr int MAX_SKILL_LVL = 5;
    /// Highest food-production and base-health level. Far beyond what coins can buy in play; it
    /// only keeps a hand-edited store from reaching prices and rates that make no sense.
    static constexpr int MAX_UPGRADE_LVL = 10000;

    // Preferences keys. Patterns are filled with eng::Format: enumerations by name, ints in
    // decimal.
    static constexpr const char* TAG = "fernwick_tavik_battle_";
    static constexpr const char* TUT_SHOWN = "fernwick_tavik_TUT_SHOWN";
    static constexpr const char* TUT_UPGRADE_SHOWN = "fernwick_tavik_tut_upgrade_shown";
    static constexpr const char* TUT_UPGRADE_CARD_SHOWN = "fernwick_tavik_tut_upgrade_card_shown";
    static constexpr const char* TUT_SKILL_ACTIVATED = "fernwick_tavik_tut_skill_activated";
    static constexpr const char* CURR_MAP = "fernwick_tavik_battle_curr_map";
    static constexpr const char* LAST_BATTLE = "fernwick_tavik_battle_last_battle";
    static constexpr const char* CURR_BATTLE = "fernwick_tavik_battle_curr_battle";
    static constexpr const char* CURR_WAVE = "fernwick_tavik_battle_curr_wave";
    /// {0} battle index, {1} wave index.
    static constexpr const char* CHEST_COLLECT_BATTLE = "fernwick_tavik_battle_chest_collect_battle_{0}_{1}";
    /// The one battle key without the common head.
    static constexpr const char* FOOD_LVL = "wbattle_spawn_food_lvl";
    static constexpr const char* HEALTH_LVL = "fernwick_tavik_battle_health_lvl";
    /// {0} CharSkin name.
    static constexpr const char* SKIN_LVL = "fernwick_tavik_battle_skin_lvl_{0}";
    /// {0} Skill name.
    static constexpr const char* SKILL_LVL = "fernwick_tavik_battle_skill_lvl_{0}";
    /// {0} position 0..2 in the unlock list.
    static constexpr const char* ENEMY_LIST = "fernwick_tavik_battle_enemy_list_{0}";
    /// {0} Currency name, {1} index.
    static constexpr const char* CURRENCY_NUMBER = "fernwick_tavik_battle_currency_{0}_{1}_number";

    // ---- Tutorial flags -------------------------------------------------------------------
    /// True once the board tutorial was shown.
    static bool IsTUTShown();
    /// True once the upgrade tab tutorial was shown.
    static bool IsTUTUpgradeShown();
    /// True once the unit card upgrade tutorial was shown.
    static bool IsTUTUpgradeCardShown();
    /// True once the skill activation tutorial was shown.
    static bool IsTUTSkillActivatedShown();
    /// Marks the board tutorial shown.
    static void SetTUTShown();
    /// Marks the upgrade tab tutorial shown.
    static void SetTUTUpgradeShown();
    /// Marks the unit card upgrade tutorial shown.
    static void SetTUTUpgradeCardShown();
    /// Marks the skill activation tutorial shown.
    static void SetTUTSkillActivatedShown();

    // ---- Battles and waves ----------------------------------------------------------------
    /// The stored map index (nothing writes it; no rule depends on it).
    static int MapIndex();
    /// The battle being played, 0..4.
    static int CurrBattleIndex();
    /// Chooses a battle (restarting at wave 0) when it is unlocked; otherwise nothing changes.
    static void SetCurrBattleIndex(int value);
    /// True for an unlocked battle index in 0..4.
    static bool CanSetCurrentBattle(int battleIndex);
    /// The highest unlocked battle, 0..5 (5 = every battle finished).
    static int LastBattleIndex();
    /// Unlocks one more battle, stopping at 5.
    static void UnlockNextBattle();
    /// Moves to the next battle at wave 0, unlocking it when the current one was the last unlocked.
    static void NextBattle();
    /// The wave being played within the battle, 0..8.
    static int WaveIndex();
    /// Advances one wave; past the last wave, moves to the next battle.
    static void NextWave();
    /// Back to wave 0 (a lost wave restarts the battle).
    static void ResetWave();
    /// True on the third and sixth wave, which carry a chest.
    static bool IsChestWaveIndex();
    /// True on a chest wave whose chest is still to be won.
    static bool IsChestWave();
    /// Marks the chest of (battle, wave) as collected.
    static void SetChestWaveCollected(int battleIndex, int waveIndex);
    /// Wave 8 stands for clearing the battle: true for battles below the highest unlocked one.
    static bool IsChestWaveCollected(int battleIndex, int waveIndex);
    /// The chest key for (battle, wave).
    static std::string ChestKey(int battleIndex, int waveIndex);

    // ---- Food production and base health --------------------------------------------------
    /// The food-production level.
    static int SpawnFoodLvl();
    /// Stores the food-production level, kept within 0..MAX_UPGRADE_LVL.
    static void SetSpawnFoodLvl(int lvl);
    /// Food per second at the current level (single precision).
    static float FoodPerSecond();
    /// Coin price of the next food level.
    static int SpawnFoodPrice();
    /// The base-health level.
    static int HealthLvl();
    /// Stores the base-health level, kept within 0..MAX_UPGRADE_LVL.
    static void SetHealthLvl(int lvl);
    /// Coin price of the next base-health level.
    static int HealthPrice();
    /// The player castle's health: BASE_HEALTH, HEALTH_PER_LVL per base-health level, plus the
    /// skins' HP percentage.
    static int Health();
    /// Buys a food level with coins; false (nothing changes) when the coins do not reach the price
    /// or the level is at MAX_UPGRADE_LVL.
    static bool UpgradeSpawnFood();
    /// Buys a base-health level with coins; false (nothing changes) when short of coins or at
    /// MAX_UPGRADE_LVL.
    static bool UpgradeBaseHealth();

    // ---- Skins ----------------------------------------------------------------------------
    /// Level of a skin slot (0 for a value outside the enumeration).
    static int GetSkinLvl(CharSkin skin);
    /// Stores a skin slot's level, kept within 0..MAX_SKIN_LVL.
    static void SetSkinLvl(CharSkin skin, int lvl);
    /// Raises a skin slot by one level; nothing at MAX_SKIN_LVL.
    static void IncreaseSkinLvl(CharSkin skin);
    /// The card type a slot strengthens (Health for a value outside the enumeration).
    static CardType GetCardType(CharSkin skin);
    /// Percentage the next level adds: 5 from level 0, else 2.
    static int GetSkinUpgradeStepValue(CharSkin skin);
    /// Percentage the skin grants to cardType (CardType::Invalid: whatever it strengthens).
    static int GetSkinValue(CharSkin skin, CardType cardType);
    /// Coin price of the skin's next level.
    static int GetSkinPrice(CharSkin skin);
    /// Sum of the skins' Damage percentages.
    static int AttackExtraPercentage();
    /// Sum of the skins' Health percentages.
    static int HPExtraPercentage();
    /// Sum of the skins' Shield percentages.
    static int ShieldExtraPercentage();
    /// AttackExtraPercentage / 100.
    static float AttackExtraPercentageFactor();
    /// HPExtraPercentage / 100.
    static float HPExtraPercentageFactor();
    /// ShieldExtraPercentage / 100.
    static float ShieldExtraPercentageFactor();
    /// The six skin levels, indexed by CharSkin.
    static std::array<int, SKIN_COUNT> GetSkinLevels();

    // ---- Skills ---------------------------------------------------------------------------
    /// Level of a skill (0 for a value outside the enumeration).
    static int GetSkillLvl(Skill s);
    /// Stores a skill's level, kept within 0..MAX_SKILL_LVL.
    static void SetSkillLvl(Skill s, int lvl);
    /// Raises a skill by one level; nothing at MAX_SKILL_LVL.
    static void IncreaseSkillLvl(Skill s);
    /// True from level 1.
    static bool IsSkillUnlocked(Skill s);
    /// What the next level adds (cells / rerolls for Board and Reroll, else percent).
    static int GetSkillUpgradeStepValue(Skill s);
    /// The skill's effect: level for Board and Reroll, else a percentage.
    static int GetSkillValue(Skill s);
    /// GetSkillValue / 100.
    static float GetSkillValueFactor(Skill s);
    /// Coin price of the skill's next level.
    static int GetSkillPrice(Skill s);
    /// The six skill levels, indexed by Skill.
    static std::array<int, SKILL_COUNT> GetSkillLevels();

    // ---- Unlocked unit types --------------------------------------------------------------
    /// Ids of the unlocked unit types in unlock order; unit 0 is unlocked on first use.
    static const std::vector<int>& EnemyList();
    /// Unlocks a unit type; a negative id or a full list is ignored.
    static void UnlockEnemy(int id);
    /// True when the unit type is in the list.
    static bool IsEnemyUnlocked(int id);

    // ---- Currencies -----------------------------------------------------------------------
    /// The preferences key of a currency amount.
    static std::string CurrencyFormat(Currency currency, int index = 0);
    /// The held amount (0 for a value outside the enumeration).
    static float GetGameCurrency(Currency currency, int index = 0);
    /// Stores an amount (0 when not above 0) and marks the currencies dirty.
    static void SetGameCurrency(float amount, Currency currency, int index = 0);
    /// Adds to an amount.
    static void AddGameCurrency(float add, Currency currency, int index = 0);
    /// Takes from an amount (never below 0); coins taken count for the SpendCoins mission in full.
    static void RemoveGameCurrency(float remove, Currency currency, int index = 0);

    /// Set by every currency write; the home menu clears it after refreshing its counters.
    static inline bool _isCurrencyDirty = true;
    /// Coins picked up in the current battle; the level manager resets it when a battle is set up.
    static inline int CollectedCoins = 0;

    /// Forgets every cached value, so the next reads go to the store: a new run starts this way
    /// (the engine's reset calls it), and so does a change made to the store behind the cache.
    static void ForgetCache();

private:
    static int ReadInt(int& field, const char* key, int def);
    static int ReadLevel(int& field, const char* key, int max);
    static void WriteInt(int& field, const char* key, int value);
    static void SkinLazyInit();
    static void SkillLazyInit();
    static bool IsValidSkin(CharSkin skin);
    static bool IsValidSkill(Skill s);
    static std::string SkinKey(CharSkin skin);
    static std::string SkillKey(Skill s);
    static std::string EnemyListKey(int position);

    static inline int _tutShown = -1;
    static inline int _tutUpgradeShown = -1;
    static inline int _tutUpgradeCardShown = -1;
    static inline int _tutSkillActivated = -1;
    static inline int _currMap = -1;
    static inline int _lastBattle = -1;
    static inline int _currBattle = -1;
    static inline int _currWave = -1;
    static inline int _spawnFoodLvl = -1;
    static inline int _healthLvl = -1;
    static inline std::array<int, SKIN_COUNT> _skinsLvl{};
    static inline bool _skinInit = false;
    static inline std::array<int, SKILL_COUNT> _skillsLvl{};
    static inline bool _skillInit = false;
    static inline std::vector<int> _enemyList;
    /// Amounts read so far, by currency and index (the HUD reads them every frame: no key text).
    static inline std::map<std::pair<Currency, int>, float> _currencyAmounts;
    /// Joins the engine's reset: a new run reads every value from the store again.
    static const eng::StaticReset s_reset;
};

} // namespace Brevant
