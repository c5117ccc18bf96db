/*
 * Reads the stored diamonds every frame and passes them, cast to int, to the inherited Show.
 */
#include "game/uis/BrevantGExText.h"

#include <string>

#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

void BrevantGExText::Update() {
    const int value = static_cast<int>(BrevantGPlayerAmountManager::GetGameCurrency(Currency::Diamond));
    Show(value, m_ex, std::to_string(value));
}

} // namespace Brevant
