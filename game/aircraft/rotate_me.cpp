/*
 * Spins its object by a fixed step, whatever the frame time.
 */
#include "game/aircraft/rotate_me.h"

#include "platform/core/transform.h"

void rotate_me::on_frame() { transform().rotate({0.0f, 0.0f, -5.0f}); }

AV_REGISTER_COMPONENT(rotate_me)
