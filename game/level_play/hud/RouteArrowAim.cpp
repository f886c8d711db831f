/*
 * Works backwards from the angle `indictorDir` measures: finds the turn wanted toward the next
 * ring, then faces its own object so that the angle to the aircraft's world position comes out as
 * that turn plus 90 degrees. It must use the same `player_obj` as the indicator, or the two angles
 * would differ.
 */
#include "game/level_play/hud/RouteArrowAim.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "game/aircraft/HeliController.h"
#include "game/level_play/Game_Manager.h"
#include "game/level_play/hud/next_ring.h"
#include "game/route/Follow_Checkpoints.h"
#include "game/route/indictorDir.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

float RouteArrowAim::arrow_degrees(const glm::vec3& local) {
    // Height is ignored. A ring at x = 1, z = 1 gives -45; at x = 1, z = -1 it gives -135, held at
    // -90.
    if (local.x == 0.0f && local.z == 0.0f) return 0.0f;  // straight above or below: ahead
    // Right of the nose turns the arrow clockwise; behind, a quarter turn toward the nearer side.
    return std::clamp(-glm::degrees(std::atan2(local.x, local.z)), -90.0f, 90.0f);
}

glm::vec3 RouteArrowAim::facing_at_angle(const glm::vec3& player, float degrees) {
    const glm::vec3 along = glm::normalize(player);
    glm::vec3 across = glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f));
    // A position straight above or below the origin is parallel to the y axis and leaves no cross
    // product to normalize, so the x axis is used.
    if (glm::dot(across, across) < 1e-12f) across = glm::cross(along, glm::vec3(1.0f, 0.0f, 0.0f));
    const float radians = glm::radians(degrees);
    // `along` and the normalized `across` are perpendicular unit vectors, so this sum has length 1
    // and lies exactly `degrees` from `along`.
    return std::cos(radians) * along + std::sin(radians) * glm::normalize(across);
}

void RouteArrowAim::on_frame() {
    if (!indicator || !indicator->player_obj) return;
    const glm::vec3 player = indicator->player_obj->transform().position();
    if (glm::dot(player, player) < 1e-12f) return;  // at the world origin the indicator's angle is fixed
    float turn = 0.0f;
    const Game_Manager* gm = Game_Manager::instance.get();
    const av::SceneObject* ring = route ? next_ring(*route) : nullptr;
    if (gm && gm->hel && ring) {
        const av::Transform& aircraft = gm->hel->transform();
        turn = arrow_degrees(glm::inverse(aircraft.rotation()) * (ring->transform().position() - aircraft.position()));
    }
    // The indicator turns its arrow by (angle − 90) degrees.
    const glm::vec3 facing = facing_at_angle(player, turn + 90.0f);
    transform().look_at(transform().position() + facing);
}

void RouteArrowAim::bind(av::Binder<RouteArrowAim>& b) {
    b.field("indicator", &RouteArrowAim::indicator);
    b.field("route", &RouteArrowAim::route);
}

AV_REGISTER_COMPONENT(RouteArrowAim)
