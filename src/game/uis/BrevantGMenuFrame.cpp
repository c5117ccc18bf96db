/*
 * Holds the parts that several menus build on, as static functions with no state of their own.
 * Dialog, VideoButton and Banner assemble entities from BrevantGUiKit pieces and register the menu
 * art first, so a menu need not do that beforehand. The video functions ask the ads handler afresh
 * on each call, and SetOffered carries such an answer to a button. The rest pass rewards to the
 * player's store and find catalogs and icon names.
 */
#include "game/uis/BrevantGMenuFrame.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/ui/BrevantTAVIKScaleOnEnable.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

using Ads = TAVIK::BrevantTAVIKAdsHandler;

eng::Entity& BrevantGMenuFrame::Dialog(eng::Entity& page, const std::string& title, glm::vec2 size,
                                       glm::vec2 pos) {
    BrevantGMenuArt::RegisterAll();
    BrevantGUiKit::DarkPanel(page);
    eng::Image& panel = BrevantGUiKit::Picture(page, "Panel", "UI/Panel", pos, size, true);
    eng::Entity& panelEntity = panel.GetEntity();
    // Narrower than the panel, so its corners stay free for a close button.
    const float ribbonWidth = std::min(size.x - 100.0f, 380.0f);
    // Half the panel's height puts the ribbon's centre on the top edge: a 460 by 560 panel gets a
    // ribbon 360 wide, 280 above its centre. Title finds the label by these entity names, so
    // renaming either one here makes it return null.
    eng::Image& ribbon = BrevantGUiKit::Picture(panelEntity, "TitleRibbon", BrevantGMenuArt::RIBBON,
                                                {0.0f, size.y * 0.5f}, {ribbonWidth, 88.0f}, true);
    eng::Text& label = BrevantGUiKit::Label(ribbon.GetEntity(), "Title", {0.0f, 12.0f},
                                            {ribbonWidth - 110.0f, 56.0f}, 36, title);
    label.bold = true;
    label.bestFit = true;
    label.bestFitMinSize = 18;
    return panelEntity;
}

eng::Text* BrevantGMenuFrame::Title(eng::Entity& panel) {
    eng::Entity* ribbon = panel.FindChild("TitleRibbon");
    eng::Entity* title = ribbon ? ribbon->FindChild("Title") : nullptr;
    return title ? title->GetComponent<eng::Text>() : nullptr;
}

eng::Button& BrevantGMenuFrame::VideoButton(eng::Entity& parent, const std::string& name, glm::vec2 pos,
                                            glm::vec2 size, const std::string& text) {
    BrevantGMenuArt::RegisterAll();
    eng::Button& button = BrevantGUiKit::Button(parent, name, "UI/ButtonGreen", pos, size);
    eng::Entity& e = button.GetEntity();
    // The icon is placed from the left edge: on a button 260 wide its centre is at -94, 36 in from
    // the edge at -130. The label gives up 80 of the width and moves 22 to the right to keep clear
    // of it.
    BrevantGUiKit::Picture(e, "VideoIcon", BrevantGMenuArt::ICON_VIDEO, {-size.x * 0.5f + 36.0f, 2.0f},
                           {44.0f, 44.0f});
    eng::Text& label =
        BrevantGUiKit::Label(e, "Text", {22.0f, 2.0f}, {size.x - 80.0f, size.y - 12.0f}, 28, text);
    label.bold = true;
    label.bestFit = true;
    label.bestFitMinSize = 12;
    return button;
}

eng::SkeletonAnimation& BrevantGMenuFrame::Banner(eng::Entity& parent, const std::string& name,
                                                  const char* skeleton, glm::vec2 pos,
                                                  const std::string& title) {
    BrevantGMenuArt::RegisterAll();
    eng::Entity& e = BrevantGUiKit::Node(parent, name, pos, {360.0f, 96.0f});
    auto& anim = e.AddComponent<eng::SkeletonAnimation>();
    anim.SetSkeleton(skeleton);
    e.AddComponent<eng::SkeletonGraphic>();
    eng::Text& label = BrevantGUiKit::Label(e, "Title", {0.0f, 12.0f}, {240.0f, 56.0f}, 40, title);
    label.bold = true;
    label.bestFit = true;
    label.bestFitMinSize = 18;
    // The title pops once the ribbon has landed.
    label.GetEntity().AddComponent<TAVIK::BrevantTAVIKScaleOnEnable>().m_delayTimer = 0.2f;
    return anim;
}

void BrevantGMenuFrame::PlayInside(eng::SkeletonAnimation* banner) {
    if (!banner) return;
    banner->SetAnimation(0, BrevantGMenuArt::ANIM_INSIDE, false);
    banner->Advance(0.01f);
}

bool BrevantGMenuFrame::VideoReady() {
    // No coordinator (or one already gone at shutdown): no video to offer.
    if (!Ads::IsInstalled() || Ads::IsApplicationQuitting()) return false;
    const Ads* ads = Ads::Instance();
    return ads && ads->IsRewardBasedVideoLoaded();
}

bool BrevantGMenuFrame::ShowVideo(const std::function<void(int, bool)>& onDone) {
    // Asked again here, because a video that was loaded when the menu made its offer may be gone
    // by the time of the tap.
    if (!VideoReady()) return false;
    Ads* ads = Ads::Instance();
    return ads && ads->ShowVideoAds(0, -1, onDone);
}

void BrevantGMenuFrame::SetOffered(eng::Button& button, bool offered) {
    // The button's own flag serves as the memory of the last offer, so repeated calls with the
    // same answer skip the walk over the child images.
    if (button.interactable == offered) return;
    button.interactable = offered;
    SetGreyed(button, !offered);
}

void BrevantGMenuFrame::SetGreyed(eng::Button& button, bool greyed) {
    // The whole button, icon and text included, so it reads as not available.
    for (eng::Image* image : button.GetEntity().GetComponentsInChildren<eng::Image>(true))
        image->grey = greyed;
}

void BrevantGMenuFrame::Credit(int number, Currency currency) {
    // Count is the number of currencies and not one of them, so it is refused like Invalid.
    if (currency == Currency::Invalid || currency == Currency::Count) {
        eng::Log::Warning("[Menu] A reward of no currency was dropped: " + std::to_string(number));
        return;
    }
    BrevantGPlayerAmountManager::AddGameCurrency(static_cast<float>(number), currency, 0);
}

const BrevantGGameplayResources* BrevantGMenuFrame::Catalogs(const BrevantGGameplayResources* own) {
    if (own) return own;
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    return lm ? lm->m_gameplayResources.Get() : nullptr;
}

std::string BrevantGMenuFrame::CurrencyIcon(const BrevantGGameplayResources* catalogs, int currency) {
    // Numbers outside 0 to Count - 1 give an empty name. Within the range, a null catalog and a
    // catalog with no icon end the same way: currency 2 becomes InlineIcon/2.
    if (currency < 0 || currency >= static_cast<int>(Currency::Count)) return std::string();
    std::string icon = catalogs ? catalogs->GetCurrencyIcon(currency) : std::string();
    // The inline icons carry the currency numbers, so they stand in for a missing catalog.
    return icon.empty() ? "InlineIcon/" + std::to_string(currency) : icon;
}

} // namespace Brevant
