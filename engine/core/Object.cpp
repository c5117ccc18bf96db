#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {

struct Table {
    std::vector<ObjectTable::Entry> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Table& GetTable() {
    static auto* table = new Table(); // outlives every object, even at exit
    return *table;
}

} // namespace

Object::Object() { ObjectTable::Register(this, m_slot, m_generation); }

Object::~Object() { ObjectTable::Unregister(m_slot); }

std::size_t ObjectTable::LiveCount() { return GetTable().live; }

void ObjectTable::Register(Object* object, std::uint32_t& slot, std::uint32_t& generation) {
    auto& table = GetTable();
    if (!table.freeSlots.empty()) {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
        s_entries = table.slots.data();
        s_count = table.slots.size();
    }
    table.slots[slot].object = object;
    generation = table.slots[slot].generation;
    ++table.live;
}

void ObjectTable::Unregister(std::uint32_t slot) {
    auto& table = GetTable();
    if (slot >= table.slots.size()) return;
    auto& entry = table.slots[slot];
    entry.object = nullptr;
    ++entry.generation; // every Ref to the old occupant is stale from now on
    if (entry.generation == 0) entry.generation = 1;
    table.freeSlots.push_back(slot);
    --table.live;
}

} // namespace eng
