#include "platform/render/sky.h"

namespace av {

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
