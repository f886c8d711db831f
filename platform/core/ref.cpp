/*
 * Issues the slot and generation pairs that let a handle notice its target is gone. For example,
 * slot 0 has generation 1 for its first object, 2 once that is destroyed and 3 for the next, so a
 * handle that stored 1 no longer matches.
 */
#include "platform/core/ref.h"

#include <vector>

namespace av {
namespace {

// Generation per slot; a slot's generation is odd while it is in use.
struct SlotTable {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free_slots;
};

// Built on first use, so a Tracked made during static initialisation already finds the table.
SlotTable& slot_table() {
    static SlotTable table;
    return table;
}

}  // namespace

Tracked::Tracked() {
    SlotTable& t = slot_table();
    if (t.free_slots.empty()) {
        slot_ = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(1);
    } else {
        slot_ = t.free_slots.back();
        t.free_slots.pop_back();
        ++t.generations[slot_];
    }
    generation_ = t.generations[slot_];
}

Tracked::~Tracked() {
    SlotTable& t = slot_table();
    ++t.generations[slot_];
    t.free_slots.push_back(slot_);
}

bool Tracked::is_alive(std::uint32_t slot, std::uint32_t generation) {
    const SlotTable& t = slot_table();
    return slot < t.generations.size() && t.generations[slot] == generation;
}

}  // namespace av
