#pragma once
// The card levels of every unit type the player has met, kept as one enciphered record. Loaded on
// first use and written back after every change; records are never removed.

#include <deque>
#include <memory>

#include "engine/core/StaticReset.h"
#include "game/progress/CardSaveData.h"

namespace Brevant {

class CardSaveDataHandler {
public:
    /// Extension of the record's key ("savedata_bastionblocksfernwick_tavik_card").
    static constexpr const char* TAG = "fernwick_tavik_card";

    /// The process-wide set, loaded on first use (empty when nothing readable is stored).
    static CardSaveDataHandler& I();

    /// The card of that unit type; created with all levels 0 (and saved at once) when missing.
    /// The reference stays valid for the whole process run.
    CardSaveData& GetOrCreate(int enemyID);
    /// Stores the whole set; false (logged) when it could not be written.
    bool Save() const;

    /// Every card, in creation order.
    const std::deque<CardSaveData>& Cards() const { return m_cards; }

private:
    CardSaveDataHandler() = default;
    void Load();

    // A deque, so references handed out by GetOrCreate survive later creations.
    std::deque<CardSaveData> m_cards;

    static std::unique_ptr<CardSaveDataHandler> s_instance;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;
};

} // namespace Brevant
