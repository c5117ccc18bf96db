#include "app/AutoplayAds.h"

#include "app/AdNetworkSetup.h"
#include "app/EntityLookup.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/ads/showingad/BrevantTAVIKShowingIAdPage.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantGLevelManager.h"

namespace bastion {
namespace {

using Coordinator = Brevant::TAVIK::BrevantTAVIKAdsHandler;
using Mode = eng::SimulatedAdNetwork::Mode;

const Coordinator* Ads() {
    if (!Coordinator::IsInstalled() || Coordinator::IsApplicationQuitting()) return nullptr;
    return Coordinator::Instance();
}

bool VideoLoaded() {
    const Coordinator* ads = Ads();
    return ads && ads->IsRewardBasedVideoLoaded();
}

bool Usable(const eng::Entity* entity) {
    const auto* button = entity ? entity->GetComponent<eng::Button>() : nullptr;
    return button && entity->ActiveInHierarchy() && IsInteractable(*entity);
}

// Video buttons by the names the menus act on. Only offers outside a running fight: a video
// freezes the battle while it plays, and the speed-up would change the pace runs are timed by.
constexpr std::array<const char*, 2> kOffers = {"CollectAdButton", "WatchAdsButton"};

} // namespace

bool AutoplayAds::AdInTheWay() {
    const eng::SimulatedAdNetwork* network = SimulatedAds();
    if (network && network->ShowingFormat()) return true;
    if (Brevant::TAVIK::BrevantTAVIKShowingIAdPage::IsShowing()) return true;
    const Coordinator* ads = Ads();
    return ads && ads->m_waittingForVideo;
}

bool AutoplayAds::TakesVideos() {
    const eng::SimulatedAdNetwork* network = SimulatedAds();
    return network && (network->GetMode() == Mode::Fill || network->GetMode() == Mode::Instant);
}

const eng::Entity* AutoplayAds::PageOffer(const Brevant::BrevantGLevelManager& level) const {
    if (!TakesVideos() || !VideoLoaded() || level.IsTUTShowing()) return nullptr;
    const auto* registry = Brevant::TAVIK::BrevantTAVIKUIHandler::I();
    if (!registry) return nullptr;
    for (const auto& ref : registry->ActivedMenus()) {
        const Brevant::TAVIK::BrevantTAVIKPage* page = ref.Get();
        if (!page || !page->GetEntity().ActiveInHierarchy()) continue;
        for (const eng::Ref<eng::Entity>& found : OffersBelow(page->GetEntity()).offers)
            if (const eng::Entity* offer = found.Get(); Usable(offer)) return offer;
        // Nothing below a dialog takes a tap.
        if (page->IsModalUI()) return nullptr;
    }
    return nullptr;
}

const AutoplayAds::Found& AutoplayAds::OffersBelow(const eng::Entity& page) const {
    Found* found = nullptr;
    for (Found& f : m_found)
        if (f.page.Get() == &page) found = &f;
    if (found && found->version == page.TreeVersion()) return *found;
    if (!found) {
        std::erase_if(m_found, [](const Found& f) { return !f.page.Get(); });
        found = &m_found.emplace_back();
        found->page = const_cast<eng::Entity*>(&page);
    }
    found->version = page.TreeVersion();
    for (std::size_t i = 0; i < kOffers.size(); ++i) found->offers[i] = page.FindDescendant(kOffers[i]);
    return *found;
}

} // namespace bastion
