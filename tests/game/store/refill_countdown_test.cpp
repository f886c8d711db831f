// The refill countdown of the life-cash dialog agrees with the refill check:
// it says "ready" exactly when a check would grant, and how much.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/store/RefillCountdown.h"
#include "game/store/refill_period.h"

namespace {

using std::chrono::seconds;

TEST(RefillCountdown, TellsTheWaitUntilTheCheckWouldGrant) {
    struct Case {
        long long since_anchor;
        const char* text;
    };
    const Case cases[] = {
        {0, "Nothing to claim yet. Next refill in 5:30"},
        {329, "Nothing to claim yet. Next refill in 0:01"},  // 5 min 29 s rounds to 5 minutes
        {330, "A refill of 10000 is ready: claim it"},        // 5 min 30 s rounds to 6
        {1020, "A refill of 20000 is ready: claim it"},
        {7200, "A refill of 30000 is ready: claim it"},      // three periods at most
        {-100, "Nothing to claim yet. Next refill in 7:10"},  // clock set back a little
        {-400, "A refill of 10000 is ready: claim it"},       // set back a period: the check still grants
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refill_countdown_text(seconds{c.since_anchor}), c.text) << c.since_anchor;
        // Ready exactly when the check finds a period.
        EXPECT_EQ(game::time_to_next_refill(seconds{c.since_anchor}) == seconds{0},
                  game::refill_periods(seconds{c.since_anchor}) != 0)
            << c.since_anchor;
    }
}

}  // namespace
