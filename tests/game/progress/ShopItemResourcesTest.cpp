// The shop catalog: loading the authored file, group titles and texts, and pack purchases.

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/BrevantGShopItemResources.h"
#include "game/progress/ProgressFixture.h"
#include "support/TempDir.h"

namespace {

using Brevant::BrevantGShopItemResources;
using Brevant::Currency;
using Brevant::ShopGroupDesc;
using Brevant::ShopGroupType;
using Brevant::ShopItemDesc;
using PA = Brevant::BrevantGPlayerAmountManager;

// Checks the shop catalog from JSON text to finished purchase: groups are loaded from a file,
// looked up by kind, described as text and bought from with diamonds. A group's kind decides both
// its title and the currency its packs credit, while the price is taken in diamonds. Purchase
// tests set balances through PA first and read them back from there. Loading tests write a file
// into the temporary directory, then parse it through LoadGroups or a component, which also loads
// the shipped catalog on waking unless it was given groups before.
class ShopTest : public testing_support::ProgressTest {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before a
    // caller opens the path. Writing to a name again replaces the old content, which lets
    // table-driven cases share one file name.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = m_dir.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // One pack: 500 coins for 20 diamonds. The purchase cases below are worked out from these two
    // numbers.
    static ShopGroupDesc CoinGroup() {
        ShopGroupDesc group;
        group.m_type = ShopGroupType::Coin;
        group.m_items = {ShopItemDesc{"coins_small", 500, 20.0f}};
        return group;
    }

    testing_support::TempDir m_dir;
};

TEST_F(ShopTest, KindsGiveTitlesAndCurrencies) {
    struct Case {
        int kind;
        const char* title;
        Currency currency;
    };
    // Kinds are plain integers here so that values outside the enum can be cast in. Those on
    // either side of 1 to 4, namely 0, -1 and 5, must fall back to the plain title and Invalid.
    const Case cases[] = {
        {1, "Gold Packs", Currency::Coin},
        {2, "Skill Packs", Currency::Skill},
        {3, "Material Packs", Currency::CharSkin},
        {4, "Star Packs", Currency::Star},
        {0, "Shop", Currency::Invalid},
        {-1, "Shop", Currency::Invalid},
        {5, "Shop", Currency::Invalid},
        {42, "Shop", Currency::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ShopGroupDesc group;
        group.m_type = static_cast<ShopGroupType>(c.kind);
        EXPECT_EQ(group.GetTitle(), c.title);
        EXPECT_EQ(group.GetCurrency(), c.currency);
    }
}

TEST_F(ShopTest, PackTexts) {
    ShopGroupDesc group;
    group.m_type = ShopGroupType::Char;
    // The amount carries the group's own symbol after it, and the price carries the diamond symbol
    // before it. With two packs the valid indexes are 0 and 1, so -1 and 2 below sit just outside
    // each end.
    group.m_items = {ShopItemDesc{"parts", 25, 45.0f}, ShopItemDesc{"parts_big", 60, 99.5f}};
    EXPECT_EQ(group.GetAmountText(0), "25 <size=120%><sprite=2></size>");
    EXPECT_EQ(group.GetPriceText(0), "<size=120%><sprite=1></size> 45");
    EXPECT_EQ(group.GetPriceText(1), "<size=120%><sprite=1></size> 99.5");
    EXPECT_EQ(group.GetIcon(1), "parts_big");

    eng::LogCapture capture;
    for (const int bad : {-1, 2}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(group.GetIcon(bad), "");
        EXPECT_EQ(group.GetAmountText(bad), "");
        EXPECT_EQ(group.GetPriceText(bad), "");
        EXPECT_FALSE(group.CanBuy(bad));
        EXPECT_FALSE(group.Buy(bad));
    }
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "has no pack"));
}

TEST_F(ShopTest, BuyingExchangesDiamondsForThePackOnlyWhenTheyReachThePrice) {
    const ShopGroupDesc group = CoinGroup();
    struct Case {
        const char* what;
        float diamonds;
        bool bought;
        float diamondsAfter;
        float coinsAfter;
    };
    // The price is 20, so 20 leaves 0 and 25 leaves 5. With 19.5 the purchase is refused and
    // neither balance moves, so no part of the price is taken.
    const Case cases[] = {
        {"exactly the price", 20.0f, true, 0.0f, 500.0f},
        {"more than the price", 25.0f, true, 5.0f, 500.0f},
        {"half a diamond short", 19.5f, false, 19.5f, 0.0f},
        {"none", 0.0f, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both balances are set again for each case, because the cases share one store and a
        // purchase changes both.
        PA::SetGameCurrency(c.diamonds, Currency::Diamond);
        PA::SetGameCurrency(0.0f, Currency::Coin);
        // Cleared last, just before the purchase, so that nothing done earlier can pass for its
        // effect. In the refused cases the flag must still be clear after both CanBuy and Buy.
        PA::_isCurrencyDirty = false;
        EXPECT_EQ(group.CanBuy(0), c.bought);
        EXPECT_EQ(group.Buy(0), c.bought);
        EXPECT_EQ(PA::GetGameCurrency(Currency::Diamond), c.diamondsAfter);
        EXPECT_EQ(PA::GetGameCurrency(Currency::Coin), c.coinsAfter);
        EXPECT_EQ(PA::_isCurrencyDirty, c.bought); // the home counters refresh after a purchase
    }
}

TEST_F(ShopTest, PacksCreditTheirGroupsCurrency) {
    ShopGroupDesc stars;
    stars.m_type = ShopGroupType::Star;
    stars.m_items = {ShopItemDesc{"", 12, 20.0f}};
    // Credit is added to what is held: 3 + 12 gives 15 stars, and 50 - 20 leaves 30 diamonds.
    PA::SetGameCurrency(50.0f, Currency::Diamond);
    PA::SetGameCurrency(3.0f, Currency::Star);
    ASSERT_TRUE(stars.Buy(0));
    EXPECT_EQ(PA::GetGameCurrency(Currency::Star), 15.0f);
    EXPECT_EQ(PA::GetGameCurrency(Currency::Diamond), 30.0f);
    // Reads the stored value directly. The default of -1 cannot be mistaken for a balance, so a
    // missing key would fail the check.
    EXPECT_EQ(eng::Prefs::GetFloat(PA::CurrencyFormat(Currency::Star), -1.0f), 15.0f);

    // A group that gives no currency takes no diamonds either.
    ShopGroupDesc unknown;
    unknown.m_type = static_cast<ShopGroupType>(0);
    // The 30 diamonds left would cover the price of 20, so the refusal comes from the group's kind
    // and not from the balance.
    unknown.m_items = {ShopItemDesc{"", 12, 20.0f}};
    eng::LogCapture capture;
    EXPECT_FALSE(unknown.Buy(0));
    EXPECT_EQ(PA::GetGameCurrency(Currency::Diamond), 30.0f);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "gives no currency"));
}

TEST_F(ShopTest, LoadsGroupsInOrderAndFindsTheFirstOfAKind) {
    // A numeric type is taken as it stands, so the group of type 0 keeps its place in the list.
    // The second Coin group is there to show which of the two a lookup returns.
    const auto path = Write("shop.json", R"({"groups": [
        {"type": 0, "items": [{"icon": "x", "amount": 1, "price": 1}]},
        {"type": "Coin", "items": [{"icon": "c1", "amount": 500, "price": 20},
                                   {"icon": "c2", "amount": 1300, "price": 45.5}]},
        {"type": "Star", "items": []},
        {"type": "Coin", "items": [{"icon": "later", "amount": 1, "price": 1}]}
    ]})");
    auto& shop = eng::Entity::Create("Shop")->AddComponent<BrevantGShopItemResources>();
    // The component was added to an active entity and so has already loaded the shipped catalog.
    // Loading again replaces those groups instead of appending to them, which is why the count is
    // 4.
    ASSERT_TRUE(shop.LoadFromFile(path));
    ASSERT_EQ(shop.Groups().size(), 4u);
    EXPECT_EQ(shop.Groups()[0].m_type, static_cast<ShopGroupType>(0));
    EXPECT_EQ(shop.Groups()[2].m_type, ShopGroupType::Star);

    const ShopGroupDesc* coins = shop.GetShopGroupDesc(ShopGroupType::Coin);
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(coins->m_items.size(), 2u);
    EXPECT_EQ(coins->m_items[1].m_icon, "c2");
    EXPECT_EQ(coins->m_items[1].m_amount, 1300);
    EXPECT_EQ(coins->m_items[1].m_price, 45.5f);
    // A kind without a group gives null, so callers must check the pointer before using it.
    EXPECT_EQ(shop.GetShopGroupDesc(ShopGroupType::Skill), nullptr);
}

TEST_F(ShopTest, MissingOrMalformedFilesGiveAnEmptyCatalog) {
    struct Case {
        const char* what;
        const char* text; // null: no file at all
        const char* logged;
    };
    // Text that does not parse and JSON of the wrong shape are logged differently. The last three
    // cases are valid JSON and share one message, whether the list is absent, is an object, or the
    // top level is itself a list.
    const Case cases[] = {
        {"missing", nullptr, "cannot open"},
        {"not JSON", "{\"groups\": [", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"no groups", R"({"packs": []})", "no \"groups\" list"},
        {"groups not a list", R"({"groups": {"type": "Coin"}})", "no \"groups\" list"},
        {"a list at the top", R"([{"type": "Coin"}])", "no \"groups\" list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = c.text != nullptr ? Write("bad.json", c.text) : m_dir.Path() / "none.json";
        eng::LogCapture capture;
        EXPECT_TRUE(BrevantGShopItemResources::LoadGroups(path).empty());
        EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, c.logged));
    }
}

TEST_F(ShopTest, BadGroupsAndPacksAreSkippedAndTheRestKept) {
    // Of five groups two survive, and of the nine Skill entries only the first and the last. An
    // amount must be a positive whole number, a price must be present and not negative, and an
    // icon must be text if given. 1e300 is a valid JSON number but exceeds the float range, which
    // ends near 3.4e38. A known type whose items are not a list still counts as a group, with no
    // packs.
    const auto path = Write("shop.json", R"({"groups": [
        {"type": "Gems", "items": [{"amount": 1, "price": 1}]},
        "not a group",
        {"items": [{"amount": 1, "price": 1}]},
        {"type": "Skill", "items": [
            {"icon": "ok", "amount": 40, "price": 20},
            {"icon": "neg", "amount": -5, "price": 20},
            {"icon": "frac", "amount": 2.5, "price": 20},
            {"icon": "free?", "amount": 5},
            {"icon": "cheap", "amount": 5, "price": -1},
            {"icon": 7, "amount": 5, "price": 1},
            {"icon": "huge", "amount": 5, "price": 1e300},
            "pack",
            {"amount": 100, "price": 45}
        ]},
        {"type": "Char", "items": "none"}
    ]})");
    eng::LogCapture capture;
    const std::vector<ShopGroupDesc> groups = BrevantGShopItemResources::LoadGroups(path);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].m_type, ShopGroupType::Skill);
    ASSERT_EQ(groups[0].m_items.size(), 2u);
    EXPECT_EQ(groups[0].m_items[0].m_icon, "ok");
    EXPECT_EQ(groups[0].m_items[1].m_icon, ""); // the icon may be left out
    EXPECT_EQ(groups[0].m_items[1].m_amount, 100);
    EXPECT_EQ(groups[1].m_type, ShopGroupType::Char);
    EXPECT_TRUE(groups[1].m_items.empty());
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "no known type"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "skipping it"));
}

TEST_F(ShopTest, TheShippedCatalogLoadsWhenTheComponentWakes) {
    // Capturing has to begin before the component is added, since the catalog loads during
    // AddComponent on an active entity.
    eng::LogCapture capture;
    auto& shop = eng::Entity::Create("Shop")->AddComponent<BrevantGShopItemResources>();
    EXPECT_FALSE(capture.Contains(eng::LogLevel::Warning, "Shop:"));
    EXPECT_FALSE(capture.Contains(eng::LogLevel::Error, "Shop:"));
    const ShopGroupType kinds[] = {ShopGroupType::Coin, ShopGroupType::Skill, ShopGroupType::Char,
                                   ShopGroupType::Star};
    // Asserted rather than expected, because the loop below indexes four groups and would read
    // past the end of a shorter list.
    ASSERT_EQ(shop.Groups().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ShopGroupDesc& group = shop.Groups()[i];
        EXPECT_EQ(group.m_type, kinds[i]);
        ASSERT_FALSE(group.m_items.empty());
        for (const ShopItemDesc& item : group.m_items) {
            EXPECT_GT(item.m_amount, 0);
            EXPECT_GT(item.m_price, 0.0f);
            EXPECT_FALSE(item.m_icon.empty());
        }
    }
}

TEST_F(ShopTest, ACatalogGivenBeforeWakingIsKept) {
    eng::Entity* entity = eng::Entity::Create("Shop");
    // Deactivating the entity first holds back waking, which leaves room to call SetGroups between
    // adding the component and activating it. With the entity active, the shipped catalog would
    // load at once.
    entity->SetActive(false);
    auto& shop = entity->AddComponent<BrevantGShopItemResources>();
    shop.SetGroups({CoinGroup()});
    entity->SetActive(true);
    // One group, not the shipped four, shows that waking left the given catalog alone.
    ASSERT_EQ(shop.Groups().size(), 1u);
    EXPECT_EQ(shop.Groups()[0].m_items[0].m_icon, "coins_small");
}

} // namespace
