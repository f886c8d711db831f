#include "game/cameras/SmoothFollow.h"

void SmoothFollow::bind(av::Binder<SmoothFollow>&) {}

AV_REGISTER_COMPONENT(SmoothFollow)
