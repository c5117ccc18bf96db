// Unit card levels: creation on first use, level-ups up to the maximum, bonus values and titles,
// and the stored record.

#include <string>

#include "engine/core/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/CardSaveData.h"
#include "game/progress/CardSaveDataHandler.h"
#include "helpers/BrevantHSaveHelper.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantHSaveHelper;
using Brevant::CardSaveData;
using Brevant::CardSaveDataHandler;
using Brevant::CardType;

// Checks the card level store from two sides: the cards the handler hands out, and the JSON
// deciphered from the stored record. The handler loads that record on its first use and keeps the
// cards in memory, so a test that plants a record does so before touching the handler, and
// StaticReset::RunAll stands for a new run. Upgrades go through a card and save the whole set. Two
// saves of equal data still give different stored text, which is how the tests tell a save from no
// save.
constexpr const char* kKey = "savedata_bastionblocksfernwick_tavik_card";

class CardSaveDataTest : public testing_support::EngineTest {
protected:
    // The old product name is read before it is replaced, so that TearDown can put it back. The
    // name matters because the record's key carries it, in lower case and without the space.
    void SetUp() override {
        EngineTest::SetUp();
        eng::Prefs::OpenInMemory();
        m_oldProduct = eng::AppSettings::ProductName();
        eng::AppSettings::SetProductName("Bastion Blocks");
    }
    void TearDown() override {
        eng::AppSettings::SetProductName(m_oldProduct);
        EngineTest::TearDown();
    }

    static std::string Stored() { return eng::Prefs::GetString(kKey); }
    // A failed decryption is reported with EXPECT because the ASSERT macros need a function
    // returning void; the caller goes on to compare whatever text came back.
    static std::string StoredJson() {
        std::string plain;
        EXPECT_TRUE(BrevantHSaveHelper::TryDecrypt(Stored(), BrevantHSaveHelper::DEFAULT_PASSWORD, plain));
        return plain;
    }

private:
    std::string m_oldProduct;
};

TEST_F(CardSaveDataTest, FirstUseCreatesTheCardAndSavesAtOnce) {
    eng::LogCapture capture;
    CardSaveData& card = CardSaveDataHandler::I().GetOrCreate(1);
    EXPECT_TRUE(capture.Contains("First load game m_data!"));
    EXPECT_EQ(card.enemyID, 1);
    for (int type = 0; type < 4; ++type) EXPECT_EQ(card.GetLvlByType(type), 0);
    EXPECT_EQ(StoredJson(),
              R"({"m_cards":[{"enemyID":1,"healthLvl":0,"damageLvl":0,"shieldLvl":0,"speedLvl":0}]})");

    // Found again without saving: every save would store a fresh IV.
    const std::string stored = Stored();
    // Comparing addresses instead of levels shows that the second call returned the same object
    // and not an equal copy.
    EXPECT_EQ(&CardSaveDataHandler::I().GetOrCreate(1), &card);
    EXPECT_EQ(Stored(), stored);
}

TEST_F(CardSaveDataTest, LevelsSurviveARestartInCreationOrder) {
    CardSaveDataHandler::I().GetOrCreate(0).UpgradeLvlByType(CardType::Damage);
    CardSaveDataHandler::I().GetOrCreate(0).UpgradeLvlByType(CardType::Damage);
    EXPECT_EQ(StoredJson(),
              R"({"m_cards":[{"enemyID":0,"healthLvl":0,"damageLvl":2,"shieldLvl":0,"speedLvl":0}]})");
    // The ids go in as 0, 5, 2, so a set sorted by id would come back as 0, 2, 5 and fail below.
    CardSaveDataHandler::I().GetOrCreate(5).UpgradeLvlByType(CardType::Health);
    CardSaveDataHandler::I().GetOrCreate(2).UpgradeLvlByType(CardType::Shield);

    eng::StaticReset::RunAll(); // a new run loads the set again
    const auto& cards = CardSaveDataHandler::I().Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].enemyID, 0);
    EXPECT_EQ(cards[1].enemyID, 5);
    EXPECT_EQ(cards[2].enemyID, 2);
    EXPECT_EQ(CardSaveDataHandler::I().GetOrCreate(0).damageLvl, 2);
    EXPECT_EQ(CardSaveDataHandler::I().GetOrCreate(5).healthLvl, 1);
    EXPECT_EQ(CardSaveDataHandler::I().GetOrCreate(2).GetLvlByType(CardType::Shield), 1);
}

TEST_F(CardSaveDataTest, CardsHandedOutStayValidWhenMoreAreCreated) {
    CardSaveData& first = CardSaveDataHandler::I().GetOrCreate(0);
    // Sixty-four more cards would make a container that moves its elements while growing leave the
    // first reference dangling. The upgrade through that reference must then show up in a fresh
    // lookup.
    for (int id = 1; id <= 64; ++id) CardSaveDataHandler::I().GetOrCreate(id);
    first.UpgradeLvlByType(CardType::Speed);
    EXPECT_EQ(&CardSaveDataHandler::I().GetOrCreate(0), &first);
    EXPECT_EQ(CardSaveDataHandler::I().GetOrCreate(0).speedLvl, 1);
}

TEST_F(CardSaveDataTest, UpgradesStopAtTheMaximumAndSaveOnlyWhenTheyRise) {
    CardSaveData& card = CardSaveDataHandler::I().GetOrCreate(3);
    // n is the level after the upgrade: the first pass goes from 0 to 1 and the fifth from 4 to 5,
    // so the maximum is not yet reached when the loop body starts.
    for (int n = 1; n <= 5; ++n) {
        const std::string before = Stored();
        EXPECT_FALSE(card.IsReachMax(CardType::Speed));
        EXPECT_TRUE(card.UpgradeLvlByType(CardType::Speed));
        EXPECT_EQ(card.speedLvl, n);
        EXPECT_NE(Stored(), before) << "level " << n << " was not saved";
    }
    EXPECT_TRUE(card.IsReachMax(CardType::Speed));
    const std::string atMax = Stored();
    EXPECT_FALSE(card.UpgradeLvlByType(CardType::Speed));
    EXPECT_EQ(card.speedLvl, 5);
    EXPECT_EQ(Stored(), atMax);
    EXPECT_EQ(card.healthLvl + card.damageLvl + card.shieldLvl, 0);

    // A value that is no axis changes nothing, yet saves the set.
    for (int bad : {-1, 4, 7}) {
        SCOPED_TRACE(bad);
        const std::string before = Stored();
        EXPECT_FALSE(card.UpgradeLvlByType(bad));
        EXPECT_NE(Stored(), before);
        EXPECT_EQ(card.GetLvlByType(bad), 0);
        EXPECT_FALSE(card.IsReachMax(bad));
        EXPECT_EQ(card.GetValue(bad), 0.0f);
    }
    EXPECT_EQ(StoredJson(),
              R"({"m_cards":[{"enemyID":3,"healthLvl":0,"damageLvl":0,"shieldLvl":0,"speedLvl":5}]})");
}

TEST_F(CardSaveDataTest, BonusValuesAndTitlesPerLevel) {
    struct Case {
        int level;
        float value;
        const char* damageTitle;
    };
    // The first level gives 3.5 and each one after it adds 1.25, so level 4 is 3.5 + 3 * 1.25 =
    // 7.25. These values are exact in binary, which allows a comparison with EXPECT_EQ.
    const Case cases[] = {
        {0, 0.0f, "Damage: <size=110%>+0%</size>"},     {1, 3.5f, "Damage: <size=110%>+3.5%</size>"},
        {2, 4.75f, "Damage: <size=110%>+4.75%</size>"}, {3, 6.0f, "Damage: <size=110%>+6%</size>"},
        {4, 7.25f, "Damage: <size=110%>+7.25%</size>"}, {5, 8.5f, "Damage: <size=110%>+8.5%</size>"},
    };
    // This card stands outside the handler's set, so its levels can be assigned directly without a
    // save.
    CardSaveData card;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        card.damageLvl = c.level;
        EXPECT_EQ(card.GetValue(CardType::Damage), c.value);
        EXPECT_EQ(card.GetValueTitle(CardType::Damage), c.damageTitle);
        EXPECT_EQ(card.IsReachMax(CardType::Damage), c.level == 5);
    }
    card.healthLvl = 1;
    card.shieldLvl = 2;
    card.speedLvl = 3;
    EXPECT_EQ(card.GetValueTitle(CardType::Health), "Health: <size=110%>+3.5%</size>");
    EXPECT_EQ(card.GetValueTitle(CardType::Shield), "Shield: <size=110%>+4.75%</size>");
    EXPECT_EQ(card.GetValueTitle(CardType::Speed), "Speed: <size=110%>+6%</size>");
}

TEST_F(CardSaveDataTest, AnUnreadableRecordStartsEmptyAndIsOverwritten) {
    // The exclamation mark is not part of the Base64 alphabet. The capture begins before the first
    // handler call, since that call reads the record and logs the error.
    eng::Prefs::SetString(kKey, "garbage!");
    eng::LogCapture capture;
    EXPECT_TRUE(CardSaveDataHandler::I().Cards().empty());
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "not Base64"));

    CardSaveDataHandler::I().GetOrCreate(4);
    EXPECT_EQ(StoredJson(),
              R"({"m_cards":[{"enemyID":4,"healthLvl":0,"damageLvl":0,"shieldLvl":0,"speedLvl":0}]})");
}

// A level outside 0..5 (a hand-edited or foreign record) reads as the nearest level inside, with
// one warning per axis, and the next save stores it so.
TEST_F(CardSaveDataTest, StoredLevelsOutsideTheRangeReadAsTheNearestLevel) {
    BrevantHSaveHelper::SaveText(
        R"({"m_cards":[{"enemyID":1,"healthLvl":9,"damageLvl":-2,"shieldLvl":5,"speedLvl":2147483647}]})",
        CardSaveDataHandler::TAG);
    eng::LogCapture capture;
    CardSaveData& card = CardSaveDataHandler::I().GetOrCreate(1);
    // Three lines for four axes: shield is exactly 5, the top of the range, and so draws no
    // warning.
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "Health level 9, outside 0..5, using 5"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "Damage level -2, outside 0..5, using 0"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "Speed level 2147483647"));
    EXPECT_EQ(card.healthLvl, 5);
    EXPECT_EQ(card.damageLvl, 0);
    EXPECT_EQ(card.shieldLvl, 5);
    EXPECT_EQ(card.speedLvl, 5);
    EXPECT_TRUE(card.IsReachMax(CardType::Health));
    EXPECT_FALSE(card.UpgradeLvlByType(CardType::Health));
    EXPECT_TRUE(card.UpgradeLvlByType(CardType::Damage));
    // Damage was read as 0 from -2, so one upgrade gives 1, and the same save also writes the
    // corrected 5s for health and speed.
    EXPECT_EQ(StoredJson(),
              R"({"m_cards":[{"enemyID":1,"healthLvl":5,"damageLvl":1,"shieldLvl":5,"speedLvl":5}]})");
}

} // namespace
