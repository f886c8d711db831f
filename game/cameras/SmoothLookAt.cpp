#include "game/cameras/SmoothLookAt.h"

#include "platform/core/world.h"

void SmoothLookAt::on_after_frame() {
    if (!target) return;
    av::Transform& self = transform();
    const glm::vec3 centre = target->transform().position();
    if (!smooth) {
        self.look_at(centre);
        return;
    }
    // A fixed step per frame scaled by the time scale, not by frame time: the
    // orbit speed follows the frame rate, and a paused game holds it still.
    // Turning about the vertical line through the target moves the camera
    // round it and turns it with the orbit.
    const glm::quat turn = av::quat_from_euler({0.0f, OrbitDegrees * world().time_scale(), 0.0f});
    self.set_position(centre + turn * (self.position() - centre));
    self.set_rotation(turn * self.rotation());
}

void SmoothLookAt::bind(av::Binder<SmoothLookAt>& b) {
    b.field("target", &SmoothLookAt::target);
    b.field("smooth", &SmoothLookAt::smooth);
    b.field("OrbitDegrees", &SmoothLookAt::OrbitDegrees);
}

AV_REGISTER_COMPONENT(SmoothLookAt)
