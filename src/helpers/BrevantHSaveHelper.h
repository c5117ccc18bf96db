#pragma once
// Enciphered JSON records in the preferences store. A stored value is
//     Base64( IV[8] | DES-CBC-PKCS7( utf8(json), key = PBKDF2-HMAC-SHA1(password, IV, 5)[0..8) ) )
// with a fresh random IV per save, so the same record never stores the same text twice.
// Stateless apart from the password setting; reading never throws: anything unreadable is logged
// and reads as absent, and the next save overwrites it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"

namespace Brevant {

class BrevantHSaveHelper {
public:
    /// Head of every record key.
    static constexpr const char* SAVE_FILE_NAME = "savedata_";
    /// The password records are enciphered with unless SetPassword changed it.
    static constexpr const char* DEFAULT_PASSWORD = "73901846252";
    /// PBKDF2 iteration count.
    static constexpr int Iterations = 5;
    /// Size of the IV (and salt) and of a DES block, in bytes.
    static constexpr std::size_t IV_SIZE = 8;

    using Iv = std::array<std::uint8_t, IV_SIZE>;

    /// The password used by Save and Load (DEFAULT_PASSWORD until changed).
    static const std::string& GetPassword();
    /// Replaces the password; records written with another password no longer load.
    static void SetPassword(std::string password);

    /// "savedata_" + the product name without spaces, lower-cased ("savedata_bastionblocks").
    static std::string GetSaveFile();
    /// GetSaveFile() + extend: the preferences key of a record.
    static std::string GetRecordKey(std::string_view extend);

    /// Stores the record's JSON enciphered under GetRecordKey(extend); false (logged) on failure.
    template <eng::JsonRecord T>
    static bool Save(const T& record, std::string_view extend) {
        return SaveText(eng::ToJson(record), extend);
    }
    /// Stores "no record": the enciphered empty text, which loads as nothing.
    static bool SaveEmpty(std::string_view extend) { return SaveText("", extend); }
    /// Stores already serialised JSON text enciphered under GetRecordKey(extend).
    static bool SaveText(std::string_view plainText, std::string_view extend);

    /// The record stored under GetRecordKey(extend), or nothing when it is absent, empty or
    /// unreadable (each case logged).
    template <eng::JsonRecord T>
    static std::optional<T> Load(std::string_view extend) {
        std::optional<std::string> text = LoadText(extend);
        if (!text || text->empty()) return std::nullopt;
        return eng::FromJson<T>(*text);
    }
    /// The deciphered text stored under GetRecordKey(extend); nothing when absent or unreadable.
    static std::optional<std::string> LoadText(std::string_view extend);

    /// The stored form of plainText with a fresh random IV; nothing (logged) when the password is
    /// empty or no random source is available.
    static std::optional<std::string> Encrypt(std::string_view plainText, std::string_view password);
    /// The stored form with the given IV (deterministic; for reference vectors and tools).
    static std::optional<std::string> EncryptWithIv(std::string_view plainText, std::string_view password,
                                                    const Iv& iv);
    /// Deciphers a stored value into plainText; false (plainText empty, cause logged) when it is
    /// empty, not Base64, too short, of another password or damaged.
    static bool TryDecrypt(std::string_view cipherText, std::string_view password, std::string& plainText);
};

} // namespace Brevant
