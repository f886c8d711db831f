/*
 * Places the camera rigidly from the target's current pose, with no easing.
 */
#include "game/cameras/SmoothFollowBB1.h"

#include <glm/geometric.hpp>

void SmoothFollowBB1::on_after_frame() {
    if (!target) return;
    const av::Transform& aim = target->transform();
    const glm::vec3 aim_position = aim.position();
    // With distance 20 and a level target at height 50, the camera sits 20 units ahead at height
    // 43; a negative distance puts it behind.
    transform().set_position(aim_position + glm::normalize(aim.forward()) * static_cast<float>(distance) +
                             glm::vec3(0.0f, -7.0f, 0.0f));
    transform().look_at(aim_position);
}

void SmoothFollowBB1::bind(av::Binder<SmoothFollowBB1>& b) {
    b.field("target", &SmoothFollowBB1::target);
    b.field("distance", &SmoothFollowBB1::distance);
}

AV_REGISTER_COMPONENT(SmoothFollowBB1)
