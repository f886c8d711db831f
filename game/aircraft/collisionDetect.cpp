#include "game/aircraft/collisionDetect.h"

void collisionDetect::bind(av::Binder<collisionDetect>& b) {
    b.shared("isWaterDetected", &collisionDetect::isWaterDetected);
    b.shared("environment_collision", &collisionDetect::environment_collision);
}

AV_REGISTER_COMPONENT(collisionDetect)
