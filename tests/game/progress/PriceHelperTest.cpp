// One price line: affordability, payment and its rich-text rendering.

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/PriceHelper.h"
#include "game/progress/ProgressFixture.h"

namespace {

using Brevant::Currency;
using Brevant::PriceHelper;
using PA = Brevant::BrevantGPlayerAmountManager;

// Checks how a price line compares its price with the amount the player holds, renders both as
// rich text and takes the payment. The tests write balances through PA, the store the price line
// reads from and pays into, so a balance has to be set before CanBuy, GetText or Buy is asked. The
// fixture opens an in-memory store for each test, so balances do not carry over from one to the
// next.
class PriceHelperTest : public testing_support::ProgressTest {};

TEST_F(PriceHelperTest, SymbolIsTheSizedSpriteOfTheCurrency) {
    // Indexed by the numeric value of Currency, so the order here must follow the enum: value 3
    // gives sprite=3.
    const char* expected[] = {
        "<size=120%><sprite=0></size>", "<size=120%><sprite=1></size>", "<size=120%><sprite=2></size>",
        "<size=120%><sprite=3></size>", "<size=120%><sprite=4></size>",
    };
    for (int c = 0; c < 5; ++c) EXPECT_EQ(PriceHelper::Sym(static_cast<Currency>(c)), expected[c]);
    EXPECT_EQ(PriceHelper::Sym(Currency::Star, 3), "<size=120%><sprite=4></size>"); // index unused

    // Capturing starts after the valid lookups, so the warning can only come from Invalid or
    // Count.
    eng::LogCapture capture;
    EXPECT_EQ(PriceHelper::Sym(Currency::Invalid), "");
    EXPECT_EQ(PriceHelper::Sym(Currency::Count), "");
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "no symbol"));
}

TEST_F(PriceHelperTest, AffordabilityAndTextAroundTheHeldAmount) {
    struct Case {
        float held;
        float price;
        bool canBuy;
        const char* text;
    };
    // The text reads price/held and only an unaffordable price turns red. Whole amounts print
    // without decimals, while 79.5 and 12.25 keep theirs.
    const Case cases[] = {
        {80.0f, 80.0f, true, "<size=120%><sprite=0></size> 80/80"},
        {80.0f, 81.0f, false, "<size=120%><sprite=0></size> <color=red>81</color>/80"},
        {80.0f, 150.0f, false, "<size=120%><sprite=0></size> <color=red>150</color>/80"},
        {80.0f, 79.5f, true, "<size=120%><sprite=0></size> 79.5/80"},
        {0.0f, 0.0f, true, "<size=120%><sprite=0></size> 0/0"},
        {12.25f, 12.5f, false, "<size=120%><sprite=0></size> <color=red>12.5</color>/12.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PA::SetGameCurrency(c.held, Currency::Coin, 0);
        const PriceHelper price(Currency::Coin, 0, c.price);
        EXPECT_EQ(price.GetAmount(), c.held);
        EXPECT_EQ(price.CanBuy(), c.canBuy);
        EXPECT_EQ(price.GetText(), c.text);
    }
}

TEST_F(PriceHelperTest, APriceLineReadsAndPaysAtItsOwnIndex) {
    // The two indexes hold different amounts, so a read or payment at the wrong one would show up
    // as 10 instead of 3.
    PA::SetGameCurrency(10.0f, Currency::Skill, 0);
    PA::SetGameCurrency(3.0f, Currency::Skill, 1);
    PriceHelper price(Currency::Skill, 1);
    EXPECT_EQ(price._price, 0.0f); // a new line costs nothing
    EXPECT_TRUE(price.IsSame(Currency::Skill, 1));
    EXPECT_FALSE(price.IsSame(Currency::Skill, 0));
    EXPECT_FALSE(price.IsSame(Currency::CharSkin, 1));

    // Paying 2 out of 3 leaves 1, which no longer covers the price. The second payment would give
    // -1 and ends at 0.
    price._price = 2.0f;
    EXPECT_EQ(price.GetText(), "<size=120%><sprite=3></size> 2/3");
    ASSERT_TRUE(price.CanBuy());
    price.Buy();
    EXPECT_EQ(PA::GetGameCurrency(Currency::Skill, 1), 1.0f);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Skill, 0), 10.0f);
    EXPECT_FALSE(price.CanBuy());

    // Paying does not check: callers ask CanBuy first, and the store never goes below 0.
    price.Buy();
    EXPECT_EQ(PA::GetGameCurrency(Currency::Skill, 1), 0.0f);
}

} // namespace
