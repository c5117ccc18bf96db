/*
 * Reads the currency store on each update and hands the amount, its fraction dropped, to the
 * inherited Show.
 */
#include "game/uis/BrevantGCoinText.h"

#include <string>

#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

void BrevantGCoinText::Update() {
    const int value = static_cast<int>(BrevantGPlayerAmountManager::GetGameCurrency(m_gcurrency, m_index));
    Show(value, m_coins, std::to_string(value));
}

} // namespace Brevant
