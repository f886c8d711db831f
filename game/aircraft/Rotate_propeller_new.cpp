/*
 * Resets the stored Failed value at the start and turns the object each frame until it becomes
 * non-zero.
 */
#include "game/aircraft/Rotate_propeller_new.h"
#include "game/common/pref_keys.h"

#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

void Rotate_propeller_new::on_first_frame() { game::pref::set(world().prefs(), game::pref::Failed, 0); }

void Rotate_propeller_new::on_frame() {
    if (game::pref::get(world().prefs(), game::pref::Failed) != 0) return;
    // The flags exclude each other in this order: with x and y both set only x counts, and with
    // none set the object stands still.
    if (x) {
        transform().rotate({speed_Rot, 0.0f, 0.0f});
    } else if (y) {
        transform().rotate({0.0f, speed_Rot, 0.0f});
    } else if (z) {
        transform().rotate({0.0f, 0.0f, speed_Rot});
    }
}

void Rotate_propeller_new::bind(av::Binder<Rotate_propeller_new>& b) {
    b.field("speed_Rot", &Rotate_propeller_new::speed_Rot);
    b.field("x", &Rotate_propeller_new::x);
    b.field("y", &Rotate_propeller_new::y);
    b.field("z", &Rotate_propeller_new::z);
}

AV_REGISTER_COMPONENT(Rotate_propeller_new)
