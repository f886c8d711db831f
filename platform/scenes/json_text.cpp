/*
 * Reads files of bounded size and turns their text into JSON, giving back an empty result and an
 * `error` text when something is wrong. A caller fetches the bytes with read_regular_file and
 * passes them to parse_json_text, which scans for nesting depth before the recursive value tree is
 * built. Both the scan and the parser yield a byte offset, which line_and_column turns into a
 * place for the message. The functions share no state between calls.
 */
#include "platform/scenes/json_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/log/printable.h"

namespace av {
namespace {

using Json = nlohmann::json;

// The DOM parser, keeping where and why parsing stopped.
class DomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    // The false turns off exceptions in the base, so a fault reaches parse_error below and
    // sax_parse returns false.
    explicit DomParser(Json& result) : json_sax_dom_parser(result, false) {}

    // Hides the base's function rather than overriding it: sax_parse is a template over the
    // handler's type and must be given a DomParser pointer for this one to run.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        // `position` counts the bytes read. A number too large is reported at
        // its start; any other fault at the last byte read.
        const bool whole_token = e.id == 406 && token.size() <= position;
        // For "[1e999]" position is 6 and the token 5 bytes long, so the offset is 1, the start of
        // the number. For "[1,]" position is 4 and the offset 3, the closing bracket.
        error_at = whole_token ? position - token.size() : (position > 0 ? position - 1 : 0);
        // What nlohmann says, without its "[json.exception.parse_error.101] " prefix.
        std::string_view what = e.what();
        if (const std::size_t bracket = what.find("] "); what.starts_with('[') && bracket != std::string_view::npos) {
            what.remove_prefix(bracket + 2);
        }
        // Its own place ("parse error at line 1, column 2: ") is given by the caller.
        if (const std::size_t colon = what.find(": "); what.starts_with("parse error") && colon != std::string_view::npos) {
            what.remove_prefix(colon + 2);
        }
        reason = what;
        return false;
    }

    std::size_t error_at = 0;
    std::string reason;
};

// The offset where nesting first goes deeper than kMaxJsonDepth, if it does.
std::optional<std::size_t> too_deep_at(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Depth 128 passes; the 129th open bracket is the one reported.
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// Owns one file descriptor and closes it on every return path. Copying is deleted because two
// owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_bytes, std::string& error) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        error = errno == ENOENT ? "cannot open the file" : std::string("cannot open the file: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so type and size belong to the very file that is
    // read below.
    if (fstat(fd.get(), &info) != 0) {
        error = std::string("cannot read the file: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "is a directory, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        error = "is larger than " + std::to_string(max_bytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        // One read may return fewer bytes than asked for, hence the loop. The buffer keeps the
        // size taken above, so bytes appended meanwhile are not read.
        const ssize_t n = read(fd.get(), text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot read the file: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;  // shrank while being read
        filled += static_cast<std::size_t>(n);
    }
    text.resize(filled);
    return text;
}

std::string line_and_column(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - line_start + 1);
}

std::optional<Json> parse_json_text(std::string_view text, std::string& error) {
    if (const auto at = too_deep_at(text)) {
        error = "not valid JSON at " + line_and_column(text, *at) + ": nested deeper than " +
                std::to_string(kMaxJsonDepth) + " arrays and objects";
        return std::nullopt;
    }
    Json result;
    DomParser parser(result);
    if (Json::sax_parse(text, &parser)) return result;
    // The reason can quote the input, so control characters are escaped and the length is limited.
    error = "not valid JSON at " + line_and_column(text, parser.error_at) + ": " +
            excerpt(escape_controls(parser.reason), 160);
    return std::nullopt;
}

}  // namespace av
