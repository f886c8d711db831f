#pragma once
// Local wall-clock time (save stamps, daily events) that tests and scenarios
// can fix or move, and the one text form used to write and read it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace av {

/// A local civil date-time in whole seconds; subtracting two gives std::chrono::seconds.
using LocalDateTime = std::chrono::local_seconds;

class Clock {
public:
    /// The system's local time, or the override when one is set.
    LocalDateTime now() const;
    void set_override(LocalDateTime t);
    /// Moves the override by `s`; without one, starts one at the system's time plus `s`.
    void advance(std::chrono::seconds s);
    void clear_override();

private:
    std::optional<LocalDateTime> override_;
};

/// "YYYY-MM-DD HH:MM:SS"; years 0000 to 9999 read back with parse_date_time.
std::string format_date_time(LocalDateTime t);
/// Reads exactly the form format_date_time writes. nullopt for anything else,
/// dates that do not exist (Feb 30) included.
std::optional<LocalDateTime> parse_date_time(std::string_view text);

}  // namespace av
