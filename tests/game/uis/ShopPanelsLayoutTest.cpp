// The skin, skill and shop panels stay whole on the screen at the reference size, at twice it
// and in a landscape window (where their blocks sit side by side), with every tile, price and
// pack shown.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/uis/BrevantGUpgradeCharacterHandler.h"
#include "game/uis/BrevantGUpgradeSkillCardHandler.h"
#include "game/uis/BrevantGWideLayout.h"
#include "game/uis/HomeSceneFixture.h"
#include "support/DrawnBounds.h"

namespace {

using namespace home_test;
using Res = BrevantGGameplayResources;

// Rebuilds the home screen for each window size, opens the three panels in turn and checks them in
// two ways: chosen entities must have their centre on screen, and the bounds of everything drawn
// must fit inside the window. Catalogs, coins and a skin level are put in place before the screen
// opens, so the panels come up with real content and long texts.
class ShopPanelsLayoutTest : public HomeSceneTest {};

TEST_F(ShopPanelsLayoutTest, EveryPanelStaysOnScreenAtEverySize) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{960, 540}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Fresh();
        BuildHome(size.width, size.height);
        eng::Entity* holder = eng::Entity::Create("Catalogs");
        Res& catalogs = holder->AddComponent<Res>(); // the shipped content
        auto* skins = dynamic_cast<BrevantGUpgradeCharacterHandler*>(m_home->GetTabPanel(Tab::Upgrade));
        auto* skills = dynamic_cast<BrevantGUpgradeSkillCardHandler*>(m_home->GetTabPanel(Tab::Card));
        ASSERT_TRUE(skins && skills);
        // Both panels take their skins and skills from this pointer, so it is set before Open. The
        // catalog belongs to the holder entity, which must outlive the panels' use of it.
        skins->m_rsManager = &catalogs;
        skills->m_rsManager = &catalogs;
        Progress::SetGameCurrency(99999.0f, Currency::Coin, 0); // long price lines
        Progress::SetSkinLvl(CharSkin::Hat, 3);
        Open();
        const glm::vec2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
        struct Shown {
            Tab tab;
            std::vector<const char*> names;
        };
        const Shown shown[] = {
            {Tab::Upgrade, {"WeaponCharSkinButtonNode", "BootCharSkinButtonNode", "UpgradeInfo", "Summary"}},
            {Tab::Card, {"BoardSkillButtonNode", "HPSkillButtonNode", "UpgradeInfo"}},
            {Tab::Shop, {"ShopRow0", "ShopRow3"}}};
        for (const Shown& panel : shown) {
            SCOPED_TRACE(BrevantGTab::TabName(panel.tab));
            ASSERT_TRUE(TapTab(panel.tab));
            StepSeconds(0.5f);
            for (const char* name : panel.names) {
                const eng::Entity* e = FindActive(name);
                ASSERT_NE(e, nullptr) << name;
                const glm::vec2 at = ScreenCentre(*e);
                // Tests the centre only; whether edges stick out is left to the drawn bounds
                // below.
                EXPECT_TRUE(at.x > 0.0f && at.x < screen.x && at.y > 0.0f && at.y < screen.y) << name;
            }
            const BrevantGWideLayout* layout = m_home->GetTabPanel(panel.tab)->GetComponent<BrevantGWideLayout>();
            ASSERT_NE(layout, nullptr);
            // Of the three sizes only 960x540 is wider than tall, so the doubled portrait size
            // must keep the stacked layout despite its 1080 pixels of width.
            EXPECT_EQ(layout->IsWide(), size.width > size.height) << "side by side exactly in landscape";
            const testing_support::DrawnBounds drawn = testing_support::DrawnBounds::Measure();
            // Guards the next check, since bounds measured from no vertices would say nothing
            // about the layout.
            EXPECT_GT(drawn.vertices, 0u);
            EXPECT_TRUE(drawn.Inside(screen)) << "drawn from (" << drawn.lo.x << ", " << drawn.lo.y << ") to ("
                                              << drawn.hi.x << ", " << drawn.hi.y << ")";
        }
        // Taps land on the tiles as drawn, scaled or not.
        ASSERT_TRUE(TapTab(Tab::Upgrade));
        ASSERT_TRUE(Tap("BootCharSkinButtonNode"));
        const eng::Entity* name = FindActive("UpgradeInfo")->FindChild("Name");
        // The info block must name the tapped tile, which shows that the tap reached Boot and not
        // a neighbour.
        EXPECT_EQ(name->GetComponent<eng::Text>()->text, "Boot [0/5]");
    }
}

} // namespace
