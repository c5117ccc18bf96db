// The skin panel (Upgrade tab) and the skill panel (Card tab) of the real home screen, driven by
// taps: the fresh-install look, purchases with exact amounts in both currencies, a short currency
// that keeps both, the highest level, the selection surviving tab switches, the tab dots, and the
// castle's health following the skins.

#include <string>

#include <gtest/gtest.h>

#include "game/battle/BrevantGCastle.h"
#include "game/uis/BrevantGCharSkinNode.h"
#include "game/uis/BrevantGCharSkinUpgradeInfo.h"
#include "game/uis/BrevantGSkillNode.h"
#include "game/uis/BrevantGStatusButtonHelper2.h"
#include "game/uis/BrevantGUpgradeCharacterHandler.h"
#include "game/uis/BrevantGUpgradeItemInfo.h"
#include "game/uis/BrevantGUpgradeSkillCardHandler.h"
#include "game/uis/ShopPanelsFixture.h"

namespace {

using namespace shop_test;

// These tags open each price line that has something to pay. The line goes on with the price and
// then the amount held, the price in red while the purse falls short: 150 asked with nothing held
// reads 150/0, and an exact amount reads 150/150 without the colour.
const std::string kCoin = "<size=120%><sprite=0></size>";
const std::string kSkinPart = "<size=120%><sprite=2></size>";
const std::string kSkillPart = "<size=120%><sprite=3></size>";

class SkinSkillPanelTest : public ShopPanelsTest {
protected:
    static std::string Info(const std::string& line) { return TextOf(LabelOf("UpgradeInfo", line)); }
    // Both panels name their price strip "Prices" and their text block "UpgradeInfo", so this and
    // Info read whichever tab is open; call ShowTab first. Each lookup step is guarded, so an
    // absent strip or line ends as a null text handed to TextOf.
    static std::string Price(const std::string& line) {
        eng::Entity* strip = FindActive("Prices");
        eng::Entity* c = strip ? strip->FindChild(line) : nullptr;
        eng::Text* text = c ? c->GetComponent<eng::Text>() : nullptr;
        return TextOf(text);
    }
    // The result for a missing label is a colour of minus ones, which equals neither white nor
    // kShort, so a comparison with either fails instead of passing by accident.
    static glm::vec4 PriceColor(const std::string& line) {
        eng::Entity* strip = FindActive("Prices");
        eng::Entity* c = strip ? strip->FindChild(line) : nullptr;
        eng::Text* text = c ? c->GetComponent<eng::Text>() : nullptr;
        return text ? text->color : glm::vec4(-1.0f);
    }
    // Tiles are found by the skin's printed name plus the node's suffix, the same name the tests
    // tap. Null comes back unless such a tile is found, so the direct dereferences below depend on
    // the Upgrade tab having been shown.
    static BrevantGCharSkinNode* SkinTile(CharSkin skin) {
        eng::Entity* e = FindActive(std::string(ToString(skin)) + BrevantGCharSkinNode::NAME_SUFFIX);
        return e ? e->GetComponent<BrevantGCharSkinNode>() : nullptr;
    }
    static BrevantGSkillNode* SkillTile(Skill skill) {
        eng::Entity* e = FindActive(std::string(ToString(skill)) + BrevantGSkillNode::NAME_SUFFIX);
        return e ? e->GetComponent<BrevantGSkillNode>() : nullptr;
    }
    // False covers a null tile and a null indicator as well as a hidden mark. Before expecting
    // false, make sure by another check that the tile exists.
    static bool MarkShown(const BrevantGUpgradeItemNode* node) {
        return node && node->m_upgradeIndicator && node->m_upgradeIndicator->IsShowing();
    }
    // Colours are compared exactly, float by float, so the value is kept as fractions of 255; a
    // rounded decimal such as 0.99 for the red part would no longer match.
    static constexpr glm::vec4 kShort{253.0f / 255.0f, 93.0f / 255.0f, 73.0f / 255.0f, 1.0f};
};

TEST_F(SkinSkillPanelTest, AFreshSkinPanelShowsSilhouettesAndTheFirstSlotsPrices) {
    ShowTab(Tab::Upgrade);
    BrevantGCharSkinNode* weapon = SkinTile(CharSkin::Weapon);
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(weapon->IsSelected()) << "the first slot is selected";
    for (int i = 0; i < static_cast<int>(CharSkin::Count); ++i) {
        const BrevantGCharSkinNode* tile = SkinTile(static_cast<CharSkin>(i));
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->m_icon->color, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f)) << "a silhouette";
        EXPECT_EQ(tile->m_frame->grey, i != 0) << "grey until bought; the selected one keeps its rim";
        EXPECT_EQ(tile->m_lvlText->text, "");
        EXPECT_FALSE(MarkShown(tile));
        EXPECT_EQ(tile->IsSelected(), i == 0);
    }
    // The bracket holds the level and the top level; the green part of the effect is what the next
    // level adds to the bonus before it. At level 0 that is +5% on top of 0%.
    EXPECT_EQ(Info("Name"), "Weapon [0/5]");
    EXPECT_EQ(Info("Effect"), "ATK +0% <color=green>(+5%)</color>");
    EXPECT_EQ(Price("CoinPrice"), kCoin + " <color=red>150</color>/0");
    EXPECT_EQ(Price("PartsPrice"), kSkinPart + " <color=red>2</color>/0");
    EXPECT_EQ(PriceColor("CoinPrice"), kShort) << "an unaffordable price reads in the short colour";
    EXPECT_FALSE(Interactable(BrevantGUpgradeCharacterHandler::UPGRADE_BUTTON_NAME));
    EXPECT_EQ(TextOf(LabelOf("Summary", "Text")), "ATK +0% | HP +0% | SHIELD +0%");
    EXPECT_FALSE(DotShown(Tab::Upgrade));
}

TEST_F(SkinSkillPanelTest, BuyingASkinWithExactAmountsLeavesNothingAndRaisesItsBonus) {
    Give(150.0f, Currency::Coin);
    Give(2.0f, Currency::CharSkin);
    // The dot is read a frame after the money arrives and with the tab still unopened, so it has
    // to follow the store and not the opened panel.
    Step();
    EXPECT_TRUE(DotShown(Tab::Upgrade)) << "one affordable skin lights the tab's dot";
    ShowTab(Tab::Upgrade);
    // Each tile is judged by itself against the whole purse, so all the marks show together
    // although the 150 coins and 2 parts pay for just one skin.
    for (int i = 0; i < static_cast<int>(CharSkin::Count); ++i)
        EXPECT_TRUE(MarkShown(SkinTile(static_cast<CharSkin>(i)))) << "every slot's first level is affordable";
    EXPECT_EQ(Price("CoinPrice"), kCoin + " 150/150");
    EXPECT_EQ(PriceColor("PartsPrice"), glm::vec4(1.0f));

    ASSERT_TRUE(Tap(BrevantGUpgradeCharacterHandler::UPGRADE_BUTTON_NAME));
    EXPECT_EQ(Held(Currency::Coin), 0.0f);
    EXPECT_EQ(Held(Currency::CharSkin), 0.0f);
    EXPECT_EQ(Progress::GetSkinLvl(CharSkin::Weapon), 1);
    EXPECT_EQ(Info("Name"), "Weapon [1/5]");
    EXPECT_EQ(Info("Effect"), "ATK +5% <color=green>(+2%)</color>");
    EXPECT_EQ(Price("CoinPrice"), kCoin + " <color=red>225</color>/0");
    EXPECT_EQ(Price("PartsPrice"), kSkinPart + " <color=red>4</color>/0");
    EXPECT_EQ(TextOf(LabelOf("Summary", "Text")), "ATK +5% | HP +0% | SHIELD +0%");
    const BrevantGCharSkinNode* weapon = SkinTile(CharSkin::Weapon);
    EXPECT_EQ(weapon->m_lvlText->text, "Lvl 1");
    EXPECT_EQ(weapon->m_icon->color, glm::vec4(1.0f));
    EXPECT_FALSE(weapon->m_frame->grey);
    for (int i = 0; i < static_cast<int>(CharSkin::Count); ++i)
        EXPECT_FALSE(MarkShown(SkinTile(static_cast<CharSkin>(i)))) << "nothing is left to pay with";
    Step();
    EXPECT_FALSE(DotShown(Tab::Upgrade));
}

TEST_F(SkinSkillPanelTest, AHealthSkinRaisesThePlayerCastlesHealthAtOnceAndOnTheBattleTab) {
    BrevantGCastle* castle = m_lm->m_playerCastle.Get();
    ASSERT_NE(castle, nullptr);
    EXPECT_FLOAT_EQ(castle->m_healthDesc.m_orgAmount, 100.0f);
    Give(1000.0f, Currency::Coin);
    Give(100.0f, Currency::CharSkin);
    ShowTab(Tab::Upgrade);
    ASSERT_TRUE(Tap(std::string("Hat") + BrevantGCharSkinNode::NAME_SUFFIX));
    EXPECT_TRUE(SkinTile(CharSkin::Hat)->IsSelected());
    EXPECT_FALSE(SkinTile(CharSkin::Weapon)->IsSelected());
    EXPECT_EQ(Info("Name"), "Hat [0/5]");
    EXPECT_EQ(TextOf(SkinTile(CharSkin::Hat)->m_titleText.Get()), "Hat");
    EXPECT_TRUE(SkinTile(CharSkin::Weapon)->m_frame->grey) << "no longer selected, not bought";
    EXPECT_EQ(Info("Effect"), "HP +0% <color=green>(+5%)</color>");

    // The selection stays on Hat after a purchase, so two taps in a row buy levels 1 and 2: 150 +
    // 225 coins leaves 625 of 1000, and 2 + 4 parts leaves 94 of 100.
    ASSERT_TRUE(Tap(BrevantGUpgradeCharacterHandler::UPGRADE_BUTTON_NAME));
    ASSERT_TRUE(Tap(BrevantGUpgradeCharacterHandler::UPGRADE_BUTTON_NAME));
    EXPECT_EQ(Progress::GetSkinLvl(CharSkin::Hat), 2);
    EXPECT_EQ(Held(Currency::Coin), 1000.0f - 150.0f - 225.0f);
    EXPECT_EQ(Held(Currency::CharSkin), 100.0f - 2.0f - 4.0f);
    EXPECT_EQ(Progress::Health(), 107);
    EXPECT_FLOAT_EQ(castle->m_healthDesc.m_orgAmount, 107.0f) << "the castle behind the page follows";
    EXPECT_EQ(TextOf(LabelOf("Summary", "Text")), "ATK +0% | HP +7% | SHIELD +0%");

    // Dropping the amount to 1 first gives the checks after it something to prove: opening the
    // Battle tab has to bring the castle back to its full 107, not just leave the earlier value
    // standing.
    castle->m_healthDesc.SetAmount(1.0f, true);
    ShowTab(Tab::Battle);
    EXPECT_FLOAT_EQ(castle->m_healthDesc.m_orgAmount, 107.0f);
    EXPECT_FLOAT_EQ(castle->m_healthDesc.GetAmount(), 107.0f);
}

TEST_F(SkinSkillPanelTest, AShortCurrencyKeepsBothAndTheSelectionSurvivesTabSwitches) {
    Give(1000.0f, Currency::Coin);
    Give(1.0f, Currency::CharSkin);
    ShowTab(Tab::Upgrade);
    ASSERT_TRUE(Tap(std::string("Boot") + BrevantGCharSkinNode::NAME_SUFFIX));
    EXPECT_FALSE(Interactable(BrevantGUpgradeCharacterHandler::UPGRADE_BUTTON_NAME));
    EXPECT_EQ(PriceColor("CoinPrice"), glm::vec4(1.0f));
    EXPECT_EQ(PriceColor("PartsPrice"), kShort);
    Tap(BrevantGUpgradeCharacterHandler::UPGRADE_BUTTON_NAME);
    EXPECT_EQ(Held(Currency::Coin), 1000.0f);
    EXPECT_EQ(Held(Currency::CharSkin), 1.0f);
    EXPECT_EQ(Progress::GetSkinLvl(CharSkin::Boot), 0);

    ShowTab(Tab::Shop);
    ShowTab(Tab::Upgrade);
    EXPECT_EQ(Info("Name"), "Boot [0/5]");
    EXPECT_TRUE(SkinTile(CharSkin::Boot)->IsSelected());
}

TEST_F(SkinSkillPanelTest, TheMultiCurrencyButtonPaysAllOrNothing) {
    BrevantGUpgradeCharacterHandler* panel = Panel<BrevantGUpgradeCharacterHandler>(Tab::Upgrade);
    ASSERT_NE(panel, nullptr);
    BrevantGStatusButtonHelper2* price = panel->m_upgradeInfo->m_buttonHelper.Get();
    ASSERT_NE(price, nullptr);
    // The panel has already filled the helper with the selected skin's prices. They are cleared so
    // that only the lines added below count; an empty list counts as payable.
    price->Clear();
    EXPECT_TRUE(price->CanBuy()) << "nothing to pay";
    Give(300.0f, Currency::Coin);
    Give(3.0f, Currency::CharSkin);
    price->AddPrice(300.0f, Currency::Coin);
    // Coins alone would cover their line, 300 of 300, while parts are one short, 3 of 4. Buy must
    // look at every line before it takes anything, or the 300 coins would be gone by the time the
    // parts fail.
    price->AddPrice(4.0f, Currency::CharSkin);
    EXPECT_FALSE(price->CanBuy());
    EXPECT_FALSE(price->Buy());
    EXPECT_EQ(Held(Currency::Coin), 300.0f);
    EXPECT_EQ(Held(Currency::CharSkin), 3.0f);
    price->AddPrice(3.0f, Currency::CharSkin); // the same line again takes the new price
    // Lines are kept one per currency. Had the second parts price been appended, the list would
    // hold 3 lines and ask for 7 parts in all, more than the 3 held.
    EXPECT_EQ(price->m_priceList.size(), 2u);
    EXPECT_TRUE(price->Buy());
    EXPECT_EQ(Held(Currency::Coin), 0.0f);
    EXPECT_EQ(Held(Currency::CharSkin), 0.0f);
}

TEST_F(SkinSkillPanelTest, ASkinAtItsTopShowsNoPriceAndIsNeverCharged) {
    // Levels are written straight to the store before the panel is opened. All the skins must
    // stand at 5: with 100000 of each currency held, one skin left below the top would light the
    // dot.
    Progress::SetSkinLvl(CharSkin::Weapon, 5);
    Give(100000.0f, Currency::Coin);
    Give(100000.0f, Currency::CharSkin);
    Progress::SetSkinLvl(CharSkin::Glove, 5);
    Progress::SetSkinLvl(CharSkin::Necklate, 5);
    Progress::SetSkinLvl(CharSkin::Hat, 5);
    Progress::SetSkinLvl(CharSkin::Shield, 5);
    Progress::SetSkinLvl(CharSkin::Boot, 5);
    Step();
    EXPECT_FALSE(DotShown(Tab::Upgrade)) << "nothing left to buy";
    ShowTab(Tab::Upgrade);
    EXPECT_EQ(Info("Name"), "Weapon [5/5]");
    // The levels add 5, 2, 2, 2 and 2, which makes 13%, and with no next level the green part is
    // gone.
    EXPECT_EQ(Info("Effect"), "ATK +13%");
    EXPECT_EQ(Price("CoinPrice"), "--/--");
    EXPECT_EQ(Price("PartsPrice"), "--/--");
    EXPECT_FALSE(Interactable(BrevantGUpgradeCharacterHandler::UPGRADE_BUTTON_NAME));
    const BrevantGCharSkinNode* weapon = SkinTile(CharSkin::Weapon);
    EXPECT_TRUE(weapon->m_tickIcon->ActiveSelf());
    EXPECT_FALSE(MarkShown(weapon));
    // Each stat sums the skins that feed it: six skins at 13% spread evenly over three stats give
    // 26% apiece.
    EXPECT_EQ(TextOf(LabelOf("Summary", "Text")), "ATK +26% | HP +26% | SHIELD +26%");

    // Even a click that reaches the panel takes nothing.
    const BrevantGUpgradeCharacterHandler* panel = Panel<BrevantGUpgradeCharacterHandler>(Tab::Upgrade);
    eng::Entity* button = FindActive(BrevantGUpgradeCharacterHandler::UPGRADE_BUTTON_NAME);
    ASSERT_TRUE(panel && button);
    // The locked button would stop a real tap, so the handler is called directly to reach the
    // panel's own check. The cast is needed because the panel is held here through a pointer to
    // const.
    const_cast<BrevantGUpgradeCharacterHandler*>(panel)->OnButtonClicked(button->GetComponent<eng::Button>());
    EXPECT_EQ(Held(Currency::Coin), 100000.0f);
    EXPECT_EQ(Progress::GetSkinLvl(CharSkin::Weapon), 5);
}

TEST_F(SkinSkillPanelTest, AFreshSkillPanelShowsTheFirstSkillAndBuysWithExactAmounts) {
    ShowTab(Tab::Card);
    for (int i = 0; i < static_cast<int>(Skill::Count); ++i) {
        const BrevantGSkillNode* tile = SkillTile(static_cast<Skill>(i));
        ASSERT_NE(tile, nullptr) << i;
        // An unbought skill is drawn with the icon's grey flag, where an unbought skin uses a
        // black tint, so the two kinds of tile need different checks.
        EXPECT_TRUE(tile->m_icon->grey);
        EXPECT_EQ(tile->m_lvlText->text, "");
    }
    EXPECT_EQ(TextOf(SkillTile(Skill::Board)->m_titleText.Get()), "Extended Castle Capacity");
    EXPECT_TRUE(SkillTile(Skill::Reroll)->m_frame->grey);
    EXPECT_EQ(Info("Name"), "Extended Castle Capacity [0/5]");
    EXPECT_EQ(Info("Effect"), "Extended Castle Capacity +0<color=green>(+1)</color>");
    EXPECT_EQ(Price("CoinPrice"), kCoin + " <color=red>250</color>/0");
    EXPECT_EQ(Price("PartsPrice"), kSkillPart + " <color=red>25</color>/0");
    EXPECT_FALSE(DotShown(Tab::Card));

    Give(250.0f, Currency::Coin);
    Give(25.0f, Currency::Skill);
    Step();
    EXPECT_TRUE(DotShown(Tab::Card)) << "an affordable skill lights the Card tab's dot";
    ASSERT_TRUE(Tap(std::string("Attack") + BrevantGSkillNode::NAME_SUFFIX));
    EXPECT_EQ(Info("Effect"), "Increase Soliders attack every 3 waves by 0%<color=green>(+5%)</color>");
    EXPECT_TRUE(MarkShown(SkillTile(Skill::Attack)));
    ASSERT_TRUE(Tap(BrevantGUpgradeSkillCardHandler::UPGRADE_BUTTON_NAME));
    EXPECT_EQ(Progress::GetSkillLvl(Skill::Attack), 1);
    EXPECT_EQ(Held(Currency::Coin), 0.0f);
    EXPECT_EQ(Held(Currency::Skill), 0.0f);
    EXPECT_EQ(Info("Name"), "Attack [1/5]");
    EXPECT_EQ(Price("CoinPrice"), kCoin + " <color=red>400</color>/0");
    EXPECT_EQ(Price("PartsPrice"), kSkillPart + " <color=red>40</color>/0");
    EXPECT_EQ(SkillTile(Skill::Attack)->m_lvlText->text, "Lvl 1");
    EXPECT_FALSE(SkillTile(Skill::Attack)->m_icon->grey);
    Step();
    EXPECT_FALSE(DotShown(Tab::Card));
}

TEST_F(SkinSkillPanelTest, ASkillAtItsTopShowsItsPlainDescriptionAndNoPrice) {
    Progress::SetSkillLvl(Skill::HP, 5);
    Give(100000.0f, Currency::Coin);
    Give(100000.0f, Currency::Skill);
    ShowTab(Tab::Card);
    ASSERT_TRUE(Tap(std::string("HP") + BrevantGSkillNode::NAME_SUFFIX));
    EXPECT_EQ(Info("Name"), "HP [5/5]");
    EXPECT_EQ(Info("Effect"), "Increase Soliders MAX HP every 3 waves by 13%");
    EXPECT_EQ(Price("CoinPrice"), "--/--");
    EXPECT_EQ(Price("PartsPrice"), "--/--");
    EXPECT_FALSE(Interactable(BrevantGUpgradeSkillCardHandler::UPGRADE_BUTTON_NAME));
    EXPECT_FALSE(MarkShown(SkillTile(Skill::HP)));
    EXPECT_TRUE(MarkShown(SkillTile(Skill::Board))) << "the other skills can still be bought";
}

TEST_F(SkinSkillPanelTest, PricesAndEffectsFollowEveryLevel) {
    struct SkinRow {
        int lvl;
        const char* coins;
        const char* parts;
        const char* effect;
    };
    // Nothing is given to the purse here, so each price is red over 0. Coins rise by 75 a level
    // and parts double: 150, 225, 300 and 2, 4, 8, then 450 and 32 at level 4, with level 3 left
    // out.
    const SkinRow skins[] = {{0, "150", "2", "SHIELD +0% <color=green>(+5%)</color>"},
                             {1, "225", "4", "SHIELD +5% <color=green>(+2%)</color>"},
                             {2, "300", "8", "SHIELD +7% <color=green>(+2%)</color>"},
                             {4, "450", "32", "SHIELD +11% <color=green>(+2%)</color>"}};
    for (const SkinRow& row : skins) {
        SCOPED_TRACE(row.lvl);
        Progress::SetSkinLvl(CharSkin::Glove, row.lvl);
        // The level is changed in the store without a tap on the panel, so the tab is left and
        // opened again to have the panel show it.
        ShowTab(Tab::Battle);
        ShowTab(Tab::Upgrade);
        ASSERT_TRUE(Tap(std::string("Glove") + BrevantGCharSkinNode::NAME_SUFFIX));
        EXPECT_EQ(Price("CoinPrice"), kCoin + " <color=red>" + row.coins + "</color>/0");
        EXPECT_EQ(Price("PartsPrice"), kSkinPart + " <color=red>" + row.parts + "</color>/0");
        EXPECT_EQ(Info("Effect"), row.effect);
    }

    struct SkillRow {
        Skill skill;
        int lvl;
        const char* coins;
        const char* parts;
        const char* effect;
    };
    // Coins go up by 150 a level for the skills listed, while parts differ: at level 2 Board asks
    // 75 where Reroll asks 55. CountDown covers both an untouched skill and a late level whose
    // next step is only 1%.
    const SkillRow skills[] = {
        {Skill::Board, 2, "550", "75", "Extended Castle Capacity +2<color=green>(+1)</color>"},
        {Skill::Reroll, 2, "550", "55", "Free Reroll +2<color=green>(+1)</color>"},
        {Skill::CountDown, 0, "250", "25", "Reduce countdown by 0%<color=green>(+5%)</color>"},
        {Skill::CountDown, 3, "700", "70", "Reduce countdown by 7%<color=green>(+1%)</color>"},
        {Skill::Shield, 4, "850", "85", "Increase Soliders defense every 3 waves by 11%<color=green>(+2%)</color>"}};
    for (const SkillRow& row : skills) {
        SCOPED_TRACE(std::string(ToString(row.skill)) + " " + std::to_string(row.lvl));
        Progress::SetSkillLvl(row.skill, row.lvl);
        ShowTab(Tab::Battle);
        ShowTab(Tab::Card);
        ASSERT_TRUE(Tap(std::string(ToString(row.skill)) + BrevantGSkillNode::NAME_SUFFIX));
        EXPECT_EQ(Price("CoinPrice"), kCoin + " <color=red>" + row.coins + "</color>/0");
        EXPECT_EQ(Price("PartsPrice"), kSkillPart + " <color=red>" + row.parts + "</color>/0");
        EXPECT_EQ(Info("Effect"), row.effect);
    }
}

} // namespace
