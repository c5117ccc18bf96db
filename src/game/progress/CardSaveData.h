#pragma once
// The card levels of one unit type: four upgrade axes (CardType), each from 0 to MAX_LVL.

#include <string>

#include "engine/json/JsonRecordDecl.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

class CardSaveData {
public:
    /// Highest level of an axis.
    static constexpr int MAX_LVL = 5;

    // Stored fields, in stored order.
    int enemyID = 0;
    int healthLvl = 0;
    int damageLvl = 0;
    int shieldLvl = 0;
    int speedLvl = 0;

    /// Level of the axis (a CardType value); 0 for a value that is no card type.
    int GetLvlByType(int cardType) const;
    int GetLvlByType(CardType type) const { return GetLvlByType(static_cast<int>(type)); }

    /// Raises the axis by one level while it is below MAX_LVL and saves the card set; true when it
    /// rose. A value that is no card type changes nothing (the set is still saved).
    bool UpgradeLvlByType(int cardType);
    bool UpgradeLvlByType(CardType type) { return UpgradeLvlByType(static_cast<int>(type)); }

    /// Sets the axis's level as it stands, without saving (for reading a stored set); a value that
    /// is no card type changes nothing.
    void SetLvlByType(int cardType, int lvl);

    /// True when the axis is at MAX_LVL (or above, for a stored level out of range).
    bool IsReachMax(int cardType) const;
    bool IsReachMax(CardType type) const { return IsReachMax(static_cast<int>(type)); }

    /// Bonus of the axis's level in percent: 0, 3.5, 4.75, 6, 7.25, 8.5 for levels 0..5.
    float GetValue(int cardType) const;
    float GetValue(CardType type) const { return GetValue(static_cast<int>(type)); }

    /// "Damage: <size=110%>+4.75%</size>" for the axis.
    std::string GetValueTitle(int cardType) const;
    std::string GetValueTitle(CardType type) const { return GetValueTitle(static_cast<int>(type)); }

    /// Bonus in percent of a level: 0 at level 0 or below, else 3.5 + 1.25 * (level - 1).
    static float ValueForLevel(int level);

private:
    /// The stored field of an axis; null for a value that is no card type.
    static int CardSaveData::*LevelField(int cardType);
};

ENG_JSON_RECORD_DECLARE(CardSaveData)

} // namespace Brevant
