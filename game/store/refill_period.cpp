#include "game/store/refill_period.h"

#include <algorithm>

namespace game {

long long rounded_minutes(std::chrono::seconds span) {
    long long minutes = span.count() / 60;
    long long seconds = span.count() % 60;
    if (seconds < 0) {
        seconds += 60;
        minutes -= 1;
    }
    if (seconds > 30 || (seconds == 30 && minutes % 2 != 0)) minutes += 1;
    return minutes;
}

long long refill_periods(std::chrono::seconds span) { return rounded_minutes(span) / kMinutesPerPeriod; }

int refill_grant(long long periods) { return kLifePerPeriod * static_cast<int>(std::clamp(periods, 1LL, kMaxPeriods)); }

std::chrono::seconds time_to_next_refill(std::chrono::seconds since_anchor) {
    if (refill_periods(since_anchor) != 0) return std::chrono::seconds{0};
    // No period yet: between −5 min 30 s and +5 min 30 s, so the next one comes going forward.
    return kFirstPeriod - since_anchor;
}

}  // namespace game
