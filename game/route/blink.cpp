#include "game/route/blink.h"

#include "platform/core/scene_object.h"

void blink::on_first_frame() {
    sp.reset(object().get_component<av::Image>());
    invoke_repeating("blinking", 0.27f, 0.27f);
}

void blink::blinking() {
    // Timed calls go on while the object is hidden; it must not blink then.
    if (sp && object().active_in_hierarchy()) sp->set_enabled(!sp->enabled());
}

void blink::bind(av::Binder<blink>& b) {
    b.field("sp", &blink::sp);
    b.method("blinking", &blink::blinking);
}

AV_REGISTER_COMPONENT(blink)
