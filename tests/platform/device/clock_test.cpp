/*
 * Checks the conversion between local date-times and their fixed-width text, and a clock that
 * follows the system time or an override. The text tests run tables of cases through
 * format_date_time and parse_date_time, including dates that must be refused. The clock tests
 * first set the process time zone through a scope object and then compare Clock with a time worked
 * out from UTC. The TZ variable is shared by the whole process, so the zone has to be set before
 * the clock is read and is put back when the scope ends.
 */
#include "platform/device/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace av {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The time of day is simply added to the start of the day without a range check, so callers must
// pass a real date and time.
LocalDateTime at(year_month_day date, hours h, minutes m, seconds s) { return local_days{date} + h + m + s; }

TEST(DateTimeTextTest, RoundTripsAcrossCalendarEdges) {
    struct Case {
        const char* text;
        LocalDateTime time;
    };
    // The edges are leap days, year ends, the first and last four-digit years and both sides of
    // the epoch. One second before 1970 is a count of −1, which must round down to the previous
    // day and 23:59:59, not towards zero.
    const std::vector<Case> cases = {
        {"2024-02-29 12:34:56", at(2024y / February / 29, 12h, 34min, 56s)},
        {"2000-02-29 00:00:00", at(2000y / February / 29, 0h, 0min, 0s)},
        {"2023-12-31 23:59:59", at(2023y / December / 31, 23h, 59min, 59s)},
        {"2024-01-01 00:00:00", at(2024y / January / 1, 0h, 0min, 0s)},
        {"1970-01-01 00:00:00", LocalDateTime{}},
        {"1969-12-31 23:59:59", LocalDateTime{} - 1s},
        {"0000-01-01 00:00:00", at(year{0} / January / 1, 0h, 0min, 0s)},
        {"9999-12-31 23:59:59", at(9999y / December / 31, 23h, 59min, 59s)},
        {"2026-07-04 09:05:07", at(2026y / July / 4, 9h, 5min, 7s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both directions are compared with the table, not just with each other, so matching
        // errors in the two functions cannot cancel out.
        EXPECT_EQ(format_date_time(c.time), c.text);
        EXPECT_EQ(parse_date_time(c.text), c.time);
    }
}

TEST(DateTimeTextTest, DifferencesCountCalendarSeconds) {
    // Dereferences the parse results unchecked, so it may be given valid texts only.
    const auto seconds_between = [](const char* from, const char* to) { return *parse_date_time(to) - *parse_date_time(from); };
    EXPECT_EQ(seconds_between("2024-02-28 00:00:00", "2024-03-01 00:00:00"), 48h);
    EXPECT_EQ(seconds_between("2023-02-28 00:00:00", "2023-03-01 00:00:00"), 24h);
    EXPECT_EQ(seconds_between("1999-12-31 23:59:59", "2000-01-01 00:00:00"), 1s);
    EXPECT_EQ(seconds_between("2024-01-01 00:00:00", "2025-01-01 00:00:00"), days{366});
    EXPECT_EQ(format_date_time(*parse_date_time("2023-12-31 23:59:59") + 1s), "2024-01-01 00:00:00");
}

TEST(DateTimeTextTest, RejectsMalformedText) {
    using namespace std::string_view_literals;
    // The views keep the length of each literal. The entry ending in \0 thus has 20 characters; as
    // a plain C string it would stop after 19 and be a valid date.
    const std::vector<std::string_view> texts = {
        ""sv,
        "2024-13-01 00:00:00"sv,   // month 13
        "2024-00-10 00:00:00"sv,   // month 0
        "2024-01-00 00:00:00"sv,   // day 0
        "2024-02-30 00:00:00"sv,   // Feb 30
        "2023-02-29 00:00:00"sv,   // not a leap year
        "1900-02-29 00:00:00"sv,   // century, not a leap year
        "2024-04-31 00:00:00"sv,   // April has 30 days
        "2024-01-01 24:00:00"sv,
        "2024-01-01 00:60:00"sv,
        "2024-01-01 00:00:60"sv,   // no leap seconds
        "2024-01-01 00:00:00 "sv,  // trailing junk
        "2024-01-01 00:00:00Z"sv,
        "2024-01-01 00:00:00\0"sv,
        " 2024-01-01 00:00:00"sv,
        "2024-01-01T00:00:00"sv,
        "2024/01/01 00:00:00"sv,
        "2024-1-01 00:00:00"sv,
        "2024-01-01 0:00:00"sv,
        "2024-01-01 00:00"sv,
        "2024-01-01"sv,
        "+024-01-01 00:00:00"sv,
        "-024-01-01 00:00:00"sv,
        "2024-01-01 0a:00:00"sv,
        "2024-01-01 00:00:0x"sv,
        "20240101 000000000"sv,
    };
    for (std::string_view text : texts) {
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(parse_date_time(text), std::nullopt);
    }
}

// Sets the process time zone for a scope.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copies the old value into a string, because the setenv call below may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again, so that the change takes effect; the destructor does
        // the same after restoring it.
        tzset();
    }
    // A copy would restore the old zone a second time, possibly in the middle of another scope.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all, which the destructor must tell apart from a variable set
    // to an empty text.
    std::optional<std::string> old_;
};

// The wall clock seen from a zone `offset` east of UTC, worked out from UTC.
LocalDateTime expected_local_now(seconds offset) {
    // The UTC count plus the offset is relabelled as local time: 12:00 UTC with an offset of 3 h
    // reads as 15:00.
    return LocalDateTime{floor<seconds>(system_clock::now()).time_since_epoch() + offset};
}

TEST(ClockTest, SystemTimeIsLocalCivilTime) {
    struct Case {
        const char* tz;
        seconds east_of_utc;
    };
    // POSIX zone strings count hours west of UTC, so the signs are reversed: XYZ-3 is 3 hours east
    // and ABC+5:30 is 5.5 hours west. None names a summer time, so the offsets hold all year.
    const std::vector<Case> cases = {{"UTC0", 0s}, {"XYZ-3", 3h}, {"ABC+5:30", -(5h + 30min)}, {"NZT-13", 13h}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        ScopedTimeZone zone(c.tz);
        const LocalDateTime expected = expected_local_now(c.east_of_utc);
        // The two clocks are read one after the other and a second may tick over in between, hence
        // the 2 s of tolerance.
        EXPECT_LE(abs(Clock().now() - expected), 2s) << format_date_time(Clock().now()) << " vs " << format_date_time(expected);
    }
}

TEST(ClockTest, OverrideFixesMovesAndReleasesTheClock) {
    ScopedTimeZone zone("UTC0");
    Clock clock;
    const LocalDateTime fixed = *parse_date_time("2026-12-31 23:59:30");
    clock.set_override(fixed);
    EXPECT_EQ(clock.now(), fixed);
    // Moves the fixed time, 23:59:30 plus 45 s, across minute, day and year at once; a negative
    // step goes back.
    clock.advance(45s);
    EXPECT_EQ(format_date_time(clock.now()), "2027-01-01 00:00:15");
    clock.advance(-15s);
    EXPECT_EQ(format_date_time(clock.now()), "2027-01-01 00:00:00");

    clock.clear_override();
    // The net 30 s advanced under the override must be gone too, as they would exceed the
    // tolerance.
    EXPECT_LE(abs(clock.now() - expected_local_now(0s)), 2s);

    // Without an override, advance shifts the time taken from the system, here to one hour ahead.
    clock.advance(1h);
    EXPECT_LE(abs(clock.now() - expected_local_now(1h)), 2s);
}

}  // namespace
}  // namespace av
