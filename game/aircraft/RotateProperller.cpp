/*
 * Clears the stored Failed value on the first frame, then turns the object by a fixed step each
 * frame for as long as that value reads 0.
 */
#include "game/aircraft/RotateProperller.h"
#include "game/common/pref_keys.h"

#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

void RotateProperller::on_first_frame() { game::pref::set(world().prefs(), game::pref::Failed, 0); }

void RotateProperller::on_frame() {
    if (game::pref::get(world().prefs(), game::pref::Failed) != 0) return;
    transform().rotate({0.0f, 0.0f, speed});
}

void RotateProperller::bind(av::Binder<RotateProperller>& b) { b.field("speed", &RotateProperller::speed); }

AV_REGISTER_COMPONENT(RotateProperller)
