#include "game/uis/BrevantGWaveMeter.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

void BrevantGWaveMeter::SetUp() {
    if (eng::Text* text = m_waveText.Get())
        text->text = eng::Format(WAVE_FORMAT, BrevantGPlayerAmountManager::WaveIndex() + 1,
                                 BrevantGPlayerAmountManager::MAX_WAVE);
    SetPercentage(0.0f);
    const bool chest = BrevantGPlayerAmountManager::IsChestWave();
    if (eng::Entity* icon = m_chestIcon.Get()) icon->SetActive(chest);
    if (eng::Entity* icon = m_castleIcon.Get()) icon->SetActive(!chest);
}

void BrevantGWaveMeter::SetPercentage(float percentage) {
    // A bad value (NaN) reads as an empty bar.
    m_percentage = percentage >= 0.0f ? std::min(percentage, 1.0f) : 0.0f;
    if (eng::Slider* meter = m_meter.Get()) meter->SetValue(m_percentage);
    if (eng::Image* fill = m_fill.Get()) fill->fillAmount = m_percentage;
}

} // namespace Brevant
