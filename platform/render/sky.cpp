/*
 * Gives the sky's fields their scene-file names and derives a unit direction to the sun.
 */
#include "platform/render/sky.h"

#include <glm/geometric.hpp>

namespace av {

glm::vec3 Sky::sun() const {
    // Normalising a zero vector would divide by zero, so the length is tested first.
    return glm::length(sun_direction) > 0.0f ? glm::normalize(sun_direction) : glm::vec3(0.0f, 1.0f, 0.0f);
}

void Sky::bind(Binder<Sky>& b) {
    b.field("zenith_color", &Sky::zenith_color);
    b.field("horizon_color", &Sky::horizon_color);
    b.field("ground_color", &Sky::ground_color);
    b.field("sun_direction", &Sky::sun_direction);
    b.field("sun_color", &Sky::sun_color);
    b.field("ambient_color", &Sky::ambient_color);
    b.field("fog_start", &Sky::fog_start);
    b.field("fog_end", &Sky::fog_end);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::Sky, "Sky")
