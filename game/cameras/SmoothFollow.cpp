/*
 * Rebuilds the camera's place from the target each frame, keeping no state of its own: the heading
 * eased so far is read back from the camera's transform.
 */
#include "game/cameras/SmoothFollow.h"

#include "game/common/interpolation.h"
#include "platform/core/world.h"

void SmoothFollow::on_after_frame() {
    if (!target) return;
    av::Transform& self = transform();
    const av::Transform& aim = target->transform();

    const glm::vec3 aim_position = aim.position();
    // With rotationDamping 3 and dt 0.02 the blend factor is 0.03.
    const float yaw = game::lerp_angle(self.euler().y, aim.euler().y, rotationDamping * world().dt() * 0.5f);

    // Straight back along the eased heading, at the target's own height.
    self.set_position(aim_position - av::quat_from_euler({0.0f, yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, distance));
    // With a positive distance this leaves the camera facing along the eased yaw, which the next
    // frame starts from.
    self.look_at(aim_position);
}

void SmoothFollow::bind(av::Binder<SmoothFollow>& b) {
    b.field("target", &SmoothFollow::target);
    b.field("distance", &SmoothFollow::distance);
    b.field("height", &SmoothFollow::height);
    b.field("heightDamping", &SmoothFollow::heightDamping);
    b.field("rotationDamping", &SmoothFollow::rotationDamping);
}

AV_REGISTER_COMPONENT(SmoothFollow)
