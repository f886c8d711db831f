#pragma once
// The entry price of each level, and the "level_played" value that marks it
// as new. The life-cash bonus of a level pays the same price.

namespace game {

struct EntryGate {
    int new_marker;  // "level_played" equals this while the level was never entered
    int price;       // life cash needed to enter it the first time
};

/// The gate of a level number, or null outside 2 … 9.
inline const EntryGate* entry_gate_for(int level) {
    static const EntryGate gates[] = {{0, 10000}, {1, 10000}, {2, 20000}, {3, 30000},
                                      {4, 40000}, {5, 50000}, {6, 70000}, {7, 90000}};
    if (level < 2 || level > 9) return nullptr;
    return &gates[level - 2];
}

}  // namespace game
