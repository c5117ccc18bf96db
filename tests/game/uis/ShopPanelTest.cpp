// The shop panel (Shop tab) of the real home screen, driven by taps: the shipped groups fill the
// rows in order, a group of kind 0 is skipped and the spare rows hide, a pack bought with
// diamonds is credited at once, and one the diamonds do not reach answers with the notice and
// changes nothing.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/PrefabLibrary.h"
#include "engine/ui/RectTransform.h"
#include "framework/popup/BrevantTAVIKUIPopUp.h"
#include "game/progress/BrevantGShopItemResources.h"
#include "game/uis/BrevantGPopUpLayout.h"
#include "game/uis/BrevantGShopHandler.h"
#include "game/uis/BrevantGShopItemNode.h"
#include "game/uis/BrevantGShopListNode.h"
#include "game/uis/ShopPanelsFixture.h"

namespace {

using namespace shop_test;

// Shop tests that find rows and cards by entity name, tap a card's buy button at its screen centre
// and read the outcome from the player's holdings and the pop-up's text. SetUp registers the
// pop-up's layout once the home scene stands, and TearDown removes its template before the scene
// goes. Most tests use the shipped groups; one swaps in its own and fills the panel again, and the
// last calls the click handler directly. This constant is the diamond icon's markup, shared by the
// price labels and the notice.
const std::string kDiamond = "<size=120%><sprite=1></size>";

class ShopPanelTest : public ShopPanelsTest {
protected:
    void SetUp() override {
        ShopPanelsTest::SetUp();
        BrevantGPopUpLayout::Register();
    }
    void TearDown() override {
        eng::PrefabLibrary::Remove(TAVIK::BrevantTAVIKUIPopUp::TEMPLATE);
        ShopPanelsTest::TearDown();
    }

    BrevantGShopHandler* Shop() const { return Panel<BrevantGShopHandler>(Tab::Shop); }
    // Row and card both count from 0. A missing row, a missing card and a hidden card all give
    // null, so tests can check for absence without caring whether a spare card exists.
    static eng::Entity* Card(int row, int card) {
        eng::Entity* r = FindActive("ShopRow" + std::to_string(row));
        eng::Entity* c = r ? r->FindChild("ShopItem" + std::to_string(card)) : nullptr;
        return c && c->ActiveInHierarchy() ? c : nullptr;
    }
    // True says only that a visible buy button was found and tapped. Whether the purchase went
    // through has to be read from Held and Notice.
    static bool TapBuy(int row, int card) {
        eng::Entity* c = Card(row, card);
        eng::Entity* buy = c ? c->FindChild(BrevantGShopItemNode::BUY_BUTTON_NAME) : nullptr;
        if (!buy) return false;
        testing_support::TapAt(ScreenCentre(*buy));
        return true;
    }
    // No pop-up at all and a pop-up without text both read as no notice.
    static std::optional<std::string> Notice() {
        const TAVIK::BrevantTAVIKUIPopUp* popup = TAVIK::BrevantTAVIKUIPopUp::Existing();
        return popup ? popup->NoticeText() : std::nullopt;
    }
};

TEST_F(ShopPanelTest, TheShippedGroupsFillOneRowEachWithTheirPacks) {
    ShowTab(Tab::Shop);
    const char* titles[] = {"Gold Packs", "Skill Packs", "Material Packs", "Star Packs"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(TextOf(LabelOf("ShopRow" + std::to_string(row), "Title")), titles[row]);
        for (int card = 0; card < 3; ++card) EXPECT_NE(Card(row, card), nullptr) << card;
    }
    const BrevantGShopItemNode* first = Card(0, 0)->GetComponent<BrevantGShopItemNode>();
    // The number in the sprite tag is the currency's index: 0 for coins here, 1 in kDiamond, 4 for
    // stars below. Amounts put the icon last, prices put it first.
    EXPECT_EQ(first->m_amountText->text, "500 <size=120%><sprite=0></size>");
    EXPECT_EQ(first->m_priceText->text, kDiamond + " 20");
    EXPECT_NE(first->m_icon->sprite, nullptr) << "the pack's picture is drawn";
    // The last card of the last row, so an order mixed up across rows or within one would show.
    const BrevantGShopItemNode* stars = Card(3, 2)->GetComponent<BrevantGShopItemNode>();
    EXPECT_EQ(stars->m_amountText->text, "30 <size=120%><sprite=4></size>");
    EXPECT_EQ(stars->m_priceText->text, kDiamond + " 45");
}

TEST_F(ShopPanelTest, AKindZeroGroupIsSkippedAndSpareRowsHide) {
    BrevantGShopHandler* shop = Shop();
    ASSERT_NE(shop, nullptr);
    ShopGroupDesc skipped;
    // Placed first in the list so that a gap would be noticed: the coin group must still land in
    // row 0, not row 1.
    skipped.m_type = static_cast<ShopGroupType>(0);
    skipped.m_items = {{"shop_coin_pack_small", 1, 1.0f}};
    ShopGroupDesc coins;
    coins.m_type = ShopGroupType::Coin;
    coins.m_items = {{"shop_coin_pack_small", 500, 20.0f}, {"shop_coin_pack_medium", 1300, 45.0f}};
    ShopGroupDesc stars;
    stars.m_type = ShopGroupType::Star;
    stars.m_items = {{"shop_star_pack_small", 5, 10.0f}};
    shop->m_itemResources->SetGroups({skipped, coins, stars});
    // Fills the rows again from the groups just set. Only two of the three are usable, which
    // leaves rows 2 and 3 spare.
    shop->SetUp(m_home);
    ShowTab(Tab::Shop);

    EXPECT_EQ(TextOf(LabelOf("ShopRow0", "Title")), "Gold Packs");
    EXPECT_EQ(TextOf(LabelOf("ShopRow1", "Title")), "Star Packs");
    EXPECT_EQ(FindActive("ShopRow2"), nullptr);
    EXPECT_EQ(FindActive("ShopRow3"), nullptr);
    EXPECT_NE(Card(0, 1), nullptr);
    // The coin group has two packs, so its third card hides; the star group has one, so its second
    // card hides as well.
    EXPECT_EQ(Card(0, 2), nullptr) << "a row shows no card its group has no pack for";
    EXPECT_EQ(Card(1, 1), nullptr);
}

TEST_F(ShopPanelTest, APackIsCreditedAtOnceAndAShortPurchaseShowsTheNotice) {
    Give(25.0f, Currency::Diamond);
    Give(7.0f, Currency::Coin);
    ShowTab(Tab::Shop);
    ASSERT_TRUE(TapBuy(0, 0));
    // 25 - 20 leaves 5 diamonds, and 7 + 500 makes 507 coins, both read right after the tap.
    EXPECT_EQ(Held(Currency::Diamond), 5.0f);
    EXPECT_EQ(Held(Currency::Coin), 507.0f);
    EXPECT_FALSE(Notice().has_value());

    ASSERT_TRUE(TapBuy(0, 0)) << "the buy button stays touchable";
    // The second pack costs 20 and only 5 diamonds remain, so neither holding may move.
    EXPECT_EQ(Held(Currency::Diamond), 5.0f);
    EXPECT_EQ(Held(Currency::Coin), 507.0f);
    EXPECT_EQ(Notice(), std::optional<std::string>("Not Enough " + kDiamond));

    // Give sets the holding instead of adding to it, so there are now 10 diamonds, not 15. The
    // star pack takes all of them, which shows that an exact match is enough to buy.
    Give(10.0f, Currency::Diamond);
    ASSERT_TRUE(TapBuy(3, 0));
    EXPECT_EQ(Held(Currency::Diamond), 0.0f);
    EXPECT_EQ(Held(Currency::Star), 5.0f);
    ASSERT_TRUE(TapBuy(2, 0));
    EXPECT_EQ(Held(Currency::CharSkin), 0.0f) << "0 diamonds buy nothing";
}

TEST_F(ShopPanelTest, AShownRowTakesItsParentsWidthOnceTheFrameIsDrawn) {
    ShowTab(Tab::Shop);
    BrevantGShopListNode* row = Shop()->m_nodes[1].Get();
    ASSERT_NE(row, nullptr);
    const float parentWidth = row->GetEntity().Parent()->GetComponent<eng::RectTransform>()->Size().x;
    // A deliberately wrong width, so that the later correction can be seen. The height of 168 must
    // survive it.
    row->m_rectTM->SetSize({100.0f, 168.0f});
    // Switching the row off and on makes it take its parent's width again, but only when the frame
    // ends, so the check before Step still finds 100.
    row->GetEntity().SetActive(false);
    row->GetEntity().SetActive(true);
    EXPECT_FLOAT_EQ(row->m_rectTM->Size().x, 100.0f) << "not before the frame's end";
    Step();
    EXPECT_FLOAT_EQ(row->m_rectTM->Size().x, parentWidth);
    EXPECT_FLOAT_EQ(row->m_rectTM->Size().y, 168.0f);
}

TEST_F(ShopPanelTest, OnlyAPacksBuyButtonBuys) {
    Give(100.0f, Currency::Diamond);
    ShowTab(Tab::Shop);
    BrevantGShopHandler* shop = Shop();
    ASSERT_NE(shop, nullptr);
    // A button of another name on a card, and a buy button without a card above it.
    eng::Entity* card = Card(0, 0);
    ASSERT_NE(card, nullptr);
    eng::Entity* other = eng::Entity::Create("ShopItemInfoButton", card);
    eng::Button& otherButton = other->AddComponent<eng::Button>();
    // Has the right name but hangs directly below the panel, so the search for a card above it
    // finds none. The button before it is the reverse case: on a real card, under another name.
    eng::Entity* loose = eng::Entity::Create(BrevantGShopItemNode::BUY_BUTTON_NAME, &shop->GetEntity());
    eng::Button& looseButton = loose->AddComponent<eng::Button>();
    shop->OnButtonClicked(&otherButton);
    shop->OnButtonClicked(&looseButton);
    shop->OnButtonClicked(nullptr);
    EXPECT_EQ(Held(Currency::Diamond), 100.0f);
    EXPECT_EQ(Held(Currency::Coin), 0.0f);
}

} // namespace
