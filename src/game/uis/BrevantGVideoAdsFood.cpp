#include "game/uis/BrevantGVideoAdsFood.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"

namespace Brevant {

using TAVIK::BrevantTAVIKAdsHandler;

bool BrevantGVideoAdsFood::IsVideoLoaded() {
    // During shutdown the coordinator is gone for good; asking again would only complain.
    if (BrevantTAVIKAdsHandler::IsApplicationQuitting()) return false;
    const BrevantTAVIKAdsHandler* ads = BrevantTAVIKAdsHandler::Instance();
    return ads && ads->IsRewardBasedVideoLoaded();
}

void BrevantGVideoAdsFood::UpdateText() {
    if (eng::Text* text = m_text.Get())
        text->text = m_videoStatus ? eng::Format(FOOD_TEXT, GetFoodNumber()) : std::string(LOADING_TEXT);
    if (eng::Button* button = m_button.Get()) button->interactable = m_videoStatus;
}

void BrevantGVideoAdsFood::OnEnable() {
    m_videoStatus = false;
    UpdateText();
}

void BrevantGVideoAdsFood::Update() {
    const bool loaded = IsVideoLoaded();
    if (loaded == m_videoStatus) return;
    m_videoStatus = loaded;
    UpdateText();
}

} // namespace Brevant
