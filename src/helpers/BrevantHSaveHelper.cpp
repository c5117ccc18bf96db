#include "helpers/BrevantHSaveHelper.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/pbkdf2.h>
#include <sys/random.h>
#ifdef __EMSCRIPTEN__
#include <unistd.h>
#include <algorithm>
#endif

#include "engine/core/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Brevant {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string& PasswordSetting() {
    static std::string password = BrevantHSaveHelper::DEFAULT_PASSWORD;
    return password;
}

// The IV must be unpredictable, so it comes from the kernel, never from the game's seeded generator.
bool FillRandom(std::uint8_t* out, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
#ifdef __EMSCRIPTEN__
        // The browser's crypto source, at most 256 bytes a call.
        const std::size_t ask = std::min<std::size_t>(size - filled, 256);
        const ssize_t got = getentropy(out + filled, ask) == 0 ? static_cast<ssize_t>(ask) : -1;
#else
        const ssize_t got = getrandom(out + filled, size - filled, 0);
#endif
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    if (filled == size) return true;

    std::FILE* urandom = std::fopen("/dev/urandom", "rb");
    if (urandom == nullptr) return false;
    const std::size_t read = std::fread(out, 1, size, urandom);
    std::fclose(urandom);
    return read == size;
}

struct DesKey {
    des_ctx ctx;
};

// Parity bits are ignored by Nettle (as by every DES); a weak key only makes des_set_key return 0
// while the schedule is still set up. PBKDF2 output hits one of the 16 weak or semi-weak keys with
// odds of 2^-52, and refusing it would make that one save unreadable, so it is used like any other.
DesKey DeriveKey(std::string_view password, const std::uint8_t* salt) {
    std::uint8_t key[DES_KEY_SIZE];
    pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()),
                     BrevantHSaveHelper::Iterations, BrevantHSaveHelper::IV_SIZE, salt, sizeof key, key);
    DesKey k;
    des_set_key(&k.ctx, key);
    return k;
}

void DesEncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void DesDecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

std::string EncodeBase64(const Bytes& bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

// Standard alphabet with padding; Nettle skips white space the way most Base64 readers do.
std::optional<Bytes> DecodeBase64(std::string_view text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    Bytes bytes(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = 0;
    if (!base64_decode_update(&ctx, &length, bytes.data(), text.size(), text.data()) ||
        !base64_decode_final(&ctx))
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

void DecryptFailed(std::string_view why) {
    eng::Log::Error(std::string("SaveHelper: cannot decrypt the stored text: ") + std::string(why));
}

} // namespace

const std::string& BrevantHSaveHelper::GetPassword() { return PasswordSetting(); }

void BrevantHSaveHelper::SetPassword(std::string password) { PasswordSetting() = std::move(password); }

std::string BrevantHSaveHelper::GetSaveFile() {
    std::string name = SAVE_FILE_NAME;
    for (const char ch : eng::AppSettings::ProductName()) {
        if (ch == ' ') continue;
        name += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return name;
}

std::string BrevantHSaveHelper::GetRecordKey(std::string_view extend) {
    std::string key = GetSaveFile();
    key += extend;
    return key;
}

bool BrevantHSaveHelper::SaveText(std::string_view plainText, std::string_view extend) {
    const std::string key = GetRecordKey(extend);
    std::optional<std::string> stored = Encrypt(plainText, GetPassword());
    if (!stored) {
        eng::Log::Error("SaveHelper: record " + key + " was not saved");
        return false;
    }
    eng::Prefs::SetString(key, *stored);
    return true;
}

std::optional<std::string> BrevantHSaveHelper::LoadText(std::string_view extend) {
    const std::string key = GetRecordKey(extend);
    const std::string stored = eng::Prefs::GetString(key, "");
    if (stored.empty()) {
        eng::Log::Info("First load game m_data!");
        return std::nullopt;
    }
    std::string plain;
    if (!TryDecrypt(stored, GetPassword(), plain)) {
        eng::Log::Warning("SaveHelper: record " + key + " is unreadable and counts as absent");
        return std::nullopt;
    }
    return plain;
}

std::optional<std::string> BrevantHSaveHelper::Encrypt(std::string_view plainText,
                                                       std::string_view password) {
    Iv iv{};
    if (!FillRandom(iv.data(), iv.size())) {
        eng::Log::Error("SaveHelper: no random source for the IV");
        return std::nullopt;
    }
    return EncryptWithIv(plainText, password, iv);
}

std::optional<std::string> BrevantHSaveHelper::EncryptWithIv(std::string_view plainText,
                                                             std::string_view password, const Iv& iv) {
    if (password.empty()) {
        eng::Log::Error("SaveHelper: password NULL");
        return std::nullopt;
    }
    // PKCS#7: always 1..8 bytes of padding, so an empty text still makes one block.
    const std::size_t pad = DES_BLOCK_SIZE - plainText.size() % DES_BLOCK_SIZE;
    Bytes plain(plainText.begin(), plainText.end());
    plain.insert(plain.end(), pad, static_cast<std::uint8_t>(pad));

    Bytes out(IV_SIZE + plain.size());
    std::memcpy(out.data(), iv.data(), IV_SIZE);
    const DesKey key = DeriveKey(password, iv.data());
    std::uint8_t chain[DES_BLOCK_SIZE];
    std::memcpy(chain, iv.data(), DES_BLOCK_SIZE);
    cbc_encrypt(&key.ctx, DesEncryptBlocks, DES_BLOCK_SIZE, chain, plain.size(), out.data() + IV_SIZE,
                plain.data());
    return EncodeBase64(out);
}

bool BrevantHSaveHelper::TryDecrypt(std::string_view cipherText, std::string_view password,
                                    std::string& plainText) {
    plainText.clear();
    if (cipherText.empty() || password.empty()) {
        DecryptFailed(cipherText.empty() ? "empty text" : "no password");
        return false;
    }
    std::optional<Bytes> raw = DecodeBase64(cipherText);
    if (!raw) {
        DecryptFailed("not Base64");
        return false;
    }
    if (raw->size() < IV_SIZE + DES_BLOCK_SIZE || (raw->size() - IV_SIZE) % DES_BLOCK_SIZE != 0) {
        DecryptFailed("too short or not whole blocks (" + std::to_string(raw->size()) + " bytes)");
        return false;
    }

    const std::size_t length = raw->size() - IV_SIZE;
    Bytes plain(length);
    const DesKey key = DeriveKey(password, raw->data());
    std::uint8_t chain[DES_BLOCK_SIZE];
    std::memcpy(chain, raw->data(), DES_BLOCK_SIZE);
    cbc_decrypt(&key.ctx, DesDecryptBlocks, DES_BLOCK_SIZE, chain, length, plain.data(),
                raw->data() + IV_SIZE);

    // A wrong password or damaged data shows up here, as padding that does not check out.
    const std::uint8_t pad = plain.back();
    bool padOk = pad >= 1 && pad <= DES_BLOCK_SIZE;
    for (std::size_t k = 0; padOk && k < pad; ++k) padOk = plain[length - 1 - k] == pad;
    if (!padOk) {
        DecryptFailed("bad padding (wrong password or damaged data)");
        return false;
    }

    std::size_t begin = 0;
    const std::size_t end = length - pad;
    if (end >= 3 && plain[0] == 0xEF && plain[1] == 0xBB && plain[2] == 0xBF) begin = 3;
    plainText.assign(reinterpret_cast<const char*>(plain.data()) + begin, end - begin);
    return true;
}

} // namespace Brevant
