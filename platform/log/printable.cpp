/*
 * Makes text fit for a log line, byte by byte: escape_controls rewrites control characters and
 * excerpt shortens. Neither calls the other, so a caller wanting both applies both.
 */
#include "platform/log/printable.h"

namespace av {
namespace {

constexpr const char* kHex = "0123456789abcdef";

void append_hex(std::string& out, const char* prefix, unsigned char byte) {
    out += prefix;
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

}  // namespace

std::string escape_controls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because where char is signed the bytes from 0x80 up would be negative and pass
        // the test for < 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            append_hex(out, "\\x", byte);
        } else if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0 &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80) {
            // U+0080..U+009F, the C1 controls: some terminals read U+009B as an escape.
            append_hex(out, "\\u00", static_cast<unsigned char>(text[++i]));
        } else {
            out += text[i];
        }
    }
    return out;
}

// The added note comes on top of max_bytes. With a limit of 4, "abcéx" (6 bytes) would be cut
// inside the é, so cut steps back to 3: "abc... (6 bytes)".
std::string excerpt(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return std::string(text);
    std::size_t cut = max_bytes;
    // Not inside a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace av
