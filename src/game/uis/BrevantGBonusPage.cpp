#include "game/uis/BrevantGBonusPage.h"

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGAdsBonusHandler.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "helpers/BrevantHVideoAdButtonBehavior.h"

namespace Brevant {

void BrevantGBonusPage::OnButtonClicked(eng::Button* button) {
    BrevantGResultPage::OnButtonClicked(button);
    if (!IsName(button, "WatchAdsButton")) return;
    if (!BrevantGMenuFrame::VideoReady()) {
        // No video yet: the button shakes with a failure pulse and the meter runs on.
        if (auto* shake = button->GetEntity().GetComponent<BrevantHVideoAdButtonBehavior>()) shake->StartBehaviour();
        return;
    }
    BrevantGAdsBonusHandler* meter = m_bonusHandler.Get();
    if (meter) meter->Stop();
    eng::Ref<BrevantGBonusPage> self(this);
    const bool shown = BrevantGMenuFrame::ShowVideo([self](int pos, bool success) {
        if (BrevantGBonusPage* page = self.Get()) page->OnRewarded(pos, success);
    });
    if (!shown && meter) meter->Resume();
}

void BrevantGBonusPage::OnRewarded(int, bool success) {
    BrevantGAdsBonusHandler* meter = m_bonusHandler.Get();
    if (!success) {
        if (meter) meter->Resume();
        return;
    }
    // One payment per opening, and only for a meter the player saw.
    if (!IsEnabled()) return;
    if (meter && meter->GetEntity().ActiveSelf() && meter->GetRewardCoins() > 0) {
        eng::Log::Info("[Bonus] x" + eng::ShortFloat(meter->GetMultiplyFactor()) + " pays " +
                       std::to_string(meter->GetRewardCoins()) + " coins");
        BrevantGPlayerAmountManager::AddGameCurrency(static_cast<float>(meter->GetRewardCoins()),
                                                     Currency::Coin);
    }
    Enable(false);
}

void BrevantGBonusPage::Awake() {
    BrevantGResultPage::Awake();
    for (const auto& ref : m_buttons)
        if (IsName(ref.Get(), "WatchAdsButton")) m_watchAdsButton = ref;
}

void BrevantGBonusPage::Update() {
    BrevantGResultPage::Update();
    // It keeps its taps without a video, so the player still gets the shake.
    if (eng::Button* button = m_watchAdsButton.Get()) BrevantGMenuFrame::SetGreyed(*button, !BrevantGMenuFrame::VideoReady());
}

} // namespace Brevant
