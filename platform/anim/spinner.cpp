/*
 * Turns the object each frame by rate times the world's frame time, multiplied on the right so the
 * axis counts in the object's own frame: 20 degrees per second over 0.05 s gives 1 degree.
 */
#include "platform/anim/spinner.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/world.h"

namespace av {

void Spinner::on_frame() {
    const float length = glm::length(axis);
    // Written negated so that a NaN length returns too.
    if (!(length > 0.0f)) return;
    Transform& t = transform();
    const float radians = glm::radians(degrees_per_second * world().dt());
    t.set_local_rotation(t.local_rotation() * glm::angleAxis(radians, axis / length));
}

void Spinner::bind(Binder<Spinner>& b) {
    b.field("degrees_per_second", &Spinner::degrees_per_second);
    b.field("axis", &Spinner::axis);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::Spinner, "Spinner")
