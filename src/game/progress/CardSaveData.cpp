/*
 * Holds the rules for one unit's four card levels: reading, raising and setting them, and turning
 * a level into a percent bonus. The methods that take a card type reach the stored field through
 * LevelField, so the mapping from type to field lives in one place. Raising a level also stores
 * the whole set through CardSaveDataHandler.
 */
#include "game/progress/CardSaveData.h"

#include "engine/core/Format.h"
#include "engine/json/JsonRecord.h"
#include "game/progress/CardSaveDataHandler.h"

namespace Brevant {

ENG_JSON_RECORD_DEFINE(CardSaveData, enemyID, healthLvl, damageLvl, shieldLvl, speedLvl)

int CardSaveData::*CardSaveData::LevelField(int cardType) {
    switch (static_cast<CardType>(cardType)) {
    case CardType::Health: return &CardSaveData::healthLvl;
    case CardType::Damage: return &CardSaveData::damageLvl;
    case CardType::Shield: return &CardSaveData::shieldLvl;
    case CardType::Speed: return &CardSaveData::speedLvl;
    default: return nullptr;
    }
}

int CardSaveData::GetLvlByType(int cardType) const {
    int CardSaveData::*level = LevelField(cardType);
    return level != nullptr ? this->*level : 0;
}

bool CardSaveData::UpgradeLvlByType(int cardType) {
    int CardSaveData::*level = LevelField(cardType);
    // A maxed axis leaves before the save, so nothing is written.
    if (level != nullptr && this->*level >= MAX_LVL) return false;
    if (level != nullptr) ++(this->*level);
    // Save writes the handler's own cards, so the new level is stored only if this object came
    // from GetOrCreate rather than being a copy.
    CardSaveDataHandler::I().Save();
    return level != nullptr;
}

void CardSaveData::SetLvlByType(int cardType, int lvl) {
    if (int CardSaveData::*level = LevelField(cardType)) this->*level = lvl;
}

bool CardSaveData::IsReachMax(int cardType) const {
    int CardSaveData::*level = LevelField(cardType);
    return level != nullptr && this->*level >= MAX_LVL;
}

float CardSaveData::ValueForLevel(int level) {
    // A negative level only comes from a hand-edited record; it grants nothing.
    if (level <= 0) return 0.0f;
    // Level 1 gives the base 3.5 and each further level adds 1.25, so level 3 gives 3.5 + 2 * 1.25
    // = 6.
    return 3.5f + 1.25f * static_cast<float>(level - 1);
}

float CardSaveData::GetValue(int cardType) const { return ValueForLevel(GetLvlByType(cardType)); }

std::string CardSaveData::GetValueTitle(int cardType) const {
    return eng::Format("{0}: <size=110%>+{1}%</size>", static_cast<CardType>(cardType), GetValue(cardType));
}

} // namespace Brevant
