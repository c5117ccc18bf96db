// The game's look of the pop-up notice: a tap on a page button that cannot be afforded brings
// the message in over the page and it leaves by itself; the box and the waiting icon stay on
// screen at every screen shape.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PrefabLibrary.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/popup/BrevantTAVIKUIPopUp.h"
#include "framework/ui/BrevantTAVIKMovOnEnable.h"
#include "framework/ui/PageTestScene.h"
#include "game/uis/BrevantGPopUpLayout.h"

namespace {

using Brevant::BrevantGPopUpLayout;
using Brevant::TAVIK::BrevantTAVIKUIPopUp;

// A shop-like page whose one offer is never affordable.
class ShopLikePage : public page_test::BrevantTAVIKPage {
public:
    std::vector<std::string> clicks;

    void OnButtonClicked(eng::Button* button) override {
        BrevantTAVIKPage::OnButtonClicked(button);
        clicks.push_back(button->GetEntity().Name());
        if (!IsName(button, "BuyButton")) return;
        // The notice may be missing; a page copes by showing nothing.
        if (BrevantTAVIKUIPopUp* popup = BrevantTAVIKUIPopUp::I()) popup->Show("Not Enough Coins", 0.0f);
    }
};

class PopUpLayoutTest : public page_test::PageSceneTest {
protected:
    void SetUp() override {
        PageSceneTest::SetUp();
        BrevantGPopUpLayout::Register();
    }
    void TearDown() override {
        eng::Screen::SetSize(540, 960);
        PageSceneTest::TearDown();
        eng::PrefabLibrary::Remove(BrevantTAVIKUIPopUp::TEMPLATE);
    }
};

TEST_F(PopUpLayoutTest, ATapOnAnUnaffordableOfferShowsTheNoticeOverThePage) {
    MakeHandler();
    eng::Entity* registry = MakeRegistry();
    page_test::PageOptions options;
    // "InfoButton" lies where the notice's box comes down.
    options.buttons = {{"BuyButton", {0.0f, -200.0f}, {160.0f, 60.0f}},
                       {"InfoButton", {0.0f, 150.0f}, {80.0f, 60.0f}}};
    ShopLikePage& page = AddPage<ShopLikePage>(registry, "ShopLikePage", options);
    registry->SetActive(true);
    page.Enable(true);
    Step(20);

    Tap(page_test::kCentre + glm::vec2(0.0f, -200.0f));
    BrevantTAVIKUIPopUp* popup = BrevantTAVIKUIPopUp::Existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->NoticeText(), std::optional<std::string>("Not Enough Coins"));
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_FALSE(popup->IsWaitingIconShowing());
    eng::Canvas* layer = popup->GetEntity().GetComponent<eng::Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(layer->EffectiveSortingOrder(), page.GetSortingOrder()) << "drawn over the page";

    Step(150); // 2 s in and the slide out
    EXPECT_FALSE(popup->NoticeText().has_value());

    // The notice takes no touch: the page's button under the box still answers.
    Tap(page_test::kCentre + glm::vec2(0.0f, -200.0f));
    Step(20);
    ASSERT_TRUE(popup->IsShowing());
    Tap(page_test::kCentre + glm::vec2(0.0f, 150.0f));
    EXPECT_EQ(page.clicks, (std::vector<std::string>{"BuyButton", "BuyButton", "InfoButton"}));
}

TEST_F(PopUpLayoutTest, TheBoxAndTheIconStayOnScreen) {
    struct Case {
        int width, height;
    };
    for (const Case& s : std::vector<Case>{{540, 960}, {1080, 1920}, {960, 540}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ResetScene();
        eng::Screen::SetSize(s.width, s.height);
        BrevantTAVIKUIPopUp* popup = BrevantTAVIKUIPopUp::I();
        ASSERT_NE(popup, nullptr);
        popup->Show("Not Enough Diamonds", 0.0f);
        popup->ShowWaitingIcon();
        Step(60);
        for (eng::Entity* e : {&popup->m_movHelper->GetEntity(), popup->m_waitingIcon.Get()}) {
            glm::vec3 corners[4];
            e->GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
            for (const glm::vec3& p : corners) {
                EXPECT_GE(p.x, 0.0f) << e->Name();
                EXPECT_LE(p.x, static_cast<float>(s.width)) << e->Name();
                EXPECT_GE(p.y, 0.0f) << e->Name();
                EXPECT_LE(p.y, static_cast<float>(s.height)) << e->Name();
            }
        }
    }
}

} // namespace
