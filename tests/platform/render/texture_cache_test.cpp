// The premultiplied colours a texture holds, the halving of an image for the
// texture's smaller levels, and the part of an image with anything opaque in
// it: its bounds, its runs of rows and, for a vertical gradient, its shaded bands.

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/texture_cache.h"

namespace {

TEST(TextureCache, PremultiplyScalesColoursByOpacityAndKeepsIt) {
    // Opaque, transparent, half (rounded to nearest) and faint pixels.
    std::vector<unsigned char> rgba{200, 100, 0, 255, 255, 255, 255, 0, 255, 101, 1, 128, 255, 255, 255, 1};
    av::premultiply(rgba);
    EXPECT_EQ(rgba, (std::vector<unsigned char>{200, 100, 0, 255, 0, 0, 0, 0, 128, 51, 1, 128, 1, 1, 1, 1}));
}

TEST(TextureCache, HalfSizeAveragesTwoByTwoAndRepeatsOddEdges) {
    // 3 x 1 pixels: grey levels 0, 100, 255 (alpha 255).
    const unsigned char row[] = {0, 0, 0, 255, 100, 100, 100, 255, 255, 255, 255, 255};
    // One pixel from the first two, the odd third column left out; one row repeated.
    EXPECT_EQ(av::half_size(row, 3, 1), (std::vector<unsigned char>{50, 50, 50, 255}));
    // 1 x 1 stays 1 x 1.
    EXPECT_EQ(av::half_size(row + 8, 1, 1), (std::vector<unsigned char>{255, 255, 255, 255}));
    // 2 x 2 with alpha 0, 0, 255, 255: rounded to nearest.
    const unsigned char square[] = {10, 0, 0, 0, 11, 0, 0, 0, 12, 0, 0, 255, 13, 0, 0, 255};
    EXPECT_EQ(av::half_size(square, 2, 2), (std::vector<unsigned char>{12, 0, 0, 128}));
}

TEST(TextureCache, OpaqueBoundsHoldEveryPixelWithAnyOpacity) {
    // 4 x 2 pixels, rows from the top; only the alphas matter.
    struct Case {
        unsigned char alphas[8];
        glm::vec2 lo, hi;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}, {0, 0}, "none: empty"},
        {{0, 0, 0, 0, 0, 0, 1, 0}, {0.5f, 0.5f}, {0.75f, 1}, "one faint pixel in the bottom row"},
        {{0, 9, 0, 0, 0, 0, 0, 255}, {0.25f, 0}, {1, 1}, "two corners of a box"},
        {{5, 5, 5, 5, 5, 5, 5, 5}, {0, 0}, {1, 1}, "all of it"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> rgba(8 * 4, 200);
        for (int i = 0; i < 8; ++i) rgba[static_cast<std::size_t>(i) * 4 + 3] = c.alphas[i];
        const auto [lo, hi] = av::opaque_bounds(rgba.data(), 4, 2);
        EXPECT_EQ(lo, c.lo) << c.what;
        EXPECT_EQ(hi, c.hi) << c.what;
    }
}

TEST(TextureCache, OpaqueRowRunsSplitOnlyAtWideTransparentBands) {
    constexpr int kGap = av::kTransparentRowsToSplit;
    struct Case {
        std::vector<int> opaque_rows;  // of a 2-pixel-wide image, rows from the top
        int height;
        std::vector<glm::vec2> runs;   // in rows (divided by the height below)
        const char* what;
    };
    const Case cases[] = {
        {{}, 8, {}, "none: no run"},
        {{0, 1, 2, 3}, 4, {{0, 4}}, "all of it"},
        {{2, 3}, 8, {{2, 4}}, "one band"},
        {{0, kGap}, kGap + 1, {{0, kGap + 1}}, "parted by one row fewer than a split: joined"},
        {{0, kGap + 1, kGap + 2}, kGap + 4, {{0, 1}, {kGap + 1, kGap + 3}}, "parted by a split's worth: two runs"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(c.height) * 2 * 4, 0);
        for (const int y : c.opaque_rows) rgba[static_cast<std::size_t>(y) * 8 + 7] = 1;  // the row's second pixel
        std::vector<glm::vec2> expected;
        for (const glm::vec2 run : c.runs) expected.push_back(run / static_cast<float>(c.height));
        EXPECT_EQ(av::opaque_row_runs(rgba.data(), 2, c.height), expected) << c.what;
    }
}

/// A `width` x `height` image whose row y is `row(y)` in every pixel.
template <class Row>
std::vector<unsigned char> rows_of(int width, int height, Row row) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<unsigned char, 4> p = row(y, x);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    }
    return rgba;
}

TEST(TextureCache, ShadedBandsFollowAVerticalGradientAndNothingElse) {
    using Pixel = std::array<unsigned char, 4>;
    // White fading in evenly over 16 rows: row 0 is transparent and left
    // out, the rest one band whose edges lie half a row beyond its rows' centres.
    const auto ramp = rows_of(3, 16, [](int y, int) { return Pixel{255, 255, 255, static_cast<unsigned char>(y * 17)}; });
    const std::vector<av::ShadedBand> fade = av::shaded_bands(ramp.data(), 3, 16);
    ASSERT_EQ(fade.size(), 1u);
    EXPECT_FLOAT_EQ(fade[0].v_top, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(fade[0].v_bottom, 1.0f);
    EXPECT_NEAR(fade[0].top.a, 8.5f / 255.0f, 1e-5f);
    EXPECT_NEAR(fade[0].top.r, 8.5f / 255.0f, 1e-5f);
    EXPECT_FLOAT_EQ(fade[0].bottom.a, 1.0f);  // held to 0..1

    // Red over blue, a level of rounding along a row allowed: two flat bands.
    const auto two = rows_of(4, 16, [](int y, int x) {
        return y < 8 ? Pixel{255, 0, 0, static_cast<unsigned char>(x == 1 ? 254 : 255)} : Pixel{0, 0, 255, 255};
    });
    const std::vector<av::ShadedBand> halves = av::shaded_bands(two.data(), 4, 16);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_FLOAT_EQ(halves[0].v_bottom, 0.5f);
    EXPECT_NEAR(halves[0].top.r, halves[0].bottom.r, 1e-6f);
    EXPECT_EQ(halves[1].top, glm::vec4(0, 0, 1, 1));

    // A row of two colours, or more bands than pay: drawn with the texture.
    const auto across = rows_of(2, 4, [](int, int x) { return Pixel{static_cast<unsigned char>(x * 200), 0, 0, 255}; });
    EXPECT_TRUE(av::shaded_bands(across.data(), 2, 4).empty());
    const int stripes = 2 * static_cast<int>(av::kMostShadedBands) + 2;
    const auto striped = rows_of(1, stripes, [](int y, int) { return Pixel{255, 255, 255, static_cast<unsigned char>(y % 2 ? 255 : 100)}; });
    EXPECT_TRUE(av::shaded_bands(striped.data(), 1, stripes).empty());
}

}  // namespace
