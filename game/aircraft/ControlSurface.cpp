/*
 * Eases one angle towards a target mixed from the shared stick position and applies it on top of
 * the rest rotation stored on the first frame.
 */
#include "game/aircraft/ControlSurface.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/aircraft/Aircraft_Handle.h"
#include "platform/core/world.h"

void ControlSurface::on_first_frame() { rest_ = transform().local_rotation(); }

void ControlSurface::on_frame() {
    const float length = glm::length(axis);
    if (length <= 0.0f) return;
    const glm::vec2 stick = Aircraft_Handle::position;
    const float target = roll * stick.x + pitch * stick.y;
    // The step is capped at the whole gap, so a long frame can't overshoot. At rate 8 and 60
    // frames a second it closes about 13% per frame.
    angle_ += (target - angle_) * std::min(follow_rate * world().dt(), 1.0f);
    transform().set_local_rotation(rest_ * glm::angleAxis(glm::radians(angle_), axis / length));
}

void ControlSurface::bind(av::Binder<ControlSurface>& b) {
    b.field("roll", &ControlSurface::roll);
    b.field("pitch", &ControlSurface::pitch);
    b.field("axis", &ControlSurface::axis);
    b.field("follow_rate", &ControlSurface::follow_rate);
}

AV_REGISTER_COMPONENT(ControlSurface)
