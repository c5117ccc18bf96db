/*
 * Keeps the single set of unit cards in memory and mirrors it to the save store. The first call of
 * I() creates the set and loads it, correcting levels that are out of range. After that
 * GetOrCreate hands out references to the live cards, and Save copies them all into one record.
 */
#include "game/progress/CardSaveDataHandler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "helpers/BrevantHSaveHelper.h"

namespace Brevant {
namespace {

// The stored shape of the set: {"m_cards":[{...},...]}.
struct CardSetRecord {
    // The member's name is also the key in the stored JSON, so renaming it would orphan existing
    // saves.
    std::vector<CardSaveData> m_cards;
};
ENG_JSON_RECORD(CardSetRecord, m_cards)

} // namespace

std::unique_ptr<CardSaveDataHandler> CardSaveDataHandler::s_instance;

CardSaveDataHandler& CardSaveDataHandler::I() {
    if (!s_instance) {
        s_instance.reset(new CardSaveDataHandler());
        s_instance->Load();
    }
    return *s_instance;
}

// Dropping the instance also ends every reference taken from GetOrCreate; the next I() loads the
// set again.
const eng::StaticReset CardSaveDataHandler::s_reset("CardSaveDataHandler", [] { s_instance.reset(); });

void CardSaveDataHandler::Load() {
    std::optional<CardSetRecord> stored = BrevantHSaveHelper::Load<CardSetRecord>(TAG);
    if (!stored) return;
    for (CardSaveData& card : stored->m_cards) {
        // A level out of range (a hand-edited or foreign record) reads as the nearest one inside;
        // the next save stores it so.
        for (int type = 0; type < static_cast<int>(CardType::Count); ++type) {
            const int level = card.GetLvlByType(type);
            if (level >= 0 && level <= CardSaveData::MAX_LVL) continue;
            // A level of 9 becomes 5 and one of -2 becomes 0.
            const int fixed = std::clamp(level, 0, CardSaveData::MAX_LVL);
            eng::Log::Warning("CardSaveData: unit " + std::to_string(card.enemyID) + " has " +
                              ToString(static_cast<CardType>(type)) + " level " + std::to_string(level) +
                              ", outside 0.." + std::to_string(CardSaveData::MAX_LVL) + ", using " +
                              std::to_string(fixed));
            card.SetLvlByType(type, fixed);
        }
        m_cards.push_back(card);
    }
}

CardSaveData& CardSaveDataHandler::GetOrCreate(int enemyID) {
    // If a stored set repeats a unit, the first card is the one used.
    for (CardSaveData& card : m_cards)
        if (card.enemyID == enemyID) return card;
    CardSaveData& card = m_cards.emplace_back();
    card.enemyID = enemyID;
    // The id must be set before this save, or the new card would be stored under unit 0.
    Save();
    return card;
}

bool CardSaveDataHandler::Save() const {
    CardSetRecord record;
    record.m_cards.assign(m_cards.begin(), m_cards.end());
    return BrevantHSaveHelper::Save(record, TAG);
}

} // namespace Brevant
