/*
 * Spins a propeller while the stored "Failed" value is 0, first clearing that value so an earlier
 * crash does not keep it still.
 */
#include "game/aircraft/RotateProperller.h"

#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

void RotateProperller::on_first_frame() { world().prefs().set_int("Failed", 0); }

void RotateProperller::on_frame() {
    if (world().prefs().get_int("Failed") != 0) return;
    transform().rotate({0.0f, 0.0f, speed});
}

void RotateProperller::bind(av::Binder<RotateProperller>& b) { b.field("speed", &RotateProperller::speed); }

AV_REGISTER_COMPONENT(RotateProperller)
