/*
 * Applies the class-wide stick value as one step per call, not scaled by frame time.
 */
#include "game/aircraft/staring_rotation.h"

#include "game/aircraft/Aircraft_Handle.h"
#include "platform/core/transform.h"

void staring_rotation::staring_movement() {
    const glm::vec2 stick = Aircraft_Handle::position;
    transform().rotate({0.0f, 0.0f, -stick.x});
    // Turning about z leaves the local z axis unchanged, so these two steps could run in either
    // order.
    transform().translate({0.0f, 0.0f, stick.y});
}

void staring_rotation::bind(av::Binder<staring_rotation>& b) {
    b.method("staring_movement", &staring_rotation::staring_movement);
}

AV_REGISTER_COMPONENT(staring_rotation)
