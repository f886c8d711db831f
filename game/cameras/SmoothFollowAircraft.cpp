/*
 * Picks a target by the store's aircraft index on the first frame, then trails it. Yaw and height
 * are eased from the camera's current transform, so both must be read before the new position is
 * set.
 */
#include "game/cameras/SmoothFollowAircraft.h"

#include "game/common/interpolation.h"
#include "game/store/Store_Manager.h"
#include "platform/core/world.h"

void SmoothFollowAircraft::on_first_frame() {
    // Aircraft indices 0..6 have a follow target; any other index follows nothing.
    const int index = Store_Manager::plane_number;
    // A list shorter than seven entries is allowed: with five, index 5 leaves target empty and the
    // camera stays put.
    if (index >= 0 && index <= 6 && static_cast<std::size_t>(index) < all_target.size()) {
        target = all_target[static_cast<std::size_t>(index)];
    }
}

void SmoothFollowAircraft::on_after_frame() {
    if (!target) return;
    av::Transform& self = transform();
    const av::Transform& aim = target->transform();
    const float dt = world().dt();

    const glm::vec3 aim_position = aim.position();
    const float yaw = game::lerp_angle(self.euler().y, aim.euler().y, rotationDamping * dt);
    // With the default settings and dt 0.02 the factor is 0.04: a camera at 100 over a target at
    // 103 aims for 108 and rises to 100.32.
    const float new_height = game::lerp(self.position().y, aim_position.y + height, heightDamping * dt);

    glm::vec3 position = aim_position - av::quat_from_euler({0.0f, yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, distance);
    // Only height lags; the horizontal distance is exact every frame.
    position.y = new_height;
    self.set_position(position);
    self.look_at(aim_position);
}

void SmoothFollowAircraft::bind(av::Binder<SmoothFollowAircraft>& b) {
    b.field("all_target", &SmoothFollowAircraft::all_target);
    b.field("distance", &SmoothFollowAircraft::distance);
    b.field("height", &SmoothFollowAircraft::height);
    b.field("heightDamping", &SmoothFollowAircraft::heightDamping);
    b.field("rotationDamping", &SmoothFollowAircraft::rotationDamping);
}

AV_REGISTER_COMPONENT(SmoothFollowAircraft)
