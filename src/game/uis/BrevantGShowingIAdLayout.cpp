/*
 * Builds the interstitial notice as an entity tree and registers that builder under the page's
 * template name. Register builds nothing itself; BuildNotice fills the root it is given, adds the
 * page component last and hands it the parts it works on.
 */
#include "game/uis/BrevantGShowingIAdLayout.h"

#include "engine/core/Entity.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/showingad/BrevantTAVIKShowingIAdPage.h"
#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"
#include "game/art/BrevantGArt.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {
namespace {

using Kit = BrevantGUiKit;
using Page = TAVIK::BrevantTAVIKShowingIAdPage;

void BuildNotice(eng::Entity& root) {
    // The sprites must be known before the pictures below ask for them by name.
    BrevantGArt::RegisterAll();
    BrevantGMenuArt::RegisterAll();
    // Kept inactive during assembly, so the page cannot wake before its holder and texts are
    // assigned.
    root.SetActive(false);
    root.AddComponent<eng::RectTransform>();
    // Above every page, like the pop-up notice, and pinned there.
    root.AddComponent<eng::Canvas>().sortingOrder = TAVIK::BrevantTAVIKPage::kPinnedSortingOrder;
    root.AddComponent<eng::CanvasGroup>();
    root.AddComponent<TAVIK::BrevantTAVIKRadiusRaycaster>();
    // A dark screen that catches touches: the notice is the topmost modal page while it counts.
    Kit::DarkPanel(root, 1.0f);

    eng::Entity& holder = Kit::Node(root, "Holder", {0.0f, 40.0f}, {460.0f, 460.0f});
    eng::Text& title = Kit::Label(holder, "Title", {0.0f, 170.0f}, {460.0f, 84.0f}, 60, Page::AD_BREAK_TEXT,
                                  Kit::GOLD);
    title.bold = true;
    // The title may shrink from size 60 down to 24 to stay inside its 460 by 84 box.
    title.bestFit = true;
    title.bestFitMinSize = 24;
    // Added from back to front: the wide rays, the smaller well on the same centre, then the
    // number.
    Kit::Picture(holder, "Rays", BrevantGMenuArt::RAYS, {0.0f, -30.0f}, {320.0f, 320.0f});
    Kit::Picture(holder, "CountWell", BrevantGMenuArt::SLOT, {0.0f, -30.0f}, {176.0f, 176.0f});
    eng::Text& count = Kit::Label(holder, "Count", {0.0f, -26.0f}, {150.0f, 130.0f}, 100, "3");
    count.bold = true;
    Kit::Picture(holder, "VideoIcon", BrevantGMenuArt::ICON_VIDEO, {0.0f, -180.0f}, {64.0f, 64.0f});

    auto& page = root.AddComponent<Page>();
    // These pointers are all the page gets from the layout, so they must be set before the root is
    // activated.
    page.m_holder = &holder;
    page.m_showAdsText = &title;
    page.m_countText = &count;
    // Wakes (and hides itself) as it is made.
    root.SetActive(true);
}

} // namespace

void BrevantGShowingIAdLayout::Register() { eng::PrefabLibrary::Register(Page::TEMPLATE, BuildNotice); }

} // namespace Brevant
