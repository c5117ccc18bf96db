// The JSON records the store keeps: the board, the card levels and the daily mission. Any text
// reads as a record or as nothing; a record that was read writes back to text that reads to the
// very same record.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzQuiet.h"
#include "engine/json/JsonRecord.h"
#include "game/grid/GridData.h"
#include "game/progress/CardSaveData.h"
#include "game/task/BrevantGMissionDesc.h"

namespace {

// The card set as the card store keeps it: {"m_cards":[{...},...]}.
struct CardSet {
    std::vector<Brevant::CardSaveData> m_cards;
};
ENG_JSON_RECORD(CardSet, m_cards)

template <class T>
void ReadWriteRead(std::string_view text) {
    const std::optional<T> record = eng::FromJson<T>(text);
    if (!record) return;
    const std::string written = eng::ToJson(*record);
    const std::optional<T> again = eng::FromJson<T>(written);
    if (!again || eng::ToJson(*again) != written) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadWriteRead<Brevant::GridData>(text);
    ReadWriteRead<CardSet>(text);
    ReadWriteRead<Brevant::CardSaveData>(text);
    ReadWriteRead<Brevant::BrevantGMissionDesc>(text);
    return 0;
}
