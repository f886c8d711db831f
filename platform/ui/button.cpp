/*
 * Turns pointer events into calls of the binding lists set in the scene file, with pressed_
 * linking a press to its release.
 */
#include "platform/ui/button.h"

namespace av {

void Button::call_all(const std::vector<Binding>& bindings) {
    // Copy: a bound operation may change this button (deactivate it, reload the scene).
    const std::vector<Binding> snapshot = bindings;
    for (const Binding& b : snapshot) b.call();
}

void Button::pointer_down() {
    if (!accepts_input()) return;
    pressed_ = true;
    call_all(on_pointer_down);
}

void Button::pointer_up() {
    // A button switched off in the middle of a press still gets through here, so pressed_ is
    // cleared and the release bindings run.
    if (!pressed_ && !accepts_input()) return;
    // Cleared before the bindings run, so they already see is_pressed() as false.
    pressed_ = false;
    call_all(on_pointer_up);
}

void Button::click() {
    if (!accepts_input()) return;
    call_all(on_click);
}

void Button::bind(Binder<Button>& b) {
    b.field("interactable", &Button::interactable);
    b.field("on_pointer_down", &Button::on_pointer_down);
    b.field("on_pointer_up", &Button::on_pointer_up);
    b.field("on_click", &Button::on_click);
    b.method("pointer_down", &Button::pointer_down);
    b.method("pointer_up", &Button::pointer_up);
    b.method("click", &Button::click);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::Button, "Button")
