// The route arrow's target faces so that the direction indicator's own angle
// comes out as the turn toward the next ring: the arrow points up for a ring
// ahead and sideways toward one off to the side or behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "game/level_play/hud/RouteArrowAim.h"
#include "game/route/indictorDir.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace {

TEST(RouteArrowAim, TurnsTowardTheRingLevelWithTheNose) {
    struct Case {
        const char* where;
        glm::vec3 local;
        float degrees;
    };
    const Case cases[] = {
        {"dead ahead", {0, 0, 100}, 0.0f},        {"ahead and above", {0, 40, 100}, 0.0f},
        {"right", {100, 0, 100}, -45.0f},         {"left", {-100, 0, 100}, 45.0f},
        {"abeam right", {100, 0, 0}, -90.0f},     {"behind right", {50, 0, -100}, -90.0f},
        {"behind left", {-50, 0, -100}, 90.0f},   {"straight above", {0, 100, 0}, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(RouteArrowAim::arrow_degrees(c.local), c.degrees, 1e-3f) << c.where;
}

TEST(RouteArrowAim, FacesAtTheAngleTheIndicatorMeasures) {
    const glm::vec3 players[] = {{0, 2, 10}, {-260, 40, 700}, {500, 10, -30}, {0, 50, 0}};  // the last straight above the origin
    for (const glm::vec3& player : players) {
        for (float degrees : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f}) {
            const glm::vec3 facing = RouteArrowAim::facing_at_angle(player, degrees);
            EXPECT_NEAR(glm::length(facing), 1.0f, 1e-4f);
            const float measured = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(player), facing), -1.0f, 1.0f)));
            EXPECT_NEAR(measured, degrees, 0.05f) << player.x << ", " << player.y << ", " << player.z;
        }
    }
}

// With no ring to fly to, the indicator, reading its target, points ahead.
TEST(RouteArrowAim, TheIndicatorPointsAheadWithNoRingLeft) {
    av::reset_shared_state();
    av::World world;
    av::SceneObject& aircraft = world.create_object("Plane0");
    aircraft.transform().set_position({-120.0f, 30.0f, 400.0f});
    av::SceneObject& target = world.create_object("RouteArrow");
    av::SceneObject& arrow = world.create_object("Arrow");
    indictorDir& indicator = arrow.add_component<indictorDir>();
    indicator.player_obj = &aircraft;
    indicator.targets = {&target};
    target.add_component<RouteArrowAim>().indicator = &indicator;
    for (int frame = 0; frame < 3; ++frame) world.step(1.0f / 60.0f);
    EXPECT_NEAR(indicator.angleVal, 90.0f, 0.05f);
}

}  // namespace
