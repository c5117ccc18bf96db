#include "game/progress/BrevantGPlayerAmountManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/BrevantGMissionHandler.h"

namespace Brevant {

namespace {

using Store = BrevantGPlayerAmountManager;

constexpr bool StartsWithTag(std::string_view key) { return key.starts_with(Store::TAG); }
static_assert(StartsWithTag(Store::CURR_MAP) && StartsWithTag(Store::LAST_BATTLE) &&
              StartsWithTag(Store::CURR_BATTLE) && StartsWithTag(Store::CURR_WAVE) &&
              StartsWithTag(Store::CHEST_COLLECT_BATTLE) && StartsWithTag(Store::HEALTH_LVL) &&
              StartsWithTag(Store::SKIN_LVL) && StartsWithTag(Store::SKILL_LVL) &&
              StartsWithTag(Store::ENEMY_LIST) && StartsWithTag(Store::CURRENCY_NUMBER));

// Prices and percentages grow linearly with levels; a hand-edited level must not overflow them.
int Saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A float amount as a whole number for mission progress, without undefined conversions.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    const double clamped =
        std::clamp(static_cast<double>(value), static_cast<double>(std::numeric_limits<int>::min()),
                   static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(clamped);
}

// A stored value outside its range (a hand-edited or foreign store) is read as the nearest value
// inside; the cache reads each key once, so this warns once per key.
int ClampRead(int value, int low, int high, std::string_view key) {
    if (value >= low && value <= high) return value;
    const int fixed = std::clamp(value, low, high);
    eng::Log::Warning(eng::Format("PlayerAmount: stored {0} = {1} is outside {2}..{3}, using {4}", key, value,
                                  low, high, fixed));
    return fixed;
}

// A level handed to a setter: kept within 0..max (callers check the maximum before upgrading).
int LevelInRange(int lvl, int max, std::string_view what) {
    if (lvl >= 0 && lvl <= max) return lvl;
    const int fixed = std::clamp(lvl, 0, max);
    eng::Log::Warning(
        eng::Format("PlayerAmount: level {0} of {1} is outside 0..{2}, using {3}", lvl, what, max, fixed));
    return fixed;
}

int NextLevel(int lvl, int max) { return lvl < max ? lvl + 1 : lvl; }

bool IsValidCurrency(Currency currency) { return currency >= Currency::Coin && currency < Currency::Count; }

} // namespace

// ---- Lazy int fields ----------------------------------------------------------------------

int BrevantGPlayerAmountManager::ReadInt(int& field, const char* key, int def) {
    if (field == -1) field = eng::Prefs::GetInt(key, def);
    return field;
}

int BrevantGPlayerAmountManager::ReadLevel(int& field, const char* key, int max) {
    if (field == -1) field = ClampRead(eng::Prefs::GetInt(key, 0), 0, max, key);
    return field;
}

void BrevantGPlayerAmountManager::WriteInt(int& field, const char* key, int value) {
    field = value;
    eng::Prefs::SetInt(key, value);
}

// ---- Tutorial flags -----------------------------------------------------------------------

bool BrevantGPlayerAmountManager::IsTUTShown() { return ReadInt(_tutShown, TUT_SHOWN, 0) != 0; }
bool BrevantGPlayerAmountManager::IsTUTUpgradeShown() {
    return ReadInt(_tutUpgradeShown, TUT_UPGRADE_SHOWN, 0) != 0;
}
bool BrevantGPlayerAmountManager::IsTUTUpgradeCardShown() {
    return ReadInt(_tutUpgradeCardShown, TUT_UPGRADE_CARD_SHOWN, 0) != 0;
}
bool BrevantGPlayerAmountManager::IsTUTSkillActivatedShown() {
    return ReadInt(_tutSkillActivated, TUT_SKILL_ACTIVATED, 0) != 0;
}
void BrevantGPlayerAmountManager::SetTUTShown() { WriteInt(_tutShown, TUT_SHOWN, 1); }
void BrevantGPlayerAmountManager::SetTUTUpgradeShown() { WriteInt(_tutUpgradeShown, TUT_UPGRADE_SHOWN, 1); }
void BrevantGPlayerAmountManager::SetTUTUpgradeCardShown() {
    WriteInt(_tutUpgradeCardShown, TUT_UPGRADE_CARD_SHOWN, 1);
}
void BrevantGPlayerAmountManager::SetTUTSkillActivatedShown() {
    WriteInt(_tutSkillActivated, TUT_SKILL_ACTIVATED, 1);
}

// ---- Battles and waves --------------------------------------------------------------------

int BrevantGPlayerAmountManager::MapIndex() { return ReadInt(_currMap, CURR_MAP, 0); }

int BrevantGPlayerAmountManager::CurrBattleIndex() {
    if (_currBattle == -1)
        _currBattle = ClampRead(eng::Prefs::GetInt(CURR_BATTLE, 0), 0, LAST_BATTLE_INDEX, CURR_BATTLE);
    return _currBattle;
}

void BrevantGPlayerAmountManager::SetCurrBattleIndex(int value) {
    CurrBattleIndex();
    if (!CanSetCurrentBattle(value)) return;
    WriteInt(_currBattle, CURR_BATTLE, value);
    WriteInt(_currWave, CURR_WAVE, 0);
}

bool BrevantGPlayerAmountManager::CanSetCurrentBattle(int battleIndex) {
    // A negative index is as out of range as one past the last battle.
    return battleIndex >= 0 && battleIndex <= LAST_BATTLE_INDEX && LastBattleIndex() >= battleIndex;
}

int BrevantGPlayerAmountManager::LastBattleIndex() {
    if (_lastBattle == -1) {
        // A fresh install has unlocked exactly the battle it stands on.
        const int def = CurrBattleIndex();
        _lastBattle = ClampRead(eng::Prefs::GetInt(LAST_BATTLE, def), 0, LAST_BATTLE_INDEX + 1, LAST_BATTLE);
    }
    return _lastBattle;
}

void BrevantGPlayerAmountManager::UnlockNextBattle() {
    int last = LastBattleIndex();
    if (last <= LAST_BATTLE_INDEX) ++last;
    WriteInt(_lastBattle, LAST_BATTLE, last);
}

void BrevantGPlayerAmountManager::NextBattle() {
    const int battle = CurrBattleIndex();
    if (battle == LastBattleIndex()) UnlockNextBattle();
    // Finishing the last battle keeps the player on it, from wave 0.
    _currBattle = std::min(battle + 1, LAST_BATTLE_INDEX);
    _currWave = 0;
    eng::Prefs::SetInt(CURR_BATTLE, _currBattle);
    eng::Prefs::SetInt(CURR_WAVE, _currWave);
    eng::Prefs::SetInt(LAST_BATTLE, LastBattleIndex());
}

int BrevantGPlayerAmountManager::WaveIndex() {
    if (_currWave == -1) _currWave = ClampRead(eng::Prefs::GetInt(CURR_WAVE, 0), 0, MAX_WAVE - 1, CURR_WAVE);
    return _currWave;
}

void BrevantGPlayerAmountManager::NextWave() {
    WriteInt(_currWave, CURR_WAVE, WaveIndex() + 1);
    if (_currWave > MAX_WAVE - 1) NextBattle();
}

void BrevantGPlayerAmountManager::ResetWave() { WriteInt(_currWave, CURR_WAVE, 0); }

bool BrevantGPlayerAmountManager::IsChestWaveIndex() {
    const int wave = WaveIndex();
    return wave == 2 || wave == 5;
}

bool BrevantGPlayerAmountManager::IsChestWave() {
    return IsChestWaveIndex() && eng::Prefs::GetInt(ChestKey(CurrBattleIndex(), WaveIndex()), 0) == 0;
}

void BrevantGPlayerAmountManager::SetChestWaveCollected(int battleIndex, int waveIndex) {
    eng::Prefs::SetInt(ChestKey(battleIndex, waveIndex), 1);
}

bool BrevantGPlayerAmountManager::IsChestWaveCollected(int battleIndex, int waveIndex) {
    // The last wave's "chest" is the reward for clearing the battle, which unlocking tells.
    if (waveIndex == MAX_WAVE - 1) return battleIndex < LastBattleIndex();
    return eng::Prefs::GetInt(ChestKey(battleIndex, waveIndex), 0) != 0;
}

std::string BrevantGPlayerAmountManager::ChestKey(int battleIndex, int waveIndex) {
    return eng::Format(CHEST_COLLECT_BATTLE, battleIndex, waveIndex);
}

// ---- Food production and base health ------------------------------------------------------

int BrevantGPlayerAmountManager::SpawnFoodLvl() {
    return ReadLevel(_spawnFoodLvl, FOOD_LVL, MAX_UPGRADE_LVL);
}

void BrevantGPlayerAmountManager::SetSpawnFoodLvl(int lvl) {
    WriteInt(_spawnFoodLvl, FOOD_LVL, LevelInRange(lvl, MAX_UPGRADE_LVL, FOOD_LVL));
}

float BrevantGPlayerAmountManager::FoodPerSecond() {
    return static_cast<float>(SpawnFoodLvl()) * 0.0215f + 0.175f;
}

int BrevantGPlayerAmountManager::SpawnFoodPrice() { return Saturate(std::int64_t{SpawnFoodLvl()} * 3 + 7); }

int BrevantGPlayerAmountManager::HealthLvl() { return ReadLevel(_healthLvl, HEALTH_LVL, MAX_UPGRADE_LVL); }

void BrevantGPlayerAmountManager::SetHealthLvl(int lvl) {
    WriteInt(_healthLvl, HEALTH_LVL, LevelInRange(lvl, MAX_UPGRADE_LVL, HEALTH_LVL));
}

int BrevantGPlayerAmountManager::HealthPrice() { return Saturate(std::int64_t{HealthLvl()} * 8 + 35); }

int BrevantGPlayerAmountManager::Health() {
    const std::int64_t levels = std::int64_t{HealthLvl()} * HEALTH_PER_LVL;
    return Saturate(std::int64_t{BASE_HEALTH} + levels + HPExtraPercentage());
}

bool BrevantGPlayerAmountManager::UpgradeSpawnFood() {
    const float coins = GetGameCurrency(Currency::Coin, 0);
    const int price = SpawnFoodPrice();
    if (coins < static_cast<float>(price) || SpawnFoodLvl() >= MAX_UPGRADE_LVL) return false;
    RemoveGameCurrency(static_cast<float>(price), Currency::Coin, 0);
    SetSpawnFoodLvl(SpawnFoodLvl() + 1);
    return true;
}

bool BrevantGPlayerAmountManager::UpgradeBaseHealth() {
    const float coins = GetGameCurrency(Currency::Coin, 0);
    const int price = HealthPrice();
    if (coins < static_cast<float>(price) || HealthLvl() >= MAX_UPGRADE_LVL) return false;
    RemoveGameCurrency(static_cast<float>(price), Currency::Coin, 0);
    SetHealthLvl(HealthLvl() + 1);
    return true;
}

// ---- Skins --------------------------------------------------------------------------------

bool BrevantGPlayerAmountManager::IsValidSkin(CharSkin skin) {
    if (skin >= CharSkin::Weapon && skin < CharSkin::Count) return true;
    eng::Log::Warning(eng::Format("PlayerAmount: skin slot {0} does not exist", static_cast<int>(skin)));
    return false;
}

std::string BrevantGPlayerAmountManager::SkinKey(CharSkin skin) { return eng::Format(SKIN_LVL, skin); }

void BrevantGPlayerAmountManager::SkinLazyInit() {
    if (_skinInit) return;
    for (int i = 0; i < SKIN_COUNT; ++i) {
        const std::string key = SkinKey(static_cast<CharSkin>(i));
        _skinsLvl[i] = ClampRead(eng::Prefs::GetInt(key, 0), 0, MAX_SKIN_LVL, key);
    }
    _skinInit = true;
}

int BrevantGPlayerAmountManager::GetSkinLvl(CharSkin skin) {
    if (!IsValidSkin(skin)) return 0;
    SkinLazyInit();
    return _skinsLvl[static_cast<int>(skin)];
}

void BrevantGPlayerAmountManager::SetSkinLvl(CharSkin skin, int lvl) {
    if (!IsValidSkin(skin)) return;
    SkinLazyInit();
    const std::string key = SkinKey(skin);
    lvl = LevelInRange(lvl, MAX_SKIN_LVL, key);
    _skinsLvl[static_cast<int>(skin)] = lvl;
    eng::Prefs::SetInt(key, lvl);
}

void BrevantGPlayerAmountManager::IncreaseSkinLvl(CharSkin skin) {
    if (!IsValidSkin(skin)) return;
    SetSkinLvl(skin, NextLevel(GetSkinLvl(skin), MAX_SKIN_LVL));
}

CardType BrevantGPlayerAmountManager::GetCardType(CharSkin skin) {
    switch (skin) {
    case CharSkin::Weapon: return CardType::Damage;
    case CharSkin::Glove: return CardType::Shield;
    case CharSkin::Necklate: return CardType::Damage;
    case CharSkin::Hat: return CardType::Health;
    case CharSkin::Shield: return CardType::Shield;
    case CharSkin::Boot: return CardType::Health;
    default: return CardType::Health;
    }
}

int BrevantGPlayerAmountManager::GetSkinUpgradeStepValue(CharSkin skin) {
    return GetSkinLvl(skin) == 0 ? 5 : 2;
}

int BrevantGPlayerAmountManager::GetSkinValue(CharSkin skin, CardType cardType) {
    if (cardType != CardType::Invalid && cardType != GetCardType(skin)) return 0;
    const int lvl = GetSkinLvl(skin);
    if (lvl < 1) return 0;
    return Saturate(5 + std::int64_t{GetSkinUpgradeStepValue(skin)} * (lvl - 1));
}

int BrevantGPlayerAmountManager::GetSkinPrice(CharSkin skin) {
    return Saturate(std::int64_t{GetSkinLvl(skin)} * 75 + 150);
}

namespace {
int SumSkinValues(CardType type) {
    std::int64_t sum = 0;
    for (int i = 0; i < Store::SKIN_COUNT; ++i) sum += Store::GetSkinValue(static_cast<CharSkin>(i), type);
    return Saturate(sum);
}
} // namespace

int BrevantGPlayerAmountManager::AttackExtraPercentage() { return SumSkinValues(CardType::Damage); }
int BrevantGPlayerAmountManager::HPExtraPercentage() { return SumSkinValues(CardType::Health); }
int BrevantGPlayerAmountManager::ShieldExtraPercentage() { return SumSkinValues(CardType::Shield); }

float BrevantGPlayerAmountManager::AttackExtraPercentageFactor() {
    return static_cast<float>(AttackExtraPercentage()) / 100.0f;
}
float BrevantGPlayerAmountManager::HPExtraPercentageFactor() {
    return static_cast<float>(HPExtraPercentage()) / 100.0f;
}
float BrevantGPlayerAmountManager::ShieldExtraPercentageFactor() {
    return static_cast<float>(ShieldExtraPercentage()) / 100.0f;
}

std::array<int, BrevantGPlayerAmountManager::SKIN_COUNT> BrevantGPlayerAmountManager::GetSkinLevels() {
    SkinLazyInit();
    return _skinsLvl;
}

// ---- Skills -------------------------------------------------------------------------------

bool BrevantGPlayerAmountManager::IsValidSkill(Skill s) {
    if (s >= Skill::Board && s < Skill::Count) return true;
    eng::Log::Warning(eng::Format("PlayerAmount: skill {0} does not exist", static_cast<int>(s)));
    return false;
}

std::string BrevantGPlayerAmountManager::SkillKey(Skill s) { return eng::Format(SKILL_LVL, s); }

void BrevantGPlayerAmountManager::SkillLazyInit() {
    if (_skillInit) return;
    for (int i = 0; i < SKILL_COUNT; ++i) {
        const std::string key = SkillKey(static_cast<Skill>(i));
        _skillsLvl[i] = ClampRead(eng::Prefs::GetInt(key, 0), 0, MAX_SKILL_LVL, key);
    }
    _skillInit = true;
}

int BrevantGPlayerAmountManager::GetSkillLvl(Skill s) {
    if (!IsValidSkill(s)) return 0;
    SkillLazyInit();
    return _skillsLvl[static_cast<int>(s)];
}

void BrevantGPlayerAmountManager::SetSkillLvl(Skill s, int lvl) {
    if (!IsValidSkill(s)) return;
    SkillLazyInit();
    const std::string key = SkillKey(s);
    lvl = LevelInRange(lvl, MAX_SKILL_LVL, key);
    _skillsLvl[static_cast<int>(s)] = lvl;
    eng::Prefs::SetInt(key, lvl);
}

void BrevantGPlayerAmountManager::IncreaseSkillLvl(Skill s) {
    if (!IsValidSkill(s)) return;
    SetSkillLvl(s, NextLevel(GetSkillLvl(s), MAX_SKILL_LVL));
}

bool BrevantGPlayerAmountManager::IsSkillUnlocked(Skill s) { return GetSkillLvl(s) > 0; }

int BrevantGPlayerAmountManager::GetSkillUpgradeStepValue(Skill s) {
    if (!IsValidSkill(s)) return 0;
    if (s == Skill::Board || s == Skill::Reroll) return 1;
    if (GetSkillLvl(s) == 0) return 5;
    return s == Skill::CountDown ? 1 : 2;
}

int BrevantGPlayerAmountManager::GetSkillValue(Skill s) {
    const int lvl = GetSkillLvl(s);
    if (lvl <= 0) return 0;
    if (s == Skill::Board || s == Skill::Reroll) return lvl;
    return Saturate(5 + std::int64_t{GetSkillUpgradeStepValue(s)} * (lvl - 1));
}

float BrevantGPlayerAmountManager::GetSkillValueFactor(Skill s) {
    return static_cast<float>(GetSkillValue(s)) / 100.0f;
}

int BrevantGPlayerAmountManager::GetSkillPrice(Skill s) {
    return Saturate(std::int64_t{GetSkillLvl(s)} * 150 + 250);
}

std::array<int, BrevantGPlayerAmountManager::SKILL_COUNT> BrevantGPlayerAmountManager::GetSkillLevels() {
    SkillLazyInit();
    return _skillsLvl;
}

// ---- Unlocked unit types ------------------------------------------------------------------

std::string BrevantGPlayerAmountManager::EnemyListKey(int position) {
    return eng::Format(ENEMY_LIST, position);
}

const std::vector<int>& BrevantGPlayerAmountManager::EnemyList() {
    if (_enemyList.empty()) {
        for (int position = 0; position < MAX_ENEMY_LIST; ++position) {
            const int id = eng::Prefs::GetInt(EnemyListKey(position), -1);
            if (id == -1) continue;
            if (id < 0) {
                eng::Log::Warning(
                    eng::Format("PlayerAmount: stored unit id {0} at position {1} "
                                "is not a unit, skipping it",
                                id, position));
                continue;
            }
            _enemyList.push_back(id);
        }
        // Every player starts with the first unit type (what UnlockEnemy(0) does on an empty list).
        if (_enemyList.empty()) {
            eng::Prefs::SetInt(EnemyListKey(0), 0);
            _enemyList.push_back(0);
        }
    }
    return _enemyList;
}

void BrevantGPlayerAmountManager::UnlockEnemy(int id) {
    if (id < 0) return;
    if (_enemyList.empty()) EnemyList(); // never overwrite a stored position unseen
    if (static_cast<int>(_enemyList.size()) >= MAX_ENEMY_LIST) return;
    // The next position is the list length; a hand-edited store with a gap would make that an
    // occupied slot, so take the first slot that holds no unit instead (the same slot otherwise).
    int position = static_cast<int>(_enemyList.size());
    for (int p = 0; p < MAX_ENEMY_LIST; ++p) {
        if (eng::Prefs::GetInt(EnemyListKey(p), -1) < 0) {
            position = p;
            break;
        }
    }
    eng::Prefs::SetInt(EnemyListKey(position), id);
    _enemyList.push_back(id);
}

bool BrevantGPlayerAmountManager::IsEnemyUnlocked(int id) {
    const std::vector<int>& list = EnemyList();
    return std::find(list.begin(), list.end(), id) != list.end();
}

// ---- Currencies ---------------------------------------------------------------------------

std::string BrevantGPlayerAmountManager::CurrencyFormat(Currency currency, int index) {
    return eng::Format(CURRENCY_NUMBER, currency, index);
}

float BrevantGPlayerAmountManager::GetGameCurrency(Currency currency, int index) {
    if (!IsValidCurrency(currency)) {
        eng::Log::Warning(
            eng::Format("PlayerAmount: currency {0} does not exist", static_cast<int>(currency)));
        return 0.0f;
    }
    float& entry = _currencyAmounts.try_emplace({currency, index}, -1.0f).first->second;
    if (entry < 0.0f) {
        const std::string key = CurrencyFormat(currency, index);
        const float stored = eng::Prefs::GetFloat(key, 0.0f);
        if (!(stored >= 0.0f) || std::isinf(stored)) {
            eng::Log::Warning(
                eng::Format("PlayerAmount: stored {0} = {1} is not a valid amount, "
                            "using 0",
                            key, stored));
            entry = 0.0f;
        } else {
            entry = stored;
        }
    }
    return entry;
}

void BrevantGPlayerAmountManager::SetGameCurrency(float amount, Currency currency, int index) {
    if (!IsValidCurrency(currency)) {
        eng::Log::Warning(eng::Format("PlayerAmount: cannot store currency {0}, it does not exist",
                                      static_cast<int>(currency)));
        return;
    }
    const std::string key = CurrencyFormat(currency, index);
    if (!std::isfinite(amount)) {
        eng::Log::Warning(eng::Format("PlayerAmount: refusing amount {0} for {1}", amount, key));
        return;
    }
    if (amount <= 0.0f) amount = 0.0f;
    _currencyAmounts[{currency, index}] = amount;
    eng::Prefs::SetFloat(key, amount);
    _isCurrencyDirty = true;
}

void BrevantGPlayerAmountManager::AddGameCurrency(float add, Currency currency, int index) {
    SetGameCurrency(GetGameCurrency(currency, index) + add, currency, index);
}

void BrevantGPlayerAmountManager::RemoveGameCurrency(float remove, Currency currency, int index) {
    if (!std::isfinite(remove)) {
        eng::Log::Warning(eng::Format("PlayerAmount: refusing to remove {0} of {1}", remove, currency));
        return;
    }
    SetGameCurrency(GetGameCurrency(currency, index) - remove, currency, index);
    // The mission counts what was asked for, even when fewer coins were held.
    if (currency == Currency::Coin)
        BrevantGMissionHandler::AddAmount(MissionType::SpendCoins, TruncateToInt(remove));
}

// ---- Static state ---------------------------------------------------------------------------

const eng::StaticReset BrevantGPlayerAmountManager::s_reset("BrevantGPlayerAmountManager", &ForgetCache);

void BrevantGPlayerAmountManager::ForgetCache() {
    _tutShown = _tutUpgradeShown = _tutUpgradeCardShown = _tutSkillActivated = -1;
    _currMap = _lastBattle = _currBattle = _currWave = -1;
    _spawnFoodLvl = _healthLvl = -1;
    _skinsLvl.fill(0);
    _skinInit = false;
    _skillsLvl.fill(0);
    _skillInit = false;
    _enemyList.clear();
    _currencyAmounts.clear();
    _isCurrencyDirty = true;
    CollectedCoins = 0;
}

} // namespace Brevant
