/*
 * Reads the system's local time as a civil date-time with no zone attached, unless a stored
 * override stands in for it, and converts such times to and from text. An override stands still:
 * now() returns the same value until advance, set_override or clear_override changes it.
 * Formatting and parsing keep no state and share only a fixed column layout.
 */
#include "platform/device/clock.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace av {
namespace {

using namespace std::chrono;

LocalDateTime system_local_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fails only for a time whose year does not fit an int; take it as UTC then.
    if (!localtime_r(&now, &local)) return LocalDateTime{seconds{now}};
    // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 1 is February
    // 2024.
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The decimal number in text[pos, pos + length); the caller has checked the digits.
int number_at(std::string_view text, std::size_t pos, std::size_t length) {
    int value = 0;
    for (std::size_t i = pos; i < pos + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

LocalDateTime Clock::now() const { return override_ ? *override_ : system_local_now(); }

void Clock::set_override(LocalDateTime t) { override_ = t; }

void Clock::advance(seconds s) { override_ = now() + s; }

void Clock::clear_override() { override_.reset(); }

std::string format_date_time(LocalDateTime t) {
    // Rounds down, not toward zero, so one second before the 1970 epoch becomes 1969-12-31 with
    // 23:59:59 left over.
    const local_days day_start = floor<days>(t);
    const year_month_day date{day_start};
    const hh_mm_ss time{t - day_start};
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text.data();
}

std::optional<LocalDateTime> parse_date_time(std::string_view text) {
    constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";  // d: one decimal digit
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] == 'd' ? !is_digit(text[i]) : text[i] != kShape[i]) return std::nullopt;
    }
    const year_month_day date{year{number_at(text, 0, 4)}, month{static_cast<unsigned>(number_at(text, 5, 2))},
                              day{static_cast<unsigned>(number_at(text, 8, 2))}};
    const int hour = number_at(text, 11, 2);
    const int minute = number_at(text, 14, 2);
    const int second = number_at(text, 17, 2);
    // The shape check lets "99" through in any two-digit field, so ranges are tested here; a leap
    // second, 60, is refused.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace av
