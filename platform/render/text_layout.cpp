/*
 * Turns a label's bytes into code points, measures runs of them from the atlas's advances and
 * kerning, and splits them into lines. Measuring and breaking take code points, so decoding comes
 * first. Each candidate line is measured whole, which counts the kerning on both sides of a space;
 * no state is kept between calls.
 */
#include "platform/render/text_layout.h"

#include "platform/render/font.h"

namespace av {

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            // The lead byte holds the top bits: C3 A9 starts with 3, and the loop below makes (3
            // << 6) | 0x29 = 0xE9.
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size()) {  // cut off at the end
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so C3 41 gives U+FFFD and then an A.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

float line_width(const GlyphAtlas& atlas, std::u32string_view line) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += atlas.glyph(line[i]).advance;
        if (i + 1 < line.size()) width += atlas.kerning(line[i], line[i + 1]);
    }
    return width;
}

std::vector<TextLine> break_lines(const GlyphAtlas& atlas, std::u32string_view text, float max_width) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    // One pass per paragraph, empty ones included: empty text gives one empty line, and a final
    // newline adds one.
    for (;;) {
        const std::size_t end = text.find(U'\n', start);
        const std::u32string_view paragraph = text.substr(start, end == std::u32string_view::npos ? end : end - start);
        if (max_width <= 0.0f || line_width(atlas, paragraph) <= max_width) {
            lines.push_back({std::u32string(paragraph), line_width(atlas, paragraph)});
        } else {
            // Greedy: add words while the line fits.
            std::u32string current;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                std::size_t word_end = paragraph.find(U' ', i);
                if (word_end == std::u32string_view::npos) word_end = paragraph.size();
                const std::u32string_view word = paragraph.substr(i, word_end - i);
                std::u32string candidate = current.empty() ? std::u32string(word) : current + U' ' + std::u32string(word);
                // Without the test for an empty line, a first word that is too wide would push an
                // empty line ahead of itself.
                if (!current.empty() && line_width(atlas, candidate) > max_width) {
                    lines.push_back({current, line_width(atlas, current)});
                    current = std::u32string(word);
                } else {
                    current = std::move(candidate);
                }
                i = word_end + 1;
            }
            // The loop stores a line only when the next word overflows it, so the last is still
            // pending.
            lines.push_back({current, line_width(atlas, current)});
        }
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace av
