/*
 * Checks the pixel size a window's dimensions give at a scale, from a table of windows and scales.
 */
#include <gtest/gtest.h>

#include "platform/render/scaled_target.h"

namespace av {
namespace {

TEST(ScaledTarget, ScaledSizeRoundsEachSideAndKeepsAPixel) {
    struct Case {
        glm::ivec2 window;
        float scale;
        glm::ivec2 expected;
    };
    // 1023 x 575 at 0.5 is 511.5 x 287.5, whose halves round up; 0.1 of 3 pixels would round to 0,
    // so that side is held at 1.
    const Case cases[] = {
        {{1280, 720}, 1.0f, {1280, 720}}, {{1280, 720}, 0.6f, {768, 432}}, {{1280, 720}, 0.75f, {960, 540}},
        {{1023, 575}, 0.5f, {512, 288}},  {{1, 1}, 0.1f, {1, 1}},          {{3, 2000}, 0.1f, {1, 200}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledTarget::scaled_size(c.window, c.scale), c.expected) << c.window.x << "x" << c.window.y << " at " << c.scale;
    }
}

}  // namespace
}  // namespace av
