// Resizing images for textures drawn one texel to a pixel: averages where
// they shrink, interpolation where they grow, colours weighted by opacity.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/resample.h"

namespace av {
namespace {

using Pixels = std::vector<unsigned char>;

Pixels grey_row(std::initializer_list<int> levels) {
    Pixels out;
    for (const int g : levels) out.insert(out.end(), {static_cast<unsigned char>(g), static_cast<unsigned char>(g),
                                                      static_cast<unsigned char>(g), 255});
    return out;
}

TEST(Resample, ShrinksByAreaAndGrowsByInterpolation) {
    struct Case {
        const char* what;
        Pixels from;
        int width, to_width;
        Pixels expected;
    };
    const Case cases[] = {
        {"the same size", grey_row({0, 100, 200}), 3, 3, grey_row({0, 100, 200})},
        {"halved: pairs averaged", grey_row({0, 100, 200, 40}), 4, 2, grey_row({50, 120})},
        {"two thirds: a pixel and half the next", grey_row({0, 90, 180}), 3, 2, grey_row({30, 150})},
        {"doubled: between neighbours, the edges held", grey_row({0, 200}), 2, 4, grey_row({0, 50, 150, 200})},
        {"to one pixel", grey_row({0, 100, 200, 100}), 4, 1, grey_row({100})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resample(c.from.data(), c.width, 1, c.to_width, 1), c.expected);
        // The same along the other axis: a column of the row's pixels.
        EXPECT_EQ(resample(c.from.data(), 1, c.width, 1, c.to_width), c.expected);
    }
}

TEST(Resample, TransparentPixelsLendNoColour) {
    // Opaque white beside transparent black: their average is white, half opaque.
    const Pixels edge = {255, 255, 255, 255, 0, 0, 0, 0};
    EXPECT_EQ(resample(edge.data(), 2, 1, 1, 1), (Pixels{255, 255, 255, 128}));
    // All transparent stays transparent.
    const Pixels clear(4 * 4, 0);
    EXPECT_EQ(resample(clear.data(), 2, 2, 3, 3), Pixels(9 * 4, 0));
}

TEST(Resample, KeepsAnEvenColourInBothDimensions) {
    Pixels even;
    for (int i = 0; i < 7 * 5; ++i) even.insert(even.end(), {30, 140, 220, 200});
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{11, 9}, std::pair{1, 1}, std::pair{7, 5}}) {
        const Pixels out = resample(even.data(), 7, 5, w, h);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(w * h * 4));
        for (std::size_t i = 0; i < out.size(); i += 4) {
            EXPECT_EQ((Pixels{out[i], out[i + 1], out[i + 2], out[i + 3]}), (Pixels{30, 140, 220, 200})) << w << "x" << h;
        }
    }
}

}  // namespace
}  // namespace av
