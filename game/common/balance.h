#pragma once
// Balances (cash, life cash) are 32-bit. Additions saturate at the int32
// limits instead of overflowing.

#include <cstdint>
#include <limits>

namespace game {

inline int add_balance(int balance, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace game
