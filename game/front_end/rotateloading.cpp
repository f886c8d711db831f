/*
 * Blinks a title picture through two methods that schedule each other by name, while the object
 * turns every frame; the scheduling sits outside the null checks, so the cycle continues without a
 * picture.
 */
#include "game/front_end/rotateloading.h"

void rotateloading::on_first_frame() { off(); }

void rotateloading::on_frame() { transform().rotate({0.0f, 0.0f, 1.0f}); }

void rotateloading::on() {
    if (loadingtitle_img) loadingtitle_img->set_active(true);
    invoke("off", 0.3f);
}

void rotateloading::off() {
    if (loadingtitle_img) loadingtitle_img->set_active(false);
    invoke("on", 0.3f);
}

void rotateloading::bind(av::Binder<rotateloading>& b) {
    b.field("loadingtitle_img", &rotateloading::loadingtitle_img);
    b.method("on", &rotateloading::on);
    b.method("off", &rotateloading::off);
}

AV_REGISTER_COMPONENT(rotateloading)
