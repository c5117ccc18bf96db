/*
 * Builds the page shown after a defeat and starts its banner when it opens. Build creates the
 * parts once and keeps a reference to the banner; ShowEndBattle can then open the page again and
 * again.
 */
#include "game/uis/BrevantGEndBattleLoseMenu.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Entity.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

void BrevantGEndBattleLoseMenu::ShowEndBattle() {
    // The page is enabled before the banner is started, so the animation begins on an open page.
    Enable(true);
    BrevantGMenuFrame::PlayInside(m_defeatSkel.Get());
}

BrevantGEndBattleLoseMenu& BrevantGEndBattleLoseMenu::Build(eng::Entity& registry) {
    eng::Entity& root = BrevantGUiKit::PageRoot(registry, "EndBattleLoseMenu", 30);
    BrevantGUiKit::DarkPanel(root);
    eng::SkeletonAnimation& defeat = BrevantGMenuFrame::Banner(
        root, "DefeatBanner", BrevantGMenuArt::DEFEAT_SKELETON, {0.0f, 160.0f}, "Defeat");
    BrevantGUiKit::Label(root, "LoseText", {0.0f, 40.0f}, {460.0f, 80.0f}, 28,
                         "Your castle has fallen.\nThe battle starts over from wave 1.");
    BrevantGUiKit::Button(root, "ReplayButton", "UI/ButtonGreen", {0.0f, -160.0f}, {240.0f, 80.0f},
                          "Try again");

    auto& menu = root.AddComponent<BrevantGEndBattleLoseMenu>();
    menu.m_defeatSkel = &defeat;
    // Activated last, when the component already holds its banner.
    root.SetActive(true);
    return menu;
}

} // namespace Brevant
