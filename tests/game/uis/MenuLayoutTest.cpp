// Every menu, opened and settled, draws inside the screen on a small and a large phone and in
// landscape: each vertex the renderer gets lies on screen, and so does the centre of every
// button a player needs there.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "game/uis/BrevantGAdsBonusHandler.h"
#include "game/uis/BrevantGRewardListHelper.h"
#include "game/uis/MenuSceneFixture.h"
#include "support/DrawnBounds.h"

namespace {

using namespace menu_test;

// Each entry pairs a way to open one menu with the buttons that must be reachable once it stands.
// The single test below crosses this table with three screen sizes: it rebuilds the menus for a
// size, then for each entry opens, waits, measures what was drawn, looks up the buttons and hides
// everything again. The closures capture the fixture and not a menu pointer, because BuildMenus
// replaces those pointers for every size.
struct Opening {
    const char* what;
    std::function<void()> open;
    std::vector<const char*> buttons;
};

class MenuLayoutTest : public MenuSceneTest {};

TEST_F(MenuLayoutTest, EveryMenuStaysOnScreenAtEverySize) {
    // Each opening reads the menus when it runs, so it serves every rebuilt world.
    const std::vector<Opening> openings = {
        {"reward menu, every currency and the doubling offer",
         [this] {
             m_reward->ShowReward({500, 20, 6, 30, 3}, true);
         },
         {"CollectButton", "CollectAdButton"}},
        {"end of battle with the bonus meter",
         [this] {
             // The coin count is static and outlives a menu, so each end-of-battle entry sets its
             // own before opening and does not depend on the entry that ran before it.
             Progress::CollectedCoins = 35;
             m_endBattle->ShowEndBattle(true);
         },
         {"WatchAdsButton", "SkipButton"}},
        {"end of battle lost without coins",
         [this] {
             Progress::CollectedCoins = 0;
             m_endBattle->ShowEndBattle(false);
         },
         {"ReplayButton"}},
        {"battle won", [this] { m_win->ShowEndBattle(); }, {"ContinueButton"}},
        {"battle lost", [this] { m_lose->ShowEndBattle(); }, {"ReplayButton"}},
        {"wave won", [this] { m_wave->ShowEndBattle(true); }, {"ContinueButton"}},
        {"pause with rewards",
         [this] {
             m_pause->Enable(true);
             // With no wave won, opening the pause menu can leave the reward row hidden, so the
             // row is switched on and filled after Enable. Five non-zero amounts make it as wide
             // as it gets.
             m_pause->m_rewardList->GetEntity().SetActive(true);
             m_pause->m_rewardList->ShowReward({200, 10, 5, 12, 2}, 0, nullptr);
         },
         {"SoundButton", "MusicButton", "VibrateButton", "ExitButton", "EndBattleButton"}},
        {"settings",
         [this] { m_settings->Enable(true); },
         {"SoundButton", "MusicButton", "VibrateButton", "ExitButton"}},
        {"bonus",
         [this] {
             m_bonus->m_bonusHandler->ResetMe(20);
             m_bonus->Enable(true);
         },
         {"WatchAdsButton", "ContinueButton"}},
    };
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{960, 540}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        // SetUp has already built the menus once at 540x960, so even the first size starts by
        // replacing that world.
        Fresh();
        BuildMenus(size.w, size.h);
        const glm::vec2 screen(static_cast<float>(size.w), static_cast<float>(size.h));
        for (const Opening& o : openings) {
            SCOPED_TRACE(o.what);
            o.open();
            // Three seconds are 180 frames, so entrance animations are over and the settled layout
            // is what gets measured.
            StepSeconds(3.0f);

            const testing_support::DrawnBounds drawn = testing_support::DrawnBounds::Measure();
            // A frame without vertices would say nothing about the layout, so it stops the test
            // here.
            ASSERT_GT(drawn.vertices, 0u);
            EXPECT_TRUE(drawn.Inside(screen)) << drawn.lo.x << "," << drawn.lo.y << " .. " << drawn.hi.x << ","
                                              << drawn.hi.y;

            for (const char* name : o.buttons) {
                SCOPED_TRACE(name);
                const eng::Entity* button = FindActive(name);
                ASSERT_NE(button, nullptr);
                // Only the centre is tested, and strictly: at 540x960 a centre at x = 539 passes
                // and one at x = 540 fails.
                const glm::vec2 c = Centre(*button);
                EXPECT_TRUE(c.x > 0.0f && c.y > 0.0f && c.x < screen.x && c.y < screen.y);
            }
            // Names such as ExitButton and WatchAdsButton occur in more than one menu, and
            // FindActive searches the whole registry. Hiding the menus keeps the next lookup from
            // finding a button of this one.
            Registry::I()->HideAllMenus();
            Step();
        }
    }
}

} // namespace
