#include "game/grid/BrevantGRerollButtonHandler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/PriceHelper.h"

namespace Brevant {

void BrevantGRerollButtonHandler::ResetMe(int freeCount) {
    m_freeCount = std::max(BrevantGPlayerAmountManager::GetSkillValue(Skill::Reroll), freeCount);
    m_rollCounter = 0;
    UpdateStatus();
}

bool BrevantGRerollButtonHandler::Reroll(bool isFree) {
    if (!isFree) {
        if (m_freeCount > 0) {
            --m_freeCount;
        } else {
            const int price = GetPrice();
            if (BrevantGPlayerAmountManager::GetGameCurrency(Currency::Star) < static_cast<float>(price)) {
                UpdateStatus();
                return false;
            }
            BrevantGPlayerAmountManager::RemoveGameCurrency(static_cast<float>(price), Currency::Star);
            ++m_rollCounter;
        }
    }
    UpdateStatus();
    return true;
}

int BrevantGRerollButtonHandler::GetPrice() const { return REROLL_PRICE * (m_rollCounter + 1); }

std::string BrevantGRerollButtonHandler::StatusText() const {
    if (m_freeCount > 0) return eng::Format("Reroll Number: {0}", m_freeCount);
    return eng::Format("{0} {1}", PriceHelper::Sym(Currency::Star), GetPrice());
}

bool BrevantGRerollButtonHandler::ShowsVideoOffer() const {
    if (m_freeCount > 0) return false;
    return BrevantGPlayerAmountManager::GetGameCurrency(Currency::Star) < static_cast<float>(GetPrice());
}

void BrevantGRerollButtonHandler::UpdateStatus() {
    if (eng::Text* text = m_priceText.Get()) text->text = StatusText();
    const bool video = ShowsVideoOffer();
    if (eng::Entity* normal = m_reReroll.Get()) normal->SetActive(!video);
    if (eng::Entity* offer = m_videoAdFreeReroll.Get()) offer->SetActive(video);
}

bool BrevantGRerollButtonHandler::HandleRerollClick(const std::function<void()>& boardReroll,
                                                    std::function<void(int, bool)> onRewarded) {
    if (Reroll(false)) {
        if (boardReroll) boardReroll();
        BrevantGMissionHandler::AddAmount(MissionType::Reroll, 1);
        return true;
    }
    // The button shows the offer exactly when ShowsVideoOffer() holds, even without its entity.
    if (!ShowsVideoOffer()) return false;
    const VideoAdsLink ads = VideoAds();
    if (!ads.isRewardBasedVideoLoaded || !ads.isRewardBasedVideoLoaded()) {
        eng::Log::Info("Reroll: no rewarded video loaded");
        return false;
    }
    if (ads.showVideoAds) ads.showVideoAds(0, -1, std::move(onRewarded));
    return false;
}

BrevantGRerollButtonHandler::VideoAdsLink BrevantGRerollButtonHandler::VideoAds() const {
    if (m_videoAds.isRewardBasedVideoLoaded || m_videoAds.showVideoAds) return m_videoAds;
    using Ads = TAVIK::BrevantTAVIKAdsHandler;
    VideoAdsLink link;
    link.isRewardBasedVideoLoaded = [] {
        if (!Ads::IsInstalled() || Ads::IsApplicationQuitting()) return false;
        const Ads* ads = Ads::Instance();
        return ads && ads->IsRewardBasedVideoLoaded();
    };
    link.showVideoAds = [](int p, int extraData, std::function<void(int, bool)> callBack) {
        if (Ads* ads = Ads::IsApplicationQuitting() ? nullptr : Ads::Instance())
            ads->ShowVideoAds(p, extraData, std::move(callBack));
    };
    return link;
}

void BrevantGRerollButtonHandler::HandleRewarded(int p, bool success,
                                                 const std::function<void()>& boardReroll) {
    (void)p;
    if (!success) return;
    if (boardReroll) boardReroll();
    BrevantGMissionHandler::AddAmount(MissionType::Reroll, 1);
    UpdateStatus();
}

} // namespace Brevant
