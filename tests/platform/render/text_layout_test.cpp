// Text for labels: UTF-8 decoding (malformed input does not stop it), glyph
// atlases from the Debian font, and line breaking at "\n" and between words.
#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"

namespace av {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(TextLayout, DecodesUtf8AndReplacesWhatIsMalformed) {
    EXPECT_EQ(decode_utf8("A\xC3\xA9\xE2\x98\x85"), (std::u32string{U'A', U'é', U'★'}));
    EXPECT_EQ(decode_utf8("\xFF" "b"), (std::u32string{0xFFFD, U'b'}));
    EXPECT_EQ(decode_utf8("\xC3" "b"), (std::u32string{0xFFFD, U'b'}));  // a lead byte without its follower
    EXPECT_EQ(decode_utf8("a\xE2\x98"), (std::u32string{U'a', 0xFFFD}));   // cut off at the end
}

TEST(TextLayout, AnAtlasHoldsEveryGlyphItNamesAndUnknownOnesShowAsAQuestionMark) {
    const auto face = FontFace::load(kFont);
    ASSERT_NE(face, nullptr);
    const auto atlas = face->bake(24);
    EXPECT_EQ(atlas->pixel_size, 24);
    EXPECT_GT(atlas->ascent, 0.0f);
    EXPECT_GT(atlas->line_height, atlas->ascent);
    for (const char32_t c : {U'A', U'g', U'é', U'€', U'★'}) {
        const Glyph& g = atlas->glyph(c);
        EXPECT_GT(g.x1, g.x0);
        EXPECT_GT(g.advance, 0.0f);
        EXPECT_LE(g.s1, 1.0f);
        EXPECT_LE(g.t1, 1.0f);
    }
    EXPECT_EQ(atlas->glyph(U'\u4E2D').advance, atlas->glyph(U'?').advance);
    EXPECT_LT(atlas->glyph(U'g').y0, 0.0f);  // a descender reaches below the baseline
    EXPECT_EQ(FontFace::load("/no/such/font.ttf"), nullptr);
    EXPECT_EQ(FontFace::load("/dev/null"), nullptr);  // empty: not a font
    EXPECT_EQ(FontFace::load("/etc/passwd"), nullptr);    // text: not a font
    EXPECT_EQ(FontFace::load("/tmp"), nullptr);  // a directory
}

TEST(TextLayout, LinesBreakAtNewlinesAndBetweenWordsThatDoNotFit) {
    const auto face = FontFace::load(kFont);
    ASSERT_NE(face, nullptr);
    const auto atlas = face->bake(20);
    EXPECT_EQ(break_lines(*atlas, U"one\ntwo", 0).size(), 2u);
    const std::u32string text = U"fly through every checkpoint";
    const auto whole = break_lines(*atlas, text, 0);
    ASSERT_EQ(whole.size(), 1u);
    const float width = whole[0].width;
    const auto wrapped = break_lines(*atlas, text, width * 0.6f);
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0].text, U"fly through every");
    EXPECT_EQ(wrapped[1].text, U"checkpoint");
    for (const TextLine& l : wrapped) EXPECT_LE(l.width, width * 0.6f);
    // A word wider than the space stays whole.
    const auto narrow = break_lines(*atlas, U"checkpoint", 5.0f);
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_EQ(narrow[0].text, U"checkpoint");
}

}  // namespace
}  // namespace av
