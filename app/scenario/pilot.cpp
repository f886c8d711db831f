/*
 * Turns a target point into a touch on the on-screen stick: heading and pitch errors become
 * deflections, and these become a screen position. The only state kept between calls is whether
 * the finger is down. The aircraft is only read here, so the caller has to pass the touch on to
 * the input.
 */
#include "app/scenario/pilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/aircraft/Aircraft_Handle.h"
#include "game/aircraft/HeliController.h"
#include "game/common/interpolation.h"
#include "platform/core/world.h"

namespace av::app {
namespace {

HeliController* live_aircraft(World& world) { return world.find_component<HeliController>(); }

}  // namespace

std::optional<float> StickPilot::distance_to(World& world, const glm::vec3& point) {
    HeliController* aircraft = live_aircraft(world);
    if (!aircraft) return std::nullopt;
    return glm::distance(aircraft->transform().position(), point);
}

std::optional<Touch> StickPilot::steer(World& world, const glm::vec3& target) {
    HeliController* aircraft = live_aircraft(world);
    Aircraft_Handle* stick = world.find_component<Aircraft_Handle>();
    // The offset scales the touch position below, so with a zero offset every deflection would
    // land on the rest point.
    if (!aircraft || !stick || stick->guiTouchOffset.x <= 0.0f || stick->guiTouchOffset.y <= 0.0f) return std::nullopt;

    const glm::vec3 position = aircraft->transform().position();
    const glm::vec3 to_target = target - position;
    const float horizontal = std::hypot(to_target.x, to_target.z);

    // Heading: the stick's x turns the aircraft (about 16 × x × speed degrees per second).
    const float wanted_heading = glm::degrees(std::atan2(to_target.x, to_target.z));
    const float heading_error = game::wrap_angle(wanted_heading - aircraft->rot.y);
    // An error of 10 degrees gives 0.4; 25 degrees or more gives full deflection.
    const float x = std::clamp(heading_error / 25.0f, -1.0f, 1.0f);

    // Pitch: the stick's y sets the nose angle (positive x pitch is nose down).
    const float wanted_pitch = -glm::degrees(std::atan2(to_target.y, std::max(horizontal, 1.0f)));
    const float pitch = game::wrap_angle(aircraft->rot.x);
    const float authority = static_cast<float>(aircraft->bend_yAxis) + 5.0f;
    // Wanted pitch 10, nose level, authority 40: y = (10 + 6) / 40 = 0.4. The 0.6 term fades as
    // the nose gets there.
    const float y = std::clamp((wanted_pitch + 0.6f * (wanted_pitch - pitch)) / authority, -1.0f, 1.0f);

    // The handle's output is its displacement from rest over guiTouchOffset.
    const glm::vec2 rest = stick->guiCenter;
    Touch touch;
    touch.finger_id = kFinger;
    touch.phase = holding_ ? TouchPhase::Moved : TouchPhase::Began;
    // A new touch starts at rest, so x and y first count on the second call.
    touch.position = holding_ ? rest + glm::vec2(x, y) * stick->guiTouchOffset : rest;
    holding_ = true;
    return touch;
}

}  // namespace av::app
