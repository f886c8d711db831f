#pragma once
// The entry gate of a level scene, keyed by its `current_Level` C: the level
// is new while "level_played" equals C - 2, and its first entry asks for the
// entry price of level C - 1 in the level table. The life-cash bonus of a
// level pays the same price.

#include <optional>

#include "game/common/level_table.h"

namespace game {

struct EntryGate {
    int new_marker;  // "level_played" equals this while the level was never entered
    int price;       // life cash needed to enter it the first time
};

/// The gate of a `current_Level`, or none outside 2 … the number of levels.
inline std::optional<EntryGate> entry_gate_for(int current_level) {
    if (current_level < 2 || current_level > levels().count()) return std::nullopt;
    return EntryGate{current_level - 2, levels().find(current_level - 1)->entry_price};
}

}  // namespace game
