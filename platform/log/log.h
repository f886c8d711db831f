#pragma once
// The debug log. The game writes its diagnostic lines here; the engine's own
// lines carry a module prefix ("SCENE: ..."). Lines are kept in memory so that
// tests and the scenario runner can read them back, and echoed to a stream
// when one is set (headless mode prints them to standard output).

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace av {

class Log {
public:
    /// Appends one line (a trailing newline is not needed).
    void write(std::string_view line);
    /// Echo lines to `out` (nullptr: no echo), starting with those written
    /// before and never echoed, so that nothing said at start-up is lost.
    void set_echo(std::ostream* out);

    const std::vector<std::string>& lines() const { return lines_; }
    /// True when a line at index `from` or later contains `text`.
    bool contains(std::string_view text, std::size_t from = 0) const;
    void clear();

private:
    std::vector<std::string> lines_;
    std::ostream* echo_ = nullptr;
    std::size_t echoed_ = 0;  // lines before this index were echoed, or written while an echo was set
};

/// The process's log (one per run, like the debug console of a device).
Log& log();

}  // namespace av
