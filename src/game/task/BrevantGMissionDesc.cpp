/*
 * Counts progress on one mission without integer overflow and builds the text that shows it.
 */
#include "game/task/BrevantGMissionDesc.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/json/JsonRecord.h"

namespace Brevant {

ENG_JSON_RECORD_DEFINE(BrevantGMissionDesc, m_type, m_index, m_targetAmount, m_currAmount)

void BrevantGMissionDesc::AddAmount(int addAmount) {
    // The limits are compared before adding, because signed overflow is undefined. With 5 left
    // below the maximum, adding 10 stops at the maximum; a negative amount is held at the minimum
    // in the same way.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    if (addAmount > 0 && m_currAmount > kMax - addAmount)
        m_currAmount = kMax;
    else if (addAmount < 0 && m_currAmount < kMin - addAmount)
        m_currAmount = kMin;
    else
        m_currAmount += addAmount;
}

std::string BrevantGMissionDesc::GetProgressText() const {
    // Built from the virtual getters, so a derived mission that overrides them changes this line
    // too, whereas IsFinished compares the stored fields directly.
    return eng::Format("{0} {1}/{2}", GetMissionText(), GetCurrAmount(), GetDesiredAmount());
}

const char* BrevantGMissionDesc::MissionText(MType type) {
    switch (type) {
    case MType::CollectCoins: return "Collect coins";
    case MType::SpendCoins: return "Spend coins";
    case MType::KillEnemy: return "Kill enemy";
    case MType::SpawnEnemy: return "Spawn enemy";
    case MType::WatchAds: return "Watch video ads";
    case MType::Reroll: return "Reroll";
    case MType::PassWave: return "Pass Waves";
    case MType::MergeShape: return "Merge Shapes";
    default: return "";
    }
}

} // namespace Brevant
