/*
 * Checks the card record on its own, without a scene: its values per kind and level, its icon
 * choice, its merge rule, its copies and its JSON form. A card keeps base values plus a level id
 * from 0 to 2, and the getters work out the current value from them on request. Most getters take
 * a level, where -1 stands for the card's own. Copying, resetting and saving treat the fields
 * differently, so those tests pin down which ones survive.
 */
#include "game/battle/BrevantShapeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace {

using Brevant::ShapeInfoData;
using Brevant::ShapeInfoType;

// The id is fixed at 1, so cards built here differ just in what the caller passes. The constructor
// takes no level, hence the separate assignment.
ShapeInfoData Card(ShapeInfoType type, float amount, float hp, float time, int lvl) {
    ShapeInfoData info(type, 1, amount, hp, time);
    info.m_lvlID = lvl;
    return info;
}

// The amounts fit base * (level + 1) + step * level: a soldier at level 2 has 5 * 3 + 2 * 2 = 19,
// a heal 5 * 3 + 4 * 2 = 23. For these bases, health rises by 1.75 a level and the countdown by
// 0.5.
TEST(ShapeInfoData, ValuesByKindAndLevel) {
    struct Row {
        ShapeInfoType type;
        int lvl;
        float amount, hp, time; // expected at the card's own level
        bool isMax;
    };
    // Base amount 5, hp 5, countdown 4: soldiers gain 2 a level, heals and shields 4.
    const Row rows[] = {
        {ShapeInfoType::Enemy, 0, 5.0f, 5.0f, 4.0f, false},
        {ShapeInfoType::Enemy, 1, 12.0f, 6.75f, 4.5f, false},
        {ShapeInfoType::Enemy, 2, 19.0f, 8.5f, 5.0f, true},
        {ShapeInfoType::Health, 0, 5.0f, 5.0f, 4.0f, false},
        {ShapeInfoType::Health, 1, 14.0f, 6.75f, 4.5f, false},
        {ShapeInfoType::Health, 2, 23.0f, 8.5f, 5.0f, true},
        {ShapeInfoType::Shield, 2, 23.0f, 8.5f, 5.0f, true},
        // Any kind that is not a soldier takes the heal step.
        {ShapeInfoType::Invalid, 1, 14.0f, 6.75f, 4.5f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(row.type) << " level " << row.lvl);
        const ShapeInfoData card = Card(row.type, 5.0f, 5.0f, 4.0f, row.lvl);
        EXPECT_FLOAT_EQ(card.GetAmount(-1, 0.0f), row.amount);
        EXPECT_FLOAT_EQ(card.GetHP(-1), row.hp);
        EXPECT_FLOAT_EQ(card.GetTimeToSpawn(-1), row.time);
        EXPECT_EQ(card.IsMax(-1), row.isMax);
    }
}

TEST(ShapeInfoData, OverrideLevelAndExtraPercent) {
    // Health is 10 here so that the last check can tell the untouched base from a value raised to
    // level 2.
    const ShapeInfoData soldier = Card(ShapeInfoType::Enemy, 5.0f, 10.0f, 4.0f, 0);
    // An override picks the level for amount, countdown and max...
    EXPECT_FLOAT_EQ(soldier.GetAmount(2, 0.0f), 19.0f);
    EXPECT_FLOAT_EQ(soldier.GetTimeToSpawn(1), 4.5f);
    EXPECT_TRUE(soldier.IsMax(2));
    // ...but health always follows the card's own level.
    EXPECT_FLOAT_EQ(soldier.GetHP(2), 10.0f);

    const ShapeInfoData heal = Card(ShapeInfoType::Health, 5.0f, 0.0f, 4.0f, 1);
    struct Row {
        float extra;
        float expected;
    };
    // The extra is a fraction of the level's amount, 14 here, and is clamped to 0 to 1: 0.05 adds
    // 0.7, 2.0 counts as 1.0 and doubles it, and -0.5 counts as 0.
    const Row rows[] = {{0.0f, 14.0f}, {0.05f, 14.7f}, {1.0f, 28.0f}, {2.0f, 28.0f}, {-0.5f, 14.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.extra);
        EXPECT_FLOAT_EQ(heal.GetAmount(-1, row.extra), row.expected);
    }
}

TEST(ShapeInfoData, IconClampsToItsList) {
    ShapeInfoData card = Card(ShapeInfoType::Enemy, 5.0f, 5.0f, 4.0f, 0);
    // An empty list must give an empty name, as there is no last entry to clamp to.
    EXPECT_EQ(card.GetIcon(-1), "");
    card.m_icons = {"a", "b"};
    EXPECT_EQ(card.GetIcon(-1), "a");
    EXPECT_EQ(card.GetIcon(1), "b");
    EXPECT_EQ(card.GetIcon(5), "b");
    // The card's own level is clamped like an override: level 2 with two icons picks index 1.
    card.m_lvlID = 2;
    EXPECT_EQ(card.GetIcon(-1), "b");
    // The capture has to exist before the lookup, or the warning would be missed.
    eng::LogCapture log;
    EXPECT_EQ(card.GetIconSprite(-1), nullptr); // not a registered sprite
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no sprite named 'b'"));
}

TEST(ShapeInfoData, MergeAndUpgrade) {
    // Level 1 leaves room for an upgrade, so a refusal below comes from the changed field and not
    // from the level cap.
    const ShapeInfoData base = Card(ShapeInfoType::Enemy, 5.0f, 5.0f, 4.0f, 1);
    struct Row {
        const char* what;
        ShapeInfoType type;
        int id;
        int lvl;
        bool expected;
    };
    // Each refused row differs from the base card in exactly one field, which shows that kind, id
    // and level are all compared.
    const Row rows[] = {
        {"same card", ShapeInfoType::Enemy, 1, 1, true},
        {"other kind", ShapeInfoType::Health, 1, 1, false},
        {"other id", ShapeInfoType::Enemy, 2, 1, false},
        {"other level", ShapeInfoType::Enemy, 1, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ShapeInfoData other = base;
        other.m_type = row.type;
        other.m_id = row.id;
        other.m_lvlID = row.lvl;
        EXPECT_EQ(base.CanMerge(other), row.expected);
    }
    // A null partner is a valid argument and simply cannot merge.
    EXPECT_FALSE(base.CanMerge(nullptr));
    const ShapeInfoData max = Card(ShapeInfoType::Enemy, 5.0f, 5.0f, 4.0f, 2);
    EXPECT_FALSE(max.CanMerge(max)) << "two level-2 cards never merge";

    ShapeInfoData card = Card(ShapeInfoType::Enemy, 5.0f, 5.0f, 4.0f, 0);
    EXPECT_TRUE(card.Upgrade());
    EXPECT_EQ(card.m_lvlID, 1);
    EXPECT_TRUE(card.Upgrade());
    EXPECT_EQ(card.m_lvlID, 2);
    // At the top level Upgrade() reports failure and leaves the level as it was, so callers can
    // rely on the result.
    EXPECT_FALSE(card.Upgrade());
    EXPECT_EQ(card.m_lvlID, 2);
}

TEST(ShapeInfoData, CopyResetAndTexts) {
    ShapeInfoData from = Card(ShapeInfoType::Shield, 7.0f, 3.0f, 6.0f, 2);
    from.m_id = 4;
    from.m_icons = {"x", "y"};
    from.m_diff = 0.5f;
    from.m_probability = 3.0f;

    ShapeInfoData copy;
    // A value unlike both the default and the source's 0.5, so an overwrite from either would be
    // noticed.
    copy.m_diff = 9.0f;
    copy.Copy(from);
    EXPECT_EQ(copy.m_type, ShapeInfoType::Shield);
    EXPECT_EQ(copy.m_id, 4);
    EXPECT_EQ(copy.m_lvlID, 2);
    EXPECT_FLOAT_EQ(copy.BaseAmount(), 7.0f);
    EXPECT_FLOAT_EQ(copy.BaseHP(), 3.0f);
    EXPECT_FLOAT_EQ(copy.BaseTimeToSpawn(), 6.0f);
    EXPECT_EQ(copy.m_icons, from.m_icons);
    EXPECT_FLOAT_EQ(copy.m_diff, 9.0f) << "the draw fields are the catalog's, not copied";
    EXPECT_FLOAT_EQ(copy.m_probability, 0.0f);

    ShapeInfoData saved;
    saved.CopyForSave(from);
    // The saved form drops the icon names but keeps the level, so a loaded card has to get its
    // icons from elsewhere.
    EXPECT_TRUE(saved.m_icons.empty());
    EXPECT_EQ(saved.m_lvlID, 2);

    // Reset clears kind, id, level and health but not the amount, so a reset card is not equal to
    // a new one; its id is -1, where a new card has 0.
    saved.ResetMe();
    EXPECT_FALSE(saved.IsValid());
    EXPECT_EQ(saved.m_id, -1);
    EXPECT_EQ(saved.m_lvlID, 0);
    EXPECT_FLOAT_EQ(saved.BaseHP(), 0.0f);
    EXPECT_FLOAT_EQ(saved.BaseAmount(), 7.0f) << "reset keeps the amount";

    struct Row {
        ShapeInfoType type;
        const char* name;
        const char* desc;
    };
    const Row rows[] = {{ShapeInfoType::Enemy, "Solider", "Attack the Closest enemy!"},
                        {ShapeInfoType::Health, "Health", "Heal yourself"},
                        {ShapeInfoType::Shield, "Shield", "Protect yourself"},
                        {ShapeInfoType::Invalid, "", ""},
                        {ShapeInfoType::Count, "", ""}};
    for (const Row& row : rows) {
        ShapeInfoData card;
        card.m_type = row.type;
        EXPECT_EQ(card.GetName(), row.name);
        EXPECT_EQ(card.GetDesc(), row.desc);
    }
}

TEST(ShapeInfoData, RecordWritesAllNineFieldsInOrder) {
    const ShapeInfoData fresh;
    // The whole text is compared, so renaming, reordering or adding a field fails here, as does a
    // changed default.
    EXPECT_EQ(
        eng::ToJson(fresh),
        R"({"m_type":-1,"m_id":0,"m_amount":5.0,"m_hp":5.0,"m_timeToSpawn":4.0,"m_lvlID":0,"m_icons":[],)"
        R"("m_diff":0.0,"m_probability":0.0})");

    // These fractions are exact in binary, so writing and reading them back cannot introduce
    // rounding.
    ShapeInfoData card = Card(ShapeInfoType::Enemy, 6.5f, 12.25f, 4.5f, 1);
    card.m_id = 2;
    card.m_icons = {"icon"};
    ShapeInfoData saved;
    saved.CopyForSave(card);
    const std::string text = eng::ToJson(saved);
    EXPECT_NE(text.find(R"("m_icons":[])"), std::string::npos) << text;

    const std::optional<ShapeInfoData> back = eng::FromJson<ShapeInfoData>(text);
    ASSERT_TRUE(back.has_value());
    // The comparison is with the saved copy, since the original card still has its icon.
    EXPECT_EQ(*back, saved);
    EXPECT_FLOAT_EQ(back->BaseHP(), 12.25f) << "private base values read back too";
}

} // namespace
