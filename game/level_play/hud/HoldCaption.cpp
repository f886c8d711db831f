/*
 * Each frame the label on the same object takes `held_text` while the button is pressed and
 * `idle_text` otherwise; with no label or button, it is left alone.
 */
#include "game/level_play/hud/HoldCaption.h"

#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

void HoldCaption::on_frame() {
    av::Label* label = object().get_component<av::Label>();
    if (!label || !button) return;
    label->text = button->is_pressed() ? held_text : idle_text;
}

void HoldCaption::bind(av::Binder<HoldCaption>& b) {
    b.field("button", &HoldCaption::button);
    b.field("idle_text", &HoldCaption::idle_text);
    b.field("held_text", &HoldCaption::held_text);
}

AV_REGISTER_COMPONENT(HoldCaption)
