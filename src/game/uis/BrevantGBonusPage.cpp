#include "game/uis/BrevantGBonusPage.h"

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGAdsBonusHandler.h"
#include "game/uis/BrevantGMenuFrame.h"

namespace Brevant {

void BrevantGBonusPage::OnButtonClicked(eng::Button* button) {
    BrevantGResultPage::OnButtonClicked(button);
    if (!IsName(button, "WatchAdsButton") || !BrevantGMenuFrame::VideoReady()) return;
    BrevantGAdsBonusHandler* meter = m_bonusHandler.Get();
    if (meter) meter->Stop();
    eng::Ref<BrevantGBonusPage> self(this);
    const bool shown = BrevantGMenuFrame::ShowVideo([self](bool success) {
        if (BrevantGBonusPage* page = self.Get()) page->OnRewarded(0, success);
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
    if (eng::Button* button = m_watchAdsButton.Get())
        BrevantGMenuFrame::SetOffered(*button, BrevantGMenuFrame::VideoReady());
}

} // namespace Brevant
