// Which UI rectangles can be drawn on whole pixels, and where.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/mat3x3.hpp>

#include "platform/render/pixel_rectangle.h"

namespace av {
namespace {

UiNode node_at(ScreenRectangle rect, glm::mat3 to_screen = glm::mat3(1.0f)) {
    UiNode n;
    n.rect = rect;
    n.to_screen = to_screen;
    return n;
}

glm::mat3 turned(float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return glm::mat3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

TEST(PixelRectangle, UprightRectanglesRoundToWholePixels) {
    EXPECT_EQ(pixel_rectangle(node_at({10.4f, 20.6f, 100.2f, 50.0f})), (PixelRectangle{10, 21, 100, 50}));
    // Moving by fractions of a pixel keeps the size.
    for (const float x : {0.0f, 0.3f, 0.5f, 0.7f, 0.99f}) EXPECT_EQ(pixel_rectangle(node_at({x, 0, 100.4f, 50})).value().width, 100);
    // Moved and scaled by the transform (a button pressed to 90 %).
    const glm::mat3 scaled(0.9f, 0.0f, 0.0f, 0.0f, 0.9f, 0.0f, 5.0f, 5.0f, 1.0f);
    EXPECT_EQ(pixel_rectangle(node_at({0, 0, 100, 100}, scaled)), (PixelRectangle{5, 5, 90, 90}));
}

TEST(PixelRectangle, TurnedFlippedAndDegenerateOnesAreNot) {
    EXPECT_FALSE(pixel_rectangle(node_at({0, 0, 100, 20}, turned(30.0f))));
    EXPECT_FALSE(pixel_rectangle(node_at({0, 0, 100, 20}, glm::mat3(-1, 0, 0, 0, 1, 0, 200, 0, 1))));
    EXPECT_FALSE(pixel_rectangle(node_at({0, 0, 0.3f, 20})));  // under a pixel wide
    EXPECT_FALSE(pixel_rectangle(node_at({0, 0, 5000, 20})));  // wider than kLargestPixelSide
    EXPECT_FALSE(pixel_rectangle(node_at({0, 0, 100, 20}, glm::mat3(0.0f))));
    // A full turn is upright again, within rounding.
    EXPECT_TRUE(pixel_rectangle(node_at({0, 0, 100, 20}, turned(360.0f))));
}

TEST(PixelRectangle, PlacedOnPutsTheRectangleExactlyOnItsPixels) {
    const UiNode node = node_at({10.4f, 20.6f, 100.2f, 50.0f}, glm::mat3(1.5f, 0, 0, 0, 1.5f, 0, 3.3f, -1.1f, 1));
    const std::optional<PixelRectangle> p = pixel_rectangle(node);
    ASSERT_TRUE(p);
    const UiNode placed = placed_on(node, *p);
    const glm::vec3 lo = placed.to_screen * glm::vec3(node.rect.x, node.rect.y, 1.0f);
    const glm::vec3 hi = placed.to_screen * glm::vec3(node.rect.x + node.rect.width, node.rect.y + node.rect.height, 1.0f);
    EXPECT_NEAR(lo.x, static_cast<float>(p->x), 1e-3f);
    EXPECT_NEAR(lo.y, static_cast<float>(p->y), 1e-3f);
    EXPECT_NEAR(hi.x, static_cast<float>(p->x + p->width), 1e-3f);
    EXPECT_NEAR(hi.y, static_cast<float>(p->y + p->height), 1e-3f);
}

}  // namespace
}  // namespace av
