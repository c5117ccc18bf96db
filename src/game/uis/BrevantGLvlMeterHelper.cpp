/*
 * Shows a level against its maximum, as text and as a bar, from the same pair of numbers. Build
 * makes the images and the label and links them to the component; the meter then reads 0/0 and
 * empty until UpdateAmount is called.
 */
#include "game/uis/BrevantGLvlMeterHelper.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGUpgradeArt.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

void BrevantGLvlMeterHelper::UpdateAmount(int curr, int max) {
    if (eng::Text* text = m_lvlText.Get()) text->text = eng::Format("{0}/{1}", curr, max);
    // Cast before dividing, as 3 / 4 in whole numbers would give 0. So 3 of 4 fills 0.75, while 5
    // of 4 stops at 1 though the label still reads 5/4.
    const float fill =
        max > 0 ? std::clamp(static_cast<float>(curr) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    if (eng::Image* meter = m_meter.Get()) meter->fillAmount = fill;
}

BrevantGLvlMeterHelper& BrevantGLvlMeterHelper::Build(eng::Entity& parent, glm::vec2 pos, glm::vec2 size) {
    using Kit = BrevantGUiKit;
    BrevantGUpgradeArt::RegisterAll();
    eng::Entity& e = Kit::Node(parent, "LvlMeter", pos, size);
    Kit::Picture(e, "Back", BrevantGUpgradeArt::METER_BACK, {0.0f, 0.0f}, size, true);
    eng::Image& fill = Kit::Picture(e, "Fill", BrevantGUpgradeArt::METER_FILL, {0.0f, 0.0f}, size);
    fill.type = eng::Image::Filled;
    fill.fillMethod = eng::Image::Horizontal;
    fill.fillOrigin = 0;
    fill.fillAmount = 0.0f;
    eng::Text& text = Kit::Label(e, "LvlText", {0.0f, 1.0f}, size, static_cast<int>(size.y * 0.8f), "0/0");
    text.bold = true;

    auto& meter = e.AddComponent<BrevantGLvlMeterHelper>();
    meter.m_meter = &fill;
    meter.m_lvlText = &text;
    return meter;
}

} // namespace Brevant
