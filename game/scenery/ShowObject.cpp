/*
 * Forwards the two bound calls to the active switch of `target`; with no target set, both do
 * nothing.
 */
#include "game/scenery/ShowObject.h"

void ShowObject::show() {
    if (target) target->set_active(true);
}

void ShowObject::hide() {
    if (target) target->set_active(false);
}

void ShowObject::bind(av::Binder<ShowObject>& b) {
    b.field("target", &ShowObject::target);
    b.method("show", &ShowObject::show);
    b.method("hide", &ShowObject::hide);
}

AV_REGISTER_COMPONENT(ShowObject)
