#pragma once
// Breaking a label's text into lines for an atlas: at "\n", and between words
// where a line would be wider than the space given. A single word wider than
// the space stays whole on its own line.

#include <string>
#include <string_view>
#include <vector>

namespace av {

class GlyphAtlas;

/// UTF-8 to code points; a malformed sequence gives U+FFFD.
std::u32string decode_utf8(std::string_view text);

/// Width of a line in pixels, kerning included.
float line_width(const GlyphAtlas& atlas, std::u32string_view line);

struct TextLine {
    std::u32string text;
    float width = 0.0f;
};

/// `max_width` ≤ 0: break only at "\n".
std::vector<TextLine> break_lines(const GlyphAtlas& atlas, std::u32string_view text, float max_width);

}  // namespace av
