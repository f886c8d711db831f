// The guide arrow turns toward the next ring as the pilot sees it, and
// counts a ring as ahead only within its cone.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "game/level_play/hud/RingGuide.h"

namespace {

TEST(RingGuide, PointsTheWayThePilotMustTurn) {
    struct Case {
        const char* where;
        glm::vec3 local;
        float degrees;
    };
    const Case cases[] = {
        {"above", {0, 1, 1}, 0.0f},   {"right", {1, 0, 1}, -90.0f}, {"left", {-1, 0, 1}, 90.0f},
        {"below", {0, -1, 1}, 180.0f}, {"straight behind", {0, 0, -1}, 180.0f}, {"dead ahead", {0, 0, 1}, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(RingGuide::arrow_degrees(c.local), c.degrees, 1e-4f) << c.where;
}

TEST(RingGuide, AheadOnlyWithinItsCone) {
    EXPECT_TRUE(RingGuide::is_ahead({0, 0, 100}, 10.0f));
    EXPECT_TRUE(RingGuide::is_ahead({10, 0, 100}, 10.0f));    // 5.7 degrees off
    EXPECT_FALSE(RingGuide::is_ahead({30, 0, 100}, 10.0f));   // 16.7 degrees off
    EXPECT_FALSE(RingGuide::is_ahead({0, 0, -100}, 10.0f));   // behind
    EXPECT_FALSE(RingGuide::is_ahead({0, 0, 0}, 10.0f));      // at the ring: no direction
}

}  // namespace
