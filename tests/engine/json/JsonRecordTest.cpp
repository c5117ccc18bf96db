#include "engine/json/JsonRecord.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace jsontest {

enum class Suit { Hearts = 0, Spades = 3 };

struct Tag {
    std::string m_label;
    int m_weight = 0;
};
ENG_JSON_RECORD(Tag, m_label, m_weight)

struct Everything {
    bool m_flag = false;
    int m_int = 0;
    std::int64_t m_big = 0;
    std::uint8_t m_byte = 0;
    float m_float = 0.0f;
    double m_double = 0.0;
    std::string m_text;
    Suit m_suit = Suit::Hearts;
    std::vector<int> m_ints;
    std::vector<float> m_floats;
    std::vector<std::string> m_names;
    std::vector<bool> m_bits;
    Tag m_tag;
    std::vector<Tag> m_tags;
    std::vector<std::vector<int>> m_grid;
};
ENG_JSON_RECORD(Everything, m_flag, m_int, m_big, m_byte, m_float, m_double, m_text, m_suit, m_ints, m_floats,
                m_names, m_bits, m_tag, m_tags, m_grid)

struct CardSaveData {
    int m_id = 0;
    int m_level = 0;
    float m_scale = 1.0f;
    std::string m_name;
    std::vector<int> m_list;
};
ENG_JSON_RECORD(CardSaveData, m_id, m_level, m_scale, m_name, m_list)

struct OneFloat {
    float m_value = 0.0f;
};
ENG_JSON_RECORD(OneFloat, m_value)

struct Empty {};
ENG_JSON_RECORD(Empty)

struct Deck {
    std::string m_owner;
    CardSaveData m_top;
    std::vector<CardSaveData> m_cards;
};
ENG_JSON_RECORD(Deck, m_owner, m_top, m_cards)

bool operator==(const Tag& a, const Tag& b) { return a.m_label == b.m_label && a.m_weight == b.m_weight; }
bool operator==(const CardSaveData& a, const CardSaveData& b) {
    return a.m_id == b.m_id && a.m_level == b.m_level &&
           std::memcmp(&a.m_scale, &b.m_scale, sizeof(float)) == 0 && a.m_name == b.m_name &&
           a.m_list == b.m_list;
}

std::uint32_t Bits(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST(JsonRecord, WritesEveryKindOfFieldInDeclarationOrderWithoutWhiteSpace) {
    Everything e;
    e.m_flag = true;
    e.m_int = -42;
    e.m_big = std::numeric_limits<std::int64_t>::min();
    e.m_byte = 255;
    e.m_float = 0.1f;
    e.m_double = 0.1;
    e.m_text = "say \"hi\"\n\xC3\xA9";
    e.m_suit = Suit::Spades;
    e.m_ints = {1, 2};
    e.m_floats = {4.0f, 0.175f};
    e.m_names = {"a", ""};
    e.m_bits = {true, false};
    e.m_tag = {"gold", 7};
    e.m_tags = {{"x", 1}, {"y", 2}};
    e.m_grid = {{1}, {}};

    EXPECT_EQ(eng::ToJson(e), R"({"m_flag":true,"m_int":-42,"m_big":-9223372036854775808,"m_byte":255,)"
                              R"("m_float":0.1,"m_double":0.1,"m_text":"say \"hi\"\n)"
                              "\xC3\xA9"
                              R"(","m_suit":3,"m_ints":[1,2],"m_floats":[4.0,0.175],"m_names":["a",""],)"
                              R"("m_bits":[true,false],"m_tag":{"m_label":"gold","m_weight":7},)"
                              R"("m_tags":[{"m_label":"x","m_weight":1},{"m_label":"y","m_weight":2}],)"
                              R"("m_grid":[[1],[]]})");

    const auto back = eng::FromJson<Everything>(eng::ToJson(e));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(eng::ToJson(*back), eng::ToJson(e));
    EXPECT_EQ(back->m_big, e.m_big);
    EXPECT_EQ(back->m_suit, Suit::Spades);
    EXPECT_EQ(back->m_bits, e.m_bits);
}

TEST(JsonRecord, TheExampleRecordHasTheDocumentedForm) {
    CardSaveData card;
    card.m_id = 3;
    card.m_level = 1;
    card.m_scale = 1.5f;
    card.m_name = "x";
    card.m_list = {1, 2};
    EXPECT_EQ(eng::ToJson(card), R"({"m_id":3,"m_level":1,"m_scale":1.5,"m_name":"x","m_list":[1,2]})");
}

TEST(JsonRecord, FloatsAreWrittenShortestAndReadBackBitExact) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.175f, "0.175"},
        {4.75f, "4.75"},
        {4.0f, "4.0"},
        {1.0f / 3.0f, "0.33333334"},
        {1e-7f, "1e-07"},
        {FLT_MAX, "3.4028235e+38"},
        {-FLT_MAX, "-3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {16777217.0f, "16777216.0"},
        {-0.0f, "-0.0"},
        {0.1965f, "0.1965"},
        {0.39f, "0.39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = eng::ToJson(OneFloat{c.value});
        EXPECT_EQ(text, std::string(R"({"m_value":)") + c.text + "}");
        const auto back = eng::FromJson<OneFloat>(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(Bits(back->m_value), Bits(c.value));
    }
}

TEST(JsonRecord, NonFiniteFloatsAreWrittenAsZeroWithAWarning) {
    const float cases[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float value : cases) {
        SCOPED_TRACE(value);
        eng::LogCapture log;
        EXPECT_EQ(eng::ToJson(OneFloat{value}), R"({"m_value":0})");
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "m_value"));
    }
}

TEST(JsonRecord, MissingFieldsKeepDefaultsAndUnknownKeysAreIgnored) {
    eng::LogCapture log;
    const auto card = eng::FromJson<CardSaveData>(
        R"({"m_level":5,"m_unknown":[1,{"deep":true}],"m_name":"kept","extra":null})");
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->m_id, 0);
    EXPECT_EQ(card->m_level, 5);
    EXPECT_EQ(card->m_scale, 1.0f);
    EXPECT_EQ(card->m_name, "kept");
    EXPECT_TRUE(card->m_list.empty());
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(eng::ToJson(Empty{}), "{}");
    EXPECT_TRUE(eng::FromJson<Empty>(R"({"a":1})").has_value());

    const auto empty = eng::FromJson<CardSaveData>("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, CardSaveData{});
}

TEST(JsonRecord, ReadingIntoAnExistingRecordKeepsItsValuesForMissingFields) {
    CardSaveData card;
    card.m_id = 9;
    card.m_name = "old";
    card.m_list = {7};
    EXPECT_TRUE(eng::FromJson(R"({"m_level":2,"m_name":"new"})", card));
    EXPECT_EQ(card.m_id, 9);
    EXPECT_EQ(card.m_level, 2);
    EXPECT_EQ(card.m_name, "new");
    EXPECT_EQ(card.m_list, std::vector<int>{7});
}

TEST(JsonRecord, AFieldOfTheWrongTypeKeepsItsValueAndIsLogged) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"m_id":"3"})", "m_id"},         {R"({"m_id":3.5})", "m_id"},
        {R"({"m_id":true})", "m_id"},        {R"({"m_id":null})", "m_id"},
        {R"({"m_id":4294967296})", "m_id"},  {R"({"m_scale":"1.5"})", "m_scale"},
        {R"({"m_scale":1e39})", "m_scale"},  {R"({"m_name":12})", "m_name"},
        {R"({"m_list":{"0":1}})", "m_list"}, {R"({"m_list":[1,"two",3]})", "m_list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::LogCapture log;
        CardSaveData card;
        card.m_id = 11;
        card.m_scale = 2.5f;
        card.m_name = "same";
        card.m_list = {5};
        ASSERT_TRUE(eng::FromJson(c.text, card));
        EXPECT_EQ(card.m_id, 11);
        EXPECT_EQ(card.m_scale, 2.5f);
        EXPECT_EQ(card.m_name, "same");
        EXPECT_EQ(card.m_list, std::vector<int>{5});
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.field));
    }

    // The other fields of the same text still read.
    eng::LogCapture log;
    const auto card = eng::FromJson<CardSaveData>(R"({"m_id":"x","m_level":4})");
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->m_id, 0);
    EXPECT_EQ(card->m_level, 4);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "'m_id'"));

    // Whole numbers are fine for float fields; a nested record of the wrong type keeps its values.
    log.Clear();
    const auto deck = eng::FromJson<Deck>(R"({"m_top":[1],"m_cards":[{"m_scale":2}]})");
    ASSERT_TRUE(deck.has_value());
    EXPECT_EQ(deck->m_top, CardSaveData{});
    ASSERT_EQ(deck->m_cards.size(), 1u);
    EXPECT_EQ(deck->m_cards[0].m_scale, 2.0f);
    ASSERT_EQ(log.Lines().size(), 1u) << "only the nested record is of the wrong type";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "'m_top'"));
}

TEST(JsonRecord, TextThatIsNotARecordReadsAsAbsentWithAWarning) {
    const char* cases[] = {
        "",          "{", "nul", "[1,2]", R"({"m_id":})", "3", "\"text\"", "null", R"({"m_id":1} trailing)",
        "{'m_id':1}"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        eng::LogCapture log;
        EXPECT_FALSE(eng::FromJson<CardSaveData>(text).has_value());
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "could not parse"));

        CardSaveData card;
        card.m_id = 8;
        EXPECT_FALSE(eng::FromJson(text, card));
        EXPECT_EQ(card.m_id, 8);
    }
}

TEST(JsonRecord, NestedRecordsAndVectorsOfRecordsRoundTrip) {
    Deck deck;
    deck.m_owner = "p1";
    deck.m_top = {1, 2, 0.5f, "top", {3}};
    deck.m_cards = {{4, 5, 0.1f, "a", {}}, {6, 7, 1.0f / 3.0f, "b", {8, 9}}};

    const std::string text = eng::ToJson(deck);
    EXPECT_EQ(text,
              R"({"m_owner":"p1","m_top":{"m_id":1,"m_level":2,"m_scale":0.5,"m_name":"top","m_list":[3]},)"
              R"("m_cards":[{"m_id":4,"m_level":5,"m_scale":0.1,"m_name":"a","m_list":[]},)"
              R"({"m_id":6,"m_level":7,"m_scale":0.33333334,"m_name":"b","m_list":[8,9]}]})");

    const auto back = eng::FromJson<Deck>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->m_owner, "p1");
    EXPECT_EQ(back->m_top, deck.m_top);
    EXPECT_EQ(back->m_cards, deck.m_cards);

    // Elements of a list of records start from the record's defaults.
    const auto partial = eng::FromJson<Deck>(R"({"m_cards":[{"m_id":1},{}]})");
    ASSERT_TRUE(partial.has_value());
    ASSERT_EQ(partial->m_cards.size(), 2u);
    EXPECT_EQ(partial->m_cards[0].m_id, 1);
    EXPECT_EQ(partial->m_cards[1].m_scale, 1.0f);
}

TEST(JsonRecord, InvalidUtf8InAStringIsReplacedNotThrown) {
    eng::LogCapture log;
    CardSaveData card;
    card.m_name = "bad\xFF";
    const std::string text = eng::ToJson(card);
    EXPECT_TRUE(eng::FromJson<CardSaveData>(text).has_value());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "UTF-8"));
}

} // namespace jsontest
