// The save codec's reader: any stored text deciphers or is refused, never crashes; and whatever
// is enciphered deciphers to itself (less a leading byte-order mark), also after one of its characters was damaged (refused or
// read, but no crash).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzQuiet.h"
#include "helpers/BrevantHSaveHelper.h"

using Brevant::BrevantHSaveHelper;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietLog();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view password = BrevantHSaveHelper::DEFAULT_PASSWORD;
    std::string plain;
    BrevantHSaveHelper::TryDecrypt(input, password, plain);

    BrevantHSaveHelper::Iv iv{};
    std::memcpy(iv.data(), data, std::min(size, iv.size()));
    const std::optional<std::string> stored = BrevantHSaveHelper::EncryptWithIv(input, password, iv);
    if (!stored) std::abort();
    // The reader drops a leading byte-order mark, as text written elsewhere may carry one.
    const std::string_view expected = input.starts_with("\xEF\xBB\xBF") ? input.substr(3) : input;
    if (!BrevantHSaveHelper::TryDecrypt(*stored, password, plain) || plain != expected) std::abort();

    std::string damaged = *stored;
    if (!damaged.empty() && size > 0) {
        damaged[data[0] % damaged.size()] ^= static_cast<char>(size | 1);
        BrevantHSaveHelper::TryDecrypt(damaged, password, plain);
    }
    return 0;
}
