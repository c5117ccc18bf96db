/*
 * Builds the page shown after a victory and starts its banner when it opens. Build runs once and
 * leaves the component holding the banner, which ShowEndBattle plays anew at each opening.
 */
#include "game/uis/BrevantGEndBattleWinMenu.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Entity.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

void BrevantGEndBattleWinMenu::ShowEndBattle() {
    // Enabled first, so the banner starts on a page that is already open.
    Enable(true);
    BrevantGMenuFrame::PlayInside(m_victorySkel.Get());
}

BrevantGEndBattleWinMenu& BrevantGEndBattleWinMenu::Build(eng::Entity& registry) {
    eng::Entity& root = BrevantGUiKit::PageRoot(registry, "EndBattleWinMenu", 30);
    BrevantGUiKit::DarkPanel(root);
    // The banner and text sit high and the button low, which leaves the middle of the page free.
    eng::SkeletonAnimation& victory = BrevantGMenuFrame::Banner(
        root, "VictoryBanner", BrevantGMenuArt::VICTORY_SKELETON, {0.0f, 300.0f}, "Victory!");
    BrevantGUiKit::Label(root, "WinText", {0.0f, 200.0f}, {460.0f, 80.0f}, 28,
                         "Every wave is beaten.\nThe next world awaits!");
    BrevantGUiKit::Button(root, "ContinueButton", "UI/ButtonGreen", {0.0f, -200.0f}, {240.0f, 80.0f},
                          "Continue");

    auto& menu = root.AddComponent<BrevantGEndBattleWinMenu>();
    menu.m_victorySkel = &victory;
    // Comes after the component has its banner reference.
    root.SetActive(true);
    return menu;
}

} // namespace Brevant
