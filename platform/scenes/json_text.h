#pragma once
// Reading JSON from outside the program (scenes, templates, the build list,
// settings, scenario files) without trusting it. A file is read only when it
// is a regular file of a bounded size, so a FIFO never blocks and a directory
// is named as such. A document is refused, with the line and column of the
// fault, when it is not JSON, holds a number no double can represent, or nests
// deeper than kMaxJsonDepth: the limit is checked by a flat scan before any
// recursive walk, so later code may recurse over a document without
// overflowing the stack.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace av {

/// Arrays and objects inside one another, at most. Content nests a few dozen deep.
constexpr int kMaxJsonDepth = 128;
/// The largest file read as JSON.
constexpr std::size_t kMaxJsonFileBytes = 16 * 1024 * 1024;

/// The whole of the regular file at `path`; on failure none, and `error` says
/// why ("cannot open the file", "is a directory", ...).
std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_bytes, std::string& error);

/// `text` as JSON; on failure none, and `error` says where and what
/// ("not valid JSON at line 3, column 7: ...").
std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error);

/// Line and column (both from 1) of byte `offset` in `text`.
std::string line_and_column(std::string_view text, std::size_t offset);

}  // namespace av
