#include "game/aircraft/plane_activator.h"

void plane_activator::bind(av::Binder<plane_activator>& b) {
    b.shared("instance", &plane_activator::instance);
    b.shared("is_missionTimeOver", &plane_activator::is_missionTimeOver);
    b.field("buttonHold", &plane_activator::buttonHold);
}

AV_REGISTER_COMPONENT(plane_activator)
