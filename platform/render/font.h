#pragma once
// Fonts for the UI: a TrueType face (stb_truetype) baked into glyph atlases,
// one per pixel size. An atlas covers Latin-1 and a few signs (• … – — ‘ ’ “ ” €
// ← ↑ → ↓ ★ ☆); other characters show as "?".

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace av {

class FontFace;

/// The UI's faces, from the fonts-dejavu-core package.
inline constexpr const char* kRegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// One glyph of an atlas: its box relative to the pen on the baseline (pixels,
/// y up), its place in the atlas (texture coordinates, t down from the top row)
/// and how far it moves the pen.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
    float advance = 0;
};

/// A face baked at one pixel size: coverage bitmap (8 bits, rows from the top) and glyphs.
class GlyphAtlas {
public:
    int pixel_size = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    /// Above and below the baseline, and baseline to baseline (pixels).
    float ascent = 0;
    float descent = 0;
    float line_height = 0;

    /// The glyph of a character ("?" for one the atlas lacks).
    const Glyph& glyph(char32_t c) const;
    /// Extra advance between two characters (pixels, usually ≤ 0).
    float kerning(char32_t left, char32_t right) const;

private:
    friend class FontFace;
    const FontFace* face_ = nullptr;
    float scale_ = 0;
    Glyph latin_[256] = {};
    std::unordered_map<char32_t, Glyph> others_;
};

class FontFace {
public:
    /// Reads a TrueType file; null (logged) when it is missing or not a font.
    static std::unique_ptr<FontFace> load(const std::filesystem::path& file);
    ~FontFace();

    /// Bakes the face at `pixel_size` (clamped to 4..256). The atlas reads the
    /// face's kerning, so the face must outlive it.
    std::unique_ptr<GlyphAtlas> bake(int pixel_size) const;

private:
    friend class GlyphAtlas;
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace av
