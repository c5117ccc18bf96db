/*
 * Reads the battle's collected-coin count each frame and passes it, formatted, to the base class's
 * popping label.
 */
#include "game/uis/BrevantGCollectedCoinText.h"

#include "engine/core/Format.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

void BrevantGCollectedCoinText::Update() {
    const int value = BrevantGPlayerAmountManager::CollectedCoins;
    Show(value, m_coins, eng::Format(FORMAT, value));
}

} // namespace Brevant
