#include "game/route/destroy_this.h"

void destroy_this::bind(av::Binder<destroy_this>& b) {
    b.shared("CheckPoint_counter", &destroy_this::CheckPoint_counter);
}

AV_REGISTER_COMPONENT(destroy_this)
