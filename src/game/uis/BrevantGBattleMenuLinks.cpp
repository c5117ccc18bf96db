/*
 * Answers the battle's menu hooks with pages from the registry. Link replaces four hooks;
 * menuEnabled, showMenu and hideMenu wrap the hook they found and pass only Notice on to it, while
 * the other menus are handled here. Page finds the page behind a menu, and Open also shows it. No
 * page pointer is kept between calls.
 */
#include "game/uis/BrevantGBattleMenuLinks.h"

#include <utility>

#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/uis/BrevantG2RewardMenu.h"
#include "game/uis/BrevantGCardInfoMenu.h"
#include "game/uis/BrevantGEndBattleLoseMenu.h"
#include "game/uis/BrevantGEndBattleMenu.h"
#include "game/uis/BrevantGEndBattleWinMenu.h"
#include "game/uis/BrevantGEndWaveMenu.h"
#include "game/uis/BrevantGPauseMenu.h"

namespace Brevant {
namespace {

using Menu = BrevantGBattleMenu;

using Registry = TAVIK::BrevantTAVIKUIHandler;

/// Runs `show` on the registry's page of class T; false when there is none.
template <class T, class Show>
bool OpenWith(Show show) {
    // The result says whether a page was found, not whether it really opened.
    T* page = Registry::Find<T>();
    if (page) show(*page);
    return page != nullptr;
}

/// Opens a result menu or the pause menu; false when it has no page.
bool Open(Menu menu) {
    switch (menu) {
    case Menu::EndBattle: return OpenWith<BrevantGEndBattleMenu>([](auto& p) { p.ShowEndBattle(true); });
    case Menu::EndBattleLose: return OpenWith<BrevantGEndBattleLoseMenu>([](auto& p) { p.ShowEndBattle(); });
    case Menu::EndBattleWin: return OpenWith<BrevantGEndBattleWinMenu>([](auto& p) { p.ShowEndBattle(); });
    case Menu::EndWave: return OpenWith<BrevantGEndWaveMenu>([](auto& p) { p.ShowEndBattle(true); });
    case Menu::Pause: return OpenWith<BrevantGPauseMenu>([](auto& p) { p.Enable(true); });
    default: return false; // the reward menu opens with its amounts (showReward), the card info with its card
    }
}

} // namespace

TAVIK::BrevantTAVIKPage* BrevantGBattleMenuLinks::Page(BrevantGBattleMenu menu) {
    switch (menu) {
    case Menu::EndBattle: return Registry::Find<BrevantGEndBattleMenu>();
    case Menu::EndBattleLose: return Registry::Find<BrevantGEndBattleLoseMenu>();
    case Menu::EndBattleWin: return Registry::Find<BrevantGEndBattleWinMenu>();
    case Menu::EndWave: return Registry::Find<BrevantGEndWaveMenu>();
    case Menu::Reward: return Registry::Find<BrevantG2RewardMenu>();
    case Menu::Pause: return Registry::Find<BrevantGPauseMenu>();
    case Menu::CardInfo: return Registry::Find<BrevantGCardInfoMenu>();
    default: return nullptr;
    }
}

void BrevantGBattleMenuLinks::Link(BrevantGBattleLinks& links) {
    // Taken out before the hooks are overwritten and then captured by value, so they live as long
    // as the new hooks. Linking the same struct twice nests the wrappers, and Notice still reaches
    // the first hook.
    auto otherEnabled = std::move(links.menuEnabled);
    auto otherShow = std::move(links.showMenu);
    auto otherHide = std::move(links.hideMenu);
    // Card info counts as handled: its page can be queried and closed through these hooks, but
    // showMenu returns false for it because Open needs a card.
    const auto handled = [](Menu m) { return m != Menu::Notice; };

    links.menuEnabled = [otherEnabled, handled](Menu m) {
        // The hook is tested first because an earlier one may never have been set; Notice then
        // counts as closed.
        if (!handled(m)) return otherEnabled && otherEnabled(m);
        const TAVIK::BrevantTAVIKPage* page = Page(m);
        return page && page->IsEnabled();
    };
    links.showMenu = [otherShow, handled](Menu m) {
        if (!handled(m)) return otherShow && otherShow(m);
        return Open(m);
    };
    links.hideMenu = [otherHide, handled](Menu m) {
        if (!handled(m)) {
            if (otherHide) otherHide(m);
            return;
        }
        if (TAVIK::BrevantTAVIKPage* page = Page(m)) page->Enable(false);
    };
    // Replaces the earlier hook outright, with no fallback. The result is true only if the page
    // exists and its ShowReward accepts the call.
    links.showReward = [](const std::vector<int>& rewards, bool offerDouble) {
        BrevantG2RewardMenu* page = Registry::Find<BrevantG2RewardMenu>();
        return page && page->ShowReward(rewards, offerDouble);
    };
}

} // namespace Brevant
