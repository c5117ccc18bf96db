#pragma once
// A result page with the bonus meter: "WatchAdsButton" stops the meter and plays a rewarded
// video; a watched video pays the meter's extra coins and closes the page, a failed one lets
// the meter run on. Without a loaded video the button shakes with a failure pulse.

#include "engine/core/Ref.h"
#include "game/uis/BrevantGResultPage.h"

namespace eng {
class Button;
}

namespace Brevant {

class BrevantGAdsBonusHandler;

class BrevantGBonusPage : public BrevantGResultPage {
public:
    eng::Ref<BrevantGAdsBonusHandler> m_bonusHandler;
    /// The meter's video button ("WatchAdsButton"), found when the page wakes.
    eng::Ref<eng::Button> m_watchAdsButton;

    /// Success: the extra coins are paid and the page closes; failure: the meter runs on.
    void OnRewarded(int pos, bool success) override;
    void OnButtonClicked(eng::Button* button) override;

protected:
    BrevantGBonusPage() = default;
    void Awake() override;
    void Update() override;
};

} // namespace Brevant
