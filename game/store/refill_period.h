#pragma once
// The timed refill's clock arithmetic, shared by the refill check and the
// life-cash dialog's countdown: a span counts in whole minutes rounded to
// the nearest (an exact half to the even neighbour), and every six of them
// make a refill period.

#include <chrono>

namespace game {

inline constexpr long long kMinutesPerPeriod = 6;
inline constexpr int kLifePerPeriod = 10000;
inline constexpr long long kMaxPeriods = 3;
/// The shortest span that makes a period: 5 min 30 s rounds to 6 minutes.
inline constexpr std::chrono::seconds kFirstPeriod{330};

/// Whole minutes in `span`, rounded to the nearest, an exact half to the even
/// neighbour (5 min 30 s → 6, 6 min 30 s → 6). Done on whole seconds, because
/// the half would not survive a trip through fractional hours.
long long rounded_minutes(std::chrono::seconds span);

/// Refill periods in `span`, truncated toward zero (−11 min is −1 period).
long long refill_periods(std::chrono::seconds span);

/// The life cash a check with `periods` grants: one to three periods' worth
/// (a clock set back still grants one).
int refill_grant(long long periods);

/// How long after `since_anchor` a refill check first grants: 0 when it would now.
std::chrono::seconds time_to_next_refill(std::chrono::seconds since_anchor);

}  // namespace game
