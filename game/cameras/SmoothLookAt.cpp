#include "game/cameras/SmoothLookAt.h"

void SmoothLookAt::bind(av::Binder<SmoothLookAt>&) {}

AV_REGISTER_COMPONENT(SmoothLookAt)
