#include "game/aircraft/HeliController.h"

void HeliController::bind(av::Binder<HeliController>& b) {
    b.shared("islanded_Success", &HeliController::islanded_Success);
    b.shared("isPlane_hitted", &HeliController::isPlane_hitted);
    b.shared("isGravity", &HeliController::isGravity);
}

AV_REGISTER_COMPONENT(HeliController)
