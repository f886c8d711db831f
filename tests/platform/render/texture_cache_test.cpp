// The halving of an image for the texture's smaller levels.

#include <gtest/gtest.h>

#include "platform/render/texture_cache.h"

namespace {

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

}  // namespace
