/*
 * A repeating timed call flips one flag and drives both halves from it in opposition, so a missing
 * half leaves the other blinking on its own.
 */
#include "game/route/animateArrow.h"

void animateArrow::on_first_frame() { invoke_repeating("animate_Arrow", 0.7f, 0.7f); }

void animateArrow::animate_Arrow() {
    isActive = !isActive;
    if (Arrow1) Arrow1->set_enabled(isActive);
    if (Arrow2) Arrow2->set_enabled(!isActive);
}

void animateArrow::bind(av::Binder<animateArrow>& b) {
    b.field("Arrow1", &animateArrow::Arrow1);
    b.field("Arrow2", &animateArrow::Arrow2);
    b.field("isActive", &animateArrow::isActive);
    b.method("animate_Arrow", &animateArrow::animate_Arrow);
}

AV_REGISTER_COMPONENT(animateArrow)
