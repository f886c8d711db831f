// Balance additions saturate at the 32-bit limits.
#include <gtest/gtest.h>

#include <limits>

#include "game/common/balance.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(BalanceTest, AddBalanceSaturatesAtBothLimits) {
    struct Case {
        int balance;
        int amount;
        int expected;
    };
    // The pairs straddle each limit by one: kMax - 5000 plus 5000 lands on kMax exactly, while
    // kMax - 4999 plus 5000 would be kMax + 1 and is held at kMax. kMax plus kMin is -1, with
    // nothing to saturate.
    const Case cases[] = {
        {1000, 5000, 6000},
        {kMax - 5000, 5000, kMax},
        {kMax - 4999, 5000, kMax},
        {kMax, kMax, kMax},
        {kMin + 5000, -5000, kMin},
        {kMin + 4999, -5000, kMin},
        {kMin, kMin, kMin},
        {kMax, kMin, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.amount);
        EXPECT_EQ(game::add_balance(c.balance, c.amount), c.expected);
    }
}

}  // namespace
