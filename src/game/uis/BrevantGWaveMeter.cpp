#include "game/uis/BrevantGWaveMeter.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace Brevant {

void BrevantGWaveMeter::SetPercentage(float percentage) {
    m_percentage = std::clamp(percentage, 0.0f, 1.0f);
    if (eng::Image* fill = m_fill.Get()) fill->fillAmount = m_percentage;
}

} // namespace Brevant
