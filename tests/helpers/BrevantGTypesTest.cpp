/*
 * Checks that the game's enumerations keep their numeric values and their text names, in both
 * directions. A table of expected names per enumeration is fed to one template, which walks the
 * values from -1 up to Count and compares ToString and EnumFromString at each step. Smaller tests
 * cover names that several enumerations share, the skill bit masks and printing through
 * eng::Format.
 */
#include "helpers/BrevantGTypes.h"

#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Brevant;

// Names from Invalid (-1) up to Count, so position i names the value i - 1.
template <class E>
struct Expected {
    const char* enumName;
    std::vector<const char*> names;
};

template <class E>
void ExpectRoundTrip(const Expected<E>& expected) {
    SCOPED_TRACE(expected.enumName);
    // Count is a value too, so Currency with Count at 5 needs 5 + 2 = 7 names. A mismatch must end
    // the function here, because the loop below indexes the list by value.
    ASSERT_EQ(static_cast<int>(expected.names.size()), static_cast<int>(E::Count) + 2);
    EXPECT_EQ(static_cast<int>(E::Invalid), -1);
    for (int value = -1; value <= static_cast<int>(E::Count); ++value) {
        const char* name = expected.names[static_cast<std::size_t>(value + 1)];
        SCOPED_TRACE(name);
        EXPECT_STREQ(ToString(static_cast<E>(value)), name);
        const std::optional<E> parsed = EnumFromString<E>(name);
        // An assertion rather than an expectation, since reading an empty optional below would be
        // undefined.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(static_cast<int>(*parsed), value);
    }
    // Out of range reads as Invalid; near misses of names are not names.
    for (int value : {-2, static_cast<int>(E::Count) + 1, 1000})
        EXPECT_STREQ(ToString(static_cast<E>(value)), "Invalid") << value;
    for (const char* bad : {"", "count", "Count ", " Invalid", "NotAMember"})
        EXPECT_FALSE(EnumFromString<E>(bad).has_value()) << bad;
}

TEST(BrevantGTypes, EveryMemberKeepsItsValueAndName) {
    // Each Expected<E> is a different type, so a tuple holds them rather than a vector.
    const auto all = std::make_tuple(
        Expected<Currency>{"Currency", {"Invalid", "Coin", "Diamond", "CharSkin", "Skill", "Star", "Count"}},
        Expected<CardType>{"CardType", {"Invalid", "Health", "Damage", "Shield", "Speed", "Count"}},
        Expected<CharSkin>{"CharSkin",
                           {"Invalid", "Weapon", "Glove", "Necklate", "Hat", "Shield", "Boot", "Count"}},
        Expected<Skill>{"Skill",
                        {"Invalid", "Board", "Reroll", "CountDown", "Shield", "Attack", "HP", "Count"}},
        Expected<GameStatus>{"GameStatus",
                             {"Invalid", "Home", "Board", "Play", "Paused", "EndBattle", "Count"}},
        Expected<ShapeInfoType>{"ShapeInfoType", {"Invalid", "Enemy", "Health", "Shield", "Count"}},
        Expected<GameObjEntityType>{"GameObjEntityType", {"Invalid", "Enemy", "Castle", "Count"}},
        Expected<MissionType>{"MissionType",
                              {"Invalid", "CollectCoins", "SpendCoins", "KillEnemy", "SpawnEnemy", "WatchAds",
                               "Reroll", "PassWave", "MergeShape", "Count"}},
        Expected<HomeTab>{"HomeTab", {"Invalid", "Dungeon", "Upgrade", "Battle", "Card", "Shop", "Count"}});
    // The fold calls the template once per entry, left to right. A failed assertion returns from
    // that call alone, so the remaining enumerations are still checked.
    std::apply([](const auto&... expected) { (ExpectRoundTrip(expected), ...); }, all);
}

TEST(BrevantGTypes, NamesAreOnlyTheirOwnEnumerations) {
    EXPECT_FALSE(EnumFromString<Currency>("Enemy").has_value());
    // The same word stands for 3 in Skill, 4 in CharSkin and 2 in CardType, so the template
    // argument decides the result.
    EXPECT_EQ(EnumFromString<Skill>("Shield"), Skill::Shield);
    EXPECT_EQ(EnumFromString<CharSkin>("Shield"), CharSkin::Shield);
    EXPECT_EQ(EnumFromString<CardType>("Shield"), CardType::Shield);
}

TEST(BrevantGTypes, BattleSkillBitsFollowTheSkillValues) {
    EXPECT_EQ(SKILL_BIT_SHIELD, 8u);
    EXPECT_EQ(SKILL_BIT_ATTACK, 16u);
    EXPECT_EQ(SKILL_BIT_HP, 32u);
    const std::uint32_t held = SKILL_BIT_SHIELD | SKILL_BIT_HP;
    EXPECT_TRUE(held & BattleSkillBit(Skill::HP));
    EXPECT_FALSE(held & BattleSkillBit(Skill::Attack));
    // Board has the value 0 yet gives no bit, where a plain shift of 1 by the value would give 1.
    EXPECT_EQ(BattleSkillBit(Skill::Board), 0u);
}

TEST(BrevantGTypes, FormatPrintsMemberNames) {
    EXPECT_EQ(eng::Format("{0} x{1} ({2})", Currency::Diamond, 3, MissionType::KillEnemy),
              "Diamond x3 (KillEnemy)");
}

} // namespace
