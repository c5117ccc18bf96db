// The enciphered record codec: its stored format (checked against vectors made by an independent
// reference built on hashlib and openssl), record round trips and every way a stored value can be
// unreadable.

#include <nettle/base64.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/Prefs.h"
#include "helpers/BrevantHSaveHelper.h"
#include "support/EngineFixture.h"

namespace save_helper_test {

// Covers a number, a text and a list. The defaulted comparison lets the tests compare a loaded
// record as a whole.
struct SampleRecord {
    int m_id = 0;
    std::string m_name;
    std::vector<int> m_list;
    bool operator==(const SampleRecord&) const = default;
};
// The fields appear in the stored JSON in the order listed here, which the round-trip test
// compares character by character.
ENG_JSON_RECORD(SampleRecord, m_id, m_name, m_list)

} // namespace save_helper_test

namespace {

using Brevant::BrevantHSaveHelper;
using save_helper_test::SampleRecord;

// Eight bytes, one cipher block. Fixing them makes the output repeatable, and it is why each
// stored text below begins with the same ten Base64 characters.
constexpr BrevantHSaveHelper::Iv kFixedIv = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr const char* kExt = "fernwick_tavik_test";
// The key that kExt leads to while the product name is the one set in SetUp. Change either and the
// direct reads of Prefs look in the wrong place.
constexpr const char* kKey = "savedata_bastionblocksfernwick_tavik_test";

// Made with: python3 shared/tools/codec_vector.py encrypt '<plain>' [0001020304050607 [password]]
struct Vector {
    const char* name;
    std::string plain;
    const char* password;
    // Base64 of the IV followed by the enciphered blocks.
    const char* stored;
};
// The unreadable-values test picks entries 0 and 5 by position, so new vectors belong at the end.
const Vector kVectors[] = {
    {"mission record", R"({"m_type":2,"m_index":1,"m_targetAmount":6,"m_currAmount":0})", "73901846252",
     "AAECAwQFBget0oyLvtz+1vw7eDbmM15VjG4Ix6oxH9OBUV1i9L1xRI1wOiZipzNyptpYq4fn4Gxt9rEABifUE/X0LGy2Snob"},
    {"card set", R"({"m_cards":[{"enemyID":0,"healthLvl":0,"damageLvl":2,"shieldLvl":0,"speedLvl":0}]})",
     "73901846252",
     "AAECAwQFBgffYXLjTFFsGtxU0JKASOUpJKHq4uSk6OGOPKOGqvZyzAk8tUH4frwr3F/JwH3xWxz63frypoapmqSMwKnLJPH"
     "IL0RbgizbvfkcIRRFlwvAx9OOoptQOd1U"},
    // An empty text is one block of padding: 16 bytes with the IV.
    {"empty text", "", "73901846252", "AAECAwQFBgeL+jqI9VKYRQ=="},
    // A whole block of text gets a whole block of padding.
    {"one full block", "12345678", "73901846252", "AAECAwQFBgfKHRx+FO5ICqRQRVo5s3v1"},
    {"non-ASCII text", "{\"name\":\"Ch\xC3\xA2teau\"}", "73901846252",
     "AAECAwQFBgduWpLg8dAvHMsPAEsUxcZvmGay1TAUV8k="},
    {"other password", R"({"a":1})", "otherpass", "AAGRAjGYOeiFRtyRvB2RQR=="},
};

// Decodes with nettle directly, so that the tests can look at the stored bytes without going
// through the helper. The macro gives an upper bound for the buffer, which is cut to the real
// length afterwards. It uses expectations because a fatal assertion cannot return from a function
// that has a result.
std::vector<std::uint8_t> Base64Decode(const std::string& text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = 0;
    EXPECT_TRUE(base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()));
    // Fails when the text stops in the middle of a group, which the update call alone does not
    // report.
    EXPECT_TRUE(base64_decode_final(&ctx));
    out.resize(length);
    return out;
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    // The raw encoder writes the = padding but no terminating zero, so this size is exact: 20
    // bytes become 28 characters.
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

class SaveHelperTest : public testing_support::EngineTest {
protected:
    // The password and product name are static settings that outlive a test, so both start from
    // known values here and are restored in TearDown. Prefs are held in memory, which keeps the
    // tests away from stored data.
    void SetUp() override {
        EngineTest::SetUp();
        eng::Prefs::OpenInMemory();
        m_oldProduct = eng::AppSettings::ProductName();
        eng::AppSettings::SetProductName("Bastion Blocks");
        BrevantHSaveHelper::SetPassword(BrevantHSaveHelper::DEFAULT_PASSWORD);
    }
    void TearDown() override {
        BrevantHSaveHelper::SetPassword(BrevantHSaveHelper::DEFAULT_PASSWORD);
        eng::AppSettings::SetProductName(m_oldProduct);
        EngineTest::TearDown();
    }

private:
    std::string m_oldProduct;
};

TEST_F(SaveHelperTest, KeyIsHeadPlusProductWithoutSpacesLowerCasedPlusExtension) {
    struct Case {
        const char* product;
        const char* extend;
        const char* key;
    };
    // The row with spaces around and between the letters shows that each space is dropped, not
    // just the outer ones. The extension is appended as it stands.
    const Case cases[] = {
        {"My Game", "x", "savedata_mygamex"},
        {"Bastion Blocks", "", "savedata_bastionblocks"},
        {"Bastion Blocks", "fernwick_tavik_card", "savedata_bastionblocksfernwick_tavik_card"},
        {"Bastion Blocks", "fernwick_tavik_mission_", "savedata_bastionblocksfernwick_tavik_mission_"},
        {" A  B ", "", "savedata_ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product + std::string(" + ") + c.extend);
        eng::AppSettings::SetProductName(c.product);
        EXPECT_EQ(BrevantHSaveHelper::GetRecordKey(c.extend), c.key);
    }
    // The loop left another product name behind, and GetSaveFile, the key without an extension,
    // depends on it.
    eng::AppSettings::SetProductName("Bastion Blocks");
    EXPECT_EQ(BrevantHSaveHelper::GetSaveFile(), "savedata_bastionblocks");
}

TEST_F(SaveHelperTest, MatchesTheReferenceVectorsBothWays) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(BrevantHSaveHelper::EncryptWithIv(v.plain, v.password, kFixedIv), v.stored);
        // Starts with old content to show that the output is replaced rather than appended to.
        std::string plain = "stale";
        EXPECT_TRUE(BrevantHSaveHelper::TryDecrypt(v.stored, v.password, plain));
        EXPECT_EQ(plain, v.plain);
        // Always IV + at least one block, in whole blocks.
        const std::size_t size = Base64Decode(v.stored).size();
        // The division rounds down and one block is added for padding: 0 characters give 8 + 8 =
        // 16 bytes, 7 also give 16, and 8 give 8 + 16 = 24.
        EXPECT_EQ(size, 8 + (v.plain.size() / 8 + 1) * 8);
    }
}

TEST_F(SaveHelperTest, RecordsRoundTripWithAFreshIvPerSave) {
    const SampleRecord record{7, "Knight", {1, 2, 3}};
    ASSERT_TRUE(BrevantHSaveHelper::Save(record, kExt));
    const std::string first = eng::Prefs::GetString(kKey);
    EXPECT_EQ(BrevantHSaveHelper::Load<SampleRecord>(kExt), record);

    ASSERT_TRUE(BrevantHSaveHelper::Save(record, kExt));
    const std::string second = eng::Prefs::GetString(kKey);
    EXPECT_NE(first, second);
    const std::vector<std::uint8_t> a = Base64Decode(first), b = Base64Decode(second);
    // The first 8 bytes are the IV. Comparing only them matters, because the whole texts would
    // differ for other reasons as well.
    EXPECT_FALSE(std::equal(a.begin(), a.begin() + 8, b.begin())) << "the IV was reused";
    EXPECT_EQ(BrevantHSaveHelper::Load<SampleRecord>(kExt), record);

    // What is stored is exactly the record's JSON, under the default password.
    std::string plain;
    ASSERT_TRUE(BrevantHSaveHelper::TryDecrypt(second, "73901846252", plain));
    EXPECT_EQ(plain, R"({"m_id":7,"m_name":"Knight","m_list":[1,2,3]})");

    // "No record" is the enciphered empty text: 16 bytes, and it loads as nothing.
    ASSERT_TRUE(BrevantHSaveHelper::SaveEmpty(kExt));
    EXPECT_EQ(Base64Decode(eng::Prefs::GetString(kKey)).size(), 16u);
    EXPECT_EQ(BrevantHSaveHelper::LoadText(kExt), "");
    EXPECT_EQ(BrevantHSaveHelper::Load<SampleRecord>(kExt), std::nullopt);
}

TEST_F(SaveHelperTest, ThePasswordIsASetting) {
    BrevantHSaveHelper::SetPassword("another secret");
    const SampleRecord record{1, "a", {}};
    ASSERT_TRUE(BrevantHSaveHelper::Save(record, kExt));
    EXPECT_EQ(BrevantHSaveHelper::Load<SampleRecord>(kExt), record);
    std::string plain;
    EXPECT_TRUE(BrevantHSaveHelper::TryDecrypt(eng::Prefs::GetString(kKey), "another secret", plain));

    // An empty password refuses to write and leaves the stored value alone.
    const std::string before = eng::Prefs::GetString(kKey);
    // The setting is cleared after the value was read, so the comparison below can show that the
    // refused save did not touch it.
    BrevantHSaveHelper::SetPassword("");
    eng::LogCapture capture;
    EXPECT_FALSE(BrevantHSaveHelper::Save(record, kExt));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "password NULL"));
    EXPECT_FALSE(capture.Contains("another secret"));
    EXPECT_EQ(eng::Prefs::GetString(kKey), before);
    // With an explicit empty password the refusal shows as an empty optional instead of false.
    EXPECT_EQ(BrevantHSaveHelper::Encrypt("x", ""), std::nullopt);
}

TEST_F(SaveHelperTest, ALeadingByteOrderMarkIsSkipped) {
    // The mark is enciphered as part of the text, so it only comes to light after deciphering. The
    // dereference relies on the password not being empty.
    const std::string stored =
        *BrevantHSaveHelper::EncryptWithIv("\xEF\xBB\xBF{\"m_id\":4}", "73901846252", kFixedIv);
    std::string plain;
    ASSERT_TRUE(BrevantHSaveHelper::TryDecrypt(stored, "73901846252", plain));
    EXPECT_EQ(plain, "{\"m_id\":4}");
}

TEST_F(SaveHelperTest, UnreadableValuesLoadAsNothingWithALogLine) {
    const std::string good = kVectors[0].stored;
    std::vector<std::uint8_t> tampered = Base64Decode(good);
    // Flipping the last byte of the next-to-last block flips the padding byte after deciphering.
    tampered[tampered.size() - 9] ^= 0xFF;
    const std::vector<std::uint8_t> raw = Base64Decode(good);
    // Twenty bytes are the IV plus 12, which is one and a half blocks.
    const std::vector<std::uint8_t> oddLength(raw.begin(), raw.begin() + 20);

    struct Case {
        const char* name;
        std::optional<std::string> stored; // nullopt: no value under the key
        const char* log;
    };
    // Each row stops at a later stage: no value, Base64, length, padding, then JSON. A missing key
    // and an empty value count as a first start rather than as damage. A wrong password is noticed
    // only through the padding, which could match by chance, so that row uses a fixed vector with
    // the same outcome on every run.
    const Case cases[] = {
        {"missing key", std::nullopt, "First load game m_data!"},
        {"empty text", std::string(), "First load game m_data!"},
        {"not Base64", std::string("abc"), "not Base64"},
        {"not Base64 characters", std::string("AAEC$%^&AAECAwQF"), "not Base64"},
        {"URL-safe alphabet", std::string("AAECAwQFBgf_YXLjTFFsGt-U0JKASOUp"), "not Base64"},
        {"too short: three bytes", std::string("AAEC"), "too short"},
        {"too short: IV only", std::string("AAECAwQFBgc="), "too short"},
        {"not whole blocks", Base64Encode(oddLength), "too short"},
        {"wrong password", std::string(kVectors[5].stored), "bad padding"},
        {"tampered last block", Base64Encode(tampered), "bad padding"},
        {"deciphers but is not JSON", *BrevantHSaveHelper::EncryptWithIv("not json", "73901846252", kFixedIv),
         "JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            eng::Prefs::SetString(kKey, *c.stored);
        else
            eng::Prefs::DeleteKey(kKey);
        // Created anew for each row, so a line logged by an earlier row cannot satisfy this one.
        eng::LogCapture capture;
        EXPECT_EQ(BrevantHSaveHelper::Load<SampleRecord>(kExt), std::nullopt);
        EXPECT_TRUE(capture.Contains(c.log)) << "no log line with: " << c.log;
    }

    // TryDecrypt itself: false, an emptied output and an error line for each bad text.
    eng::LogCapture capture;
    // The empty text is an error here, although Load treats an empty stored value as a first
    // start.
    for (const char* bad : {"", "abc", "AAEC", "AAECAwQFBgc="}) {
        SCOPED_TRACE(bad);
        std::string plain = "stale";
        // This capture spans both loops, so the lines of the previous input have to go first.
        capture.Clear();
        EXPECT_FALSE(BrevantHSaveHelper::TryDecrypt(bad, "73901846252", plain));
        EXPECT_EQ(plain, "");
        EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "cannot decrypt"));
    }
    // The second password differs from the right one only in its last digit.
    for (const char* password : {"", "73901846253"}) {
        SCOPED_TRACE(password);
        std::string plain = "stale";
        capture.Clear();
        EXPECT_FALSE(BrevantHSaveHelper::TryDecrypt(good, password, plain));
        EXPECT_EQ(plain, "");
        EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "cannot decrypt"));
    }
}

} // namespace
