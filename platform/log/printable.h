#pragma once
// Outside text (a server's reply, a value from a file) made fit for one log
// line: control characters escaped, so that a reply cannot move the cursor,
// colour the terminal or start a forged line of its own, and long text cut to
// a short excerpt, so that one bad value cannot fill the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace av {

/// `text` with every control character written as an escape: "\n", "\r",
/// "\t", "\x1b" and the like, "\u009b" for the C1 controls. Other bytes stay.
std::string escape_controls(std::string_view text);

/// At most `max_bytes` of `text` (cut at a UTF-8 character boundary), with
/// "... (N bytes)" added when it was cut.
std::string excerpt(std::string_view text, std::size_t max_bytes = 120);

}  // namespace av
