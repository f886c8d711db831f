// Clipping the UI's triangles: the scissor holds the very pixels a press in
// the clip lands on, a triangle is left without the scissor or dropped only
// where that draws the same pixels, and a clipped run stays open for what
// needs no scissor.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/render/ui_clip.h"

namespace av {
namespace {

bool in(const PixelRectangle& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// A pixel is drawn inside the clip exactly when a press on its centre is inside it.
TEST(UiClip, TheScissorHoldsThePixelsWhoseCentresTheClipHolds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-3.0f, 12.0f), size(-2.0f, 8.0f);  // below 0: holds nothing
    for (int i = 0; i < 500; ++i) {
        const ScreenRectangle clip{at(random), at(random), size(random), size(random)};
        const PixelRectangle s = scissor_pixels(clip);
        for (int y = -5; y < 22; ++y) {
            for (int x = -5; x < 22; ++x) {
                const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                ASSERT_EQ(in(s, x, y), clip.contains(centre))
                    << "pixel " << x << "," << y << " of the clip " << clip.x << "," << clip.y << " " << clip.width << "x" << clip.height;
            }
        }
    }
    EXPECT_EQ(scissor_pixels({140, 240, 1000, 290}), (PixelRectangle{140, 240, 1000, 290}));
    // Far off any screen, or not a number: still a rectangle of ints, holding no pixel of the screen.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const ScreenRectangle& r : {ScreenRectangle{nan, nan, nan, nan}, ScreenRectangle{1e30f, 1e30f, 1e30f, 1e30f}}) {
        const PixelRectangle s = scissor_pixels(r);
        EXPECT_TRUE(s.width == 0 || s.height == 0 || s.x > 100000);
    }
    EXPECT_TRUE(in(scissor_pixels({-1e30f, 0, 2e30f, 10}), 0, 5));
}

// Inside: no pixel it may cover lies outside the scissor; outside: none lies inside.
TEST(UiClip, ATriangleIsLeftUnclippedOrDroppedOnlyWhereThatDrawsTheSame) {
    const PixelRectangle s{10, 20, 100, 50};
    struct Case {
        glm::vec2 lo, hi;
        ClipCover cover;
    };
    const Case cases[] = {
        {{10, 20}, {110, 70}, ClipCover::Inside},     // the scissor's own rectangle
        {{50, 30}, {60, 40}, ClipCover::Inside},
        {{9.9f, 30}, {60, 40}, ClipCover::Across},    // a tenth over the left edge
        {{100, 30}, {120, 40}, ClipCover::Across},
        {{0, 0}, {200, 200}, ClipCover::Across},      // round it
        {{0, 30}, {10.4f, 40}, ClipCover::Outside},   // short of the first column's centres
        {{0, 30}, {10.5f, 40}, ClipCover::Across},    // its edge on them
        {{109.6f, 30}, {130, 40}, ClipCover::Outside},
        {{50, 69.6f}, {60, 90}, ClipCover::Outside},
        {{50, 0}, {60, 20}, ClipCover::Outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo.x << "," << c.lo.y << " .. " << c.hi.x << "," << c.hi.y);
        EXPECT_EQ(clip_cover(s, c.lo, c.hi), c.cover);
    }
    EXPECT_EQ(clip_cover({10, 20, 0, 50}, {10, 20}, {110, 70}), ClipCover::Outside);  // an empty clip shows nothing
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(clip_cover(s, {nan, nan}, {nan, nan}), ClipCover::Across);  // unknown: kept under the scissor
}

// Which run a triangle goes in: a clip costs a run of its own only for what crosses its edge.
TEST(UiClip, AClippedRunStaysOpenForWhatNeedsNoScissor) {
    const PixelRectangle view{140, 240, 1000, 290};
    const PixelRectangle other{0, 0, 100, 100};
    const glm::vec2 inside_lo{300, 300}, inside_hi{400, 400};
    const glm::vec2 across_lo{100, 300}, across_hi{200, 400};
    const glm::vec2 outside_lo{0, 300}, outside_hi{120, 400};
    struct Case {
        const char* what;
        std::optional<PixelRectangle> clip, open;
        glm::vec2 lo, hi;
        ClipChoice expected;
    };
    const Case cases[] = {
        {"no clip", std::nullopt, std::nullopt, across_lo, across_hi, {true, std::nullopt}},
        {"no clip, in the open run's scissor", std::nullopt, view, inside_lo, inside_hi, {true, view}},
        {"no clip, beyond the open run's scissor", std::nullopt, view, across_lo, across_hi, {true, std::nullopt}},
        {"inside the clip, an open run without a scissor", view, std::nullopt, inside_lo, inside_hi, {true, std::nullopt}},
        {"inside the clip, an open run with its scissor", view, view, inside_lo, inside_hi, {true, view}},
        {"across the clip", view, std::nullopt, across_lo, across_hi, {true, view}},
        {"across the clip, an open run with another scissor", view, other, across_lo, across_hi, {true, view}},
        {"outside the clip", view, view, outside_lo, outside_hi, {false, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClipChoice choice = choose_clip(c.clip, c.open, c.lo, c.hi);
        EXPECT_EQ(choice.drawn, c.expected.drawn);
        if (choice.drawn) {
            EXPECT_EQ(choice.scissor, c.expected.scissor);
        }
    }
}

}  // namespace
}  // namespace av
