/*
 * Works out the speed from the distance moved since the previous frame and shows one of two child
 * objects to match.
 */
#include "game/aircraft/PropellerBlur.h"

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

void PropellerBlur::on_first_frame() {
    last_position_ = transform().position();
    show(false);
}

void PropellerBlur::on_frame() {
    const float dt = world().dt();
    if (dt <= 0.0f) return;  // paused: as it was
    const glm::vec3 position = transform().position();
    // At 60 frames a second, 0.2 units in a frame is 12 per second, above the default 8, so the
    // disc shows; 0.1 gives 6 and the blades.
    show(glm::distance(position, last_position_) / dt > blur_speed);
    last_position_ = position;
}

void PropellerBlur::show(bool blurred) {
    if (av::SceneObject* b = object().find_child(blades)) b->set_active(!blurred);
    if (av::SceneObject* d = object().find_child(disc)) d->set_active(blurred);
}

void PropellerBlur::bind(av::Binder<PropellerBlur>& b) {
    b.field("blades", &PropellerBlur::blades);
    b.field("disc", &PropellerBlur::disc);
    b.field("blur_speed", &PropellerBlur::blur_speed);
}

AV_REGISTER_COMPONENT(PropellerBlur)
